/*
 * Sets up tree widgets for dragging and dropping nodes, using DropArea and Qt's own item dragging.
 */
#include "screens/common/TreeDrop.h"

#include "screens/common/DropArea.h"

#include <QTreeWidget>

namespace qz::screens::TreeDrop {

void acceptOnNodes(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> dropped,
                   QObject* source) {
    tree->setAcceptDrops(true);
    // The filter sits on the viewport, where item views receive drag events. itemAt takes viewport
    // coordinates, so the drop position maps straight to a node.
    new DropArea(
        tree->viewport(),
        [tree, dropped = std::move(dropped)](const QPoint& at) {
            if (QTreeWidgetItem* target = tree->itemAt(at))
                dropped(target);
        },
        source);
}

void allowDragFrom(QTreeWidget* source) {
    source->setDragEnabled(true);
    source->setDragDropMode(QAbstractItemView::DragOnly);
}

} // namespace qz::screens::TreeDrop
