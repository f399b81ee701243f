#pragma once

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QObject;
class QWidget;

namespace qz::screens::TreeDrop {

// Makes `tree` accept drops and hands the node under the mouse to `dropped` (a drop beside every
// node does nothing). With a `source`, drags that other widgets of this program started are
// refused.
void acceptOnNodes(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> dropped,
                   QObject* source = nullptr);

// Lets the nodes of `source` be dragged.
void allowDragFrom(QTreeWidget* source);

} // namespace qz::screens::TreeDrop
