/*
 * Turns an upward drag of a header section into a Qt drag carrying the column number, which the
 * group-by box accepts and reports as columnDropped. One event filter serves both the box and
 * every watched header viewport. Press, move and release on a header update m_pressedHeader,
 * m_pressedAt and m_pressedSection, and a move that qualifies starts the drag.
 */
#include "controls/grid/HeaderGroupDrag.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

namespace qz::controls {

const QString HeaderGroupDrag::MimeType = QStringLiteral("application/x-qzsm-grid-column");

HeaderGroupDrag::HeaderGroupDrag(QWidget& groupByBox, QObject* parent)
    : QObject(parent)
    , m_box(groupByBox) {
    m_box.setAcceptDrops(true);
    m_box.installEventFilter(this);
}

void HeaderGroupDrag::watch(QHeaderView& header) {
    header.viewport()->installEventFilter(this);
}

bool HeaderGroupDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_box)
        return boxDrop(*event);
    // While startDrag sends its synthetic release, m_cancelling lets that release reach the header
    // untouched.
    if (m_cancelling || !watched->parent())
        return false;
    if (auto* header = qobject_cast<QHeaderView*>(watched->parent()))
        return headerMouse(*header, *event);
    return false;
}

bool HeaderGroupDrag::headerMouse(QHeaderView& header, QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        const auto& press = static_cast<QMouseEvent&>(event);
        m_pressedHeader = &header;
        m_pressedAt = press.position().toPoint();
        // Only a left press arms a drag; any other button stores -1, so later moves are ignored.
        m_pressedSection =
            press.button() == Qt::LeftButton ? header.logicalIndexAt(m_pressedAt) : -1;
        return false;
    }
    case QEvent::MouseMove: {
        const auto& move = static_cast<QMouseEvent&>(event);
        // The mouse has to leave the header upward (y below 0 in viewport coordinates) and cover
        // the start-drag distance: a press at (40, 10) followed by a move to (42, -5) is 17 in
        // Manhattan length.
        const bool draggedUp = move.position().y() < 0 &&
                               (move.position().toPoint() - m_pressedAt).manhattanLength() >=
                                   QApplication::startDragDistance();
        if (m_pressedSection < 0 || m_pressedHeader != &header || !draggedUp || !m_box.isVisible())
            return false;
        startDrag(header);
        // Returning true keeps this move from the header, which would otherwise carry on moving
        // the section.
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressedSection = -1;
        return false;
    default:
        return false;
    }
}

// The header ends its own move where it began, so that the column stays in place, before the
// drag takes the mouse.
void HeaderGroupDrag::startDrag(QHeaderView& header) {
    const int section = m_pressedSection;
    m_pressedSection = -1;
    m_cancelling = true;
    QMouseEvent release(QEvent::MouseButtonRelease, m_pressedAt,
                        header.viewport()->mapToGlobal(m_pressedAt), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(header.viewport(), &release);
    m_cancelling = false;
    auto* mime = new QMimeData;
    mime->setData(MimeType, QByteArray::number(section));
    auto* drag = new QDrag(&header);
    drag->setMimeData(mime);
    const QRect sectionRect(header.sectionViewportPosition(section), 0, header.sectionSize(section),
                            header.height());
    drag->setPixmap(header.viewport()->grab(sectionRect));
    // exec blocks in a nested event loop until the drop or the cancel; a drop on the box is
    // handled in boxDrop.
    drag->exec(Qt::MoveAction);
}

bool HeaderGroupDrag::boxDrop(QEvent& event) {
    switch (event.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = static_cast<QDragMoveEvent&>(event);
        // Drags without the column mime type pass through, so other drops on the box are left to
        // it.
        if (!drag.mimeData()->hasFormat(MimeType))
            return false;
        drag.acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(event);
        bool isNumber = false;
        const int column = drop.mimeData()->data(MimeType).toInt(&isNumber);
        // Data that does not read as a number is not accepted, and no column is reported.
        if (!isNumber)
            return false;
        drop.acceptProposedAction();
        Q_EMIT columnDropped(column);
        return true;
    }
    default:
        return false;
    }
}

} // namespace qz::controls
