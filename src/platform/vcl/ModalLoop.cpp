/*
 * Runs a nested event loop that shows a window application-modal and ends the loop when the window
 * hides, closes or is destroyed, using an event filter for the first two and the destroyed signal
 * for the last.
 */
#include "platform/vcl/ModalLoop.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace qz::vcl {

namespace {

// Ends the loop when the window it watches hides or closes.
class CloseWatcher : public QObject {
public:
    explicit CloseWatcher(QEventLoop& loop)
        : m_loop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            m_loop.quit();
        // Returning false lets the window still handle the event itself.
        return false;
    }

private:
    QEventLoop& m_loop;
};

} // namespace

void runModal(QWidget* window) {
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    CloseWatcher watcher(loop);
    const QPointer<QWidget> watched = window;
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    // A window that is not visible after show() would send no Hide event, so the loop is not
    // entered.
    if (window->isVisible())
        loop.exec();
    // The QPointer guards against a window destroyed during the loop.
    if (watched)
        watched->removeEventFilter(&watcher);
}

} // namespace qz::vcl
