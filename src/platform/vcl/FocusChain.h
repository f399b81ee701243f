#pragma once

#include <QList>

class QWidget;

namespace qz::vcl {

// The keyboard focus chain of a window, rearranged by blocks: a widget's block is the widget
// followed by all its descendants, so that moving a container in the tab order moves everything
// inside it along.

// `widgets` in the order in which the focus chain, followed from `start`, reaches them.
QList<QWidget*> sortedByFocusChain(const QWidget* start, QList<QWidget*> widgets);

// Rearranges the focus chain so that the blocks of `siblings` (children of one parent) follow
// each other in the given order, starting where the first of them stood.
void chainInOrder(const QList<QWidget*>& siblings);

} // namespace qz::vcl
