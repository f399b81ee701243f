/*
 * Gives widgets a drop target and a drag start without carrying any data. DropArea filters the
 * drag events of its area, accepts or refuses each by the drag's source, and calls back with the
 * position on a drop. DragStarter watches presses and moves on its area and starts an empty copy
 * drag once the mouse has moved far enough. Both are parented to their area, so they are deleted
 * with it.
 */
#include "screens/common/DropArea.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace qz::screens {

namespace {

// Starts the drag of a row once the mouse has moved the drag distance with the left button
// down.
class DragStarter : public QObject {
public:
    DragStarter(QWidget* area, std::function<void(bool)> dragging)
        : QObject(area)
        , m_dragging(std::move(dragging)) {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Returning false lets the widget still see the press, so clicking and selecting work
            // as before.
            return false;
        }
        if (event->type() != QEvent::MouseMove)
            return false;
        const auto* move = static_cast<QMouseEvent*>(event);
        // Example: with a start distance of 10, a move from (0,0) to (6,5) has a Manhattan length
        // of 11 and starts the drag. A move to (4,3), length 7, does not.
        if (!(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - m_pressedAt).manhattanLength() <
                QApplication::startDragDistance())
            return false;
        if (m_dragging)
            m_dragging(true);
        auto* drag = new QDrag(watched);
        drag->setMimeData(new QMimeData);
        // exec blocks until the drag ends. Returning true afterwards consumes the move, so the
        // widget does not act on it.
        drag->exec(Qt::CopyAction);
        if (m_dragging)
            m_dragging(false);
        return true;
    }

private:
    std::function<void(bool)> m_dragging;
    QPoint m_pressedAt;
};

} // namespace

DropArea::DropArea(QWidget* area, std::function<void(const QPoint&)> dropped, QObject* source)
    : QObject(area)
    , m_dropped(std::move(dropped))
    , m_source(source)
    , m_restricted(source != nullptr) {
    area->setAcceptDrops(true);
    area->installEventFilter(this);
}

void DropArea::startDragFrom(QWidget* area, std::function<void(bool)> dragging) {
    new DragStarter(area, std::move(dragging));
}

// A drag from outside the program (no source here) is taken as any other.
bool DropArea::accepts(const QObject* dragSource) const {
    // m_restricted records that a source was given. Once that source is destroyed and m_source
    // turns null, drags from within the program are refused instead of all being accepted.
    return !m_restricted || !dragSource || dragSource == m_source;
}

bool DropArea::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (!accepts(drag->source())) {
            drag->ignore();
            return true;
        }
        // Accepting DragEnter and DragMove is what lets the Drop event reach the area.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!accepts(drop->source())) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        m_dropped(drop->position().toPoint());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace qz::screens
