#pragma once

// Drives the search dialog, which runs modally: the steps run from the event loop once it shows.
#include "controls/search/TfrmgwxSearchPanel.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace qz::test {

// Runs `steps` on the search dialog once it is shown modally; a dialog still open afterwards (a
// failed check returned early) is cancelled.
inline void whenSearchDialogShows(std::function<void(controls::TfrmgwxSearchPanel&)> steps) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, steps] {
        auto* dialog =
            qobject_cast<controls::TfrmgwxSearchPanel*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        steps(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

} // namespace qz::test
