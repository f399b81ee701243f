#include "CommandLineSteps.h"

#include "HostProgram.h"
#include "MainWindow.h"
#include "ScreenOpener.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace qz::qzhost {

namespace {

// Time for the screens to paint before the picture is taken.
constexpr int PaintDelayMs = 300;

} // namespace

CommandLineSteps::CommandLineSteps(MainWindow& window, const HostOptions& options, QTextStream& err)
    : QObject(&window)
    , m_window(window)
    , m_options(options)
    , m_err(err) {}

void CommandLineSteps::start() {
    QTimer::singleShot(0, this, &CommandLineSteps::run);
}

void CommandLineSteps::run() {
    // Armed first: a modal screen opened next runs its own loop, in which the timer fires.
    if (!m_options.screenshot.isEmpty())
        QTimer::singleShot(PaintDelayMs, this, &CommandLineSteps::takeScreenshot);
    if (!m_options.openClass.isEmpty())
        open();
}

void CommandLineSteps::open() {
    m_screen = m_window.openForm(m_options.openClass, m_options.openMode, m_options.openParameters);
    const ScreenOpener& screens = m_window.screens();
    if (screens.error().isEmpty())
        return;
    m_err << screens.error() << Qt::endl;
    m_exitCode = screens.refused() ? ExitNotAllowed : ExitOpenFailed;
    if (m_options.user.isEmpty() && m_options.screenshot.isEmpty())
        QMessageBox::warning(&m_window, m_window.windowTitle(), screens.error());
}

QWidget* CommandLineSteps::pictured() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (m_screen && m_screen->isWindow() && m_screen->isVisible())
        return m_screen;
    return &m_window;
}

void CommandLineSteps::takeScreenshot() {
    QWidget* target = pictured();
    // The suffix names the format (a.jpg, a.png); a file without one gets PNG.
    const bool named = !QFileInfo(m_options.screenshot).suffix().isEmpty();
    if (!target->grab().save(m_options.screenshot, named ? nullptr : "PNG")) {
        m_err << "Cannot write the screenshot " << m_options.screenshot << Qt::endl;
        m_exitCode = ExitScreenshotFailed;
    }
    if (target != &m_window)
        target->close();
    m_window.close();
    // Ends the main loop and a modal screen's loop nested in it.
    QCoreApplication::exit(m_exitCode);
}

} // namespace qz::qzhost
