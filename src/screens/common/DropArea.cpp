#include "screens/common/DropArea.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace qz::screens {

namespace {

// Starts the drag of a row as soon as the mouse moves with the left button down.
class DragStarter : public QObject {
public:
    DragStarter(QWidget* area, std::function<void()> started)
        : QObject(area)
        , m_started(std::move(started)) {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseMove)
            return false;
        const auto* move = static_cast<QMouseEvent*>(event);
        if (!(move->buttons() & Qt::LeftButton))
            return false;
        if (m_started)
            m_started();
        auto* drag = new QDrag(watched);
        drag->setMimeData(new QMimeData);
        drag->exec(Qt::CopyAction);
        return true;
    }

private:
    std::function<void()> m_started;
};

} // namespace

DropArea::DropArea(QWidget* area, std::function<void(const QPoint&)> dropped)
    : QObject(area)
    , m_dropped(std::move(dropped)) {
    area->setAcceptDrops(true);
    area->installEventFilter(this);
}

void DropArea::startDragFrom(QWidget* area, std::function<void()> started) {
    new DragStarter(area, std::move(started));
}

bool DropArea::eventFilter(QObject* watched, QEvent* event) {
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
        m_dropped(drop->position().toPoint());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace qz::screens
