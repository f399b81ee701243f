#pragma once

#include "HostOptions.h"

#include <QObject>
#include <QPointer>
#include <QTextStream>

class QWidget;

namespace qz::qzhost {

class MainWindow;

// What the command line asks of a running main window: open a screen (--open) and save a
// picture (--screenshot), after which the program ends. Runs inside the event loop, so that a
// modal screen's own loop is nested in it and ending the program ends both.
class CommandLineSteps : public QObject {
    Q_OBJECT

public:
    CommandLineSteps(MainWindow& window, const HostOptions& options, QTextStream& err);

    // Queues the steps into the event loop that is about to run.
    void start();
    // ExitOk, or why a step failed (HostProgram.h).
    int exitCode() const { return m_exitCode; }

private:
    void run();
    void open();
    void takeScreenshot();
    // The window the picture shows: a modal screen, else a screen in a window of its own, else
    // the main window.
    QWidget* pictured() const;

    MainWindow& m_window;
    const HostOptions& m_options;
    QTextStream& m_err;
    QPointer<QWidget> m_screen;
    int m_exitCode = 0;
};

} // namespace qz::qzhost
