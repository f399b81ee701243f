#include "screens/rights/TreeDrop.h"

#include <QDropEvent>
#include <QTreeWidget>

namespace qz::screens::rights {

TreeDrop::TreeDrop(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> dropped)
    : QObject(tree)
    , m_tree(tree)
    , m_dropped(std::move(dropped)) {
    tree->setAcceptDrops(true);
    tree->viewport()->setAcceptDrops(true);
    tree->viewport()->installEventFilter(this);
}

void TreeDrop::allowDragFrom(QTreeWidget* source) {
    source->setDragEnabled(true);
    source->setDragDropMode(QAbstractItemView::DragOnly);
}

bool TreeDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (QTreeWidgetItem* target = m_tree->itemAt(drop->position().toPoint()))
            m_dropped(target);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace qz::screens::rights
