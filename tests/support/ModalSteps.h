#pragma once

// Drives a modal window, which runs its own event loop: the steps run from that loop once it
// shows.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qz::test {

// Runs `steps` on the modal window of type Window as soon as it shows; a window still open
// afterwards (a failed check returned early) is closed.
template <typename Window> void whenModalShows(std::function<void(Window&)> steps) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, steps] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window)
            return;
        timer->stop();
        timer->deleteLater();
        steps(*window);
        if (window->isVisible())
            window->close();
    });
    timer->start();
}

} // namespace qz::test
