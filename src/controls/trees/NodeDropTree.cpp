/*
 * Lets a tree's own nodes be dragged onto each other and reports each drop through dropped instead
 * of moving anything. startDrag records the dragged node for the length of the drag. dragMoveEvent
 * asks dropPlaceAt for the target under the cursor and stores a mark rectangle, and paintEvent
 * draws that mark over the viewport after the normal painting. dropEvent clears the mark and emits
 * the signal.
 */
#include "controls/trees/NodeDropTree.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPainter>

namespace qz::controls {

NodeDropTree::NodeDropTree(QWidget* parent)
    : QTreeWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Qt's own indicator is off because paintEvent draws the mark instead.
    setDropIndicatorShown(false);
}

NodeDropTree::DropPlace NodeDropTree::dropPlaceAt(const QPoint& position,
                                                  Qt::KeyboardModifiers modifiers) const {
    QTreeWidgetItem* target = itemAt(position);
    // Drags that this tree did not start have no m_dragged, so they never get a target.
    if (!target || !m_dragged)
        return {};
    // A node cannot go into its own subtree.
    for (const QTreeWidgetItem* up = target; up; up = up->parent())
        if (up == m_dragged)
            return {};
    return {target, modifiers.testFlag(Qt::ShiftModifier)};
}

void NodeDropTree::startDrag(Qt::DropActions supportedActions) {
    // QTreeWidget::startDrag returns only once the drag has ended, so m_dragged is set just while
    // the drag runs and is reset however it ended.
    setDraggedNode(currentItem());
    QTreeWidget::startDrag(supportedActions);
    setDraggedNode(nullptr);
}

void NodeDropTree::setDraggedNode(QTreeWidgetItem* node) {
    m_dragged = node;
    setMark({});
}

void NodeDropTree::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags started by this tree are accepted.
    if (event->source() != this || !m_dragged)
        return event->ignore();
    event->acceptProposedAction();
}

void NodeDropTree::dragMoveEvent(QDragMoveEvent* event) {
    const DropPlace place = dropPlaceAt(event->position().toPoint(), event->modifiers());
    if (!place.target) {
        setMark({});
        return event->ignore();
    }
    const QRect row = visualItemRect(place.target);
    m_markBefore = place.before;
    // For a row at left 20 and top 40, the before-mark is QRect(20, 39, width - 20, 3), a bar
    // across the row's top edge. Otherwise the mark is the row rectangle shrunk by one pixel at
    // the right and bottom.
    setMark(place.before ? QRect(row.left(), row.top() - 1, viewport()->width() - row.left(), 3)
                         : row.adjusted(0, 0, -1, -1));
    event->acceptProposedAction();
}

void NodeDropTree::dragLeaveEvent(QDragLeaveEvent* event) {
    setMark({});
    QTreeWidget::dragLeaveEvent(event);
}

void NodeDropTree::dropEvent(QDropEvent* event) {
    setMark({});
    const DropPlace place = dropPlaceAt(event->position().toPoint(), event->modifiers());
    QTreeWidgetItem* node = m_dragged;
    // The tree's own handling would move items by itself: the owner moves them through rows.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (place.target)
        Q_EMIT dropped(node, place.target, event->modifiers());
}

void NodeDropTree::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    if (m_mark.isEmpty())
        return;
    QPainter painter(viewport());
    const QColor colour = palette().color(QPalette::Highlight);
    // The before-mark is a filled bar, and the other mark is a 2-pixel outline.
    if (m_markBefore) {
        painter.fillRect(m_mark, colour);
        return;
    }
    painter.setPen(QPen(colour, 2));
    painter.drawRect(m_mark);
}

void NodeDropTree::setMark(const QRect& mark) {
    if (mark == m_mark)
        return;
    // Both the old and the new area are widened by 2 pixels, so the wide outline pen that
    // straddles the rectangle's edge is erased and redrawn completely.
    viewport()->update(m_mark.adjusted(-2, -2, 2, 2));
    m_mark = mark;
    viewport()->update(m_mark.adjusted(-2, -2, 2, 2));
}

} // namespace qz::controls
