/*
 * Lets a tree widget take drops from any drag and report the node under the drop point, and offers
 * two ways to start drags. The constructor enables drops on the tree and on its viewport and
 * filters the viewport's events, because an item view receives drag events on its viewport.
 * allowDragFrom switches on the view's own dragging. startDragFrom attaches a DragStarter, which
 * starts an empty drag on any mouse move with the left button held. Both filter objects are
 * parented to their widget and live as long as it does.
 */
#include "screens/rights/TreeDrop.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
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

namespace {

// Starts the drag of a row as soon as the mouse moves with the left button down.
class DragStarter : public QObject {
public:
    explicit DragStarter(QWidget* area)
        : QObject(area) {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseMove)
            return false;
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!(move->buttons() & Qt::LeftButton))
            return false;
        auto* drag = new QDrag(watched);
        drag->setMimeData(new QMimeData);
        // exec blocks until the drag ends; returning true swallows the move event that started it.
        drag->exec(Qt::CopyAction);
        return true;
    }
};

} // namespace

void TreeDrop::startDragFrom(QWidget* area) {
    new DragStarter(area);
}

bool TreeDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        drag->setDropAction(Qt::CopyAction);
        // Enter and move events are accepted as a copy whatever they carry, which is what lets the
        // drop arrive at all.
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // A drop on empty space finds no item, so the callback is not called.
        if (QTreeWidgetItem* target = m_tree->itemAt(drop->position().toPoint()))
            m_dropped(target);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace qz::screens::rights
