#pragma once

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qz::screens::TreeDrop {

// Makes `tree` accept drops from any drag source and hands the node under the mouse to `dropped`
// (a drop beside every node does nothing).
void acceptOnNodes(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> dropped);

// Lets the nodes of `source` be dragged.
void allowDragFrom(QTreeWidget* source);

} // namespace qz::screens::TreeDrop
