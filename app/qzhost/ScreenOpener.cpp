/*
 * Opens screens through the module and tracks them until they close. openEntry() checks that the
 * class is known, fetches the entry's assignments, writes a menu-use log row and loads the form.
 * openForm() checks the user's right instead and writes no row. track() keeps each screen in a
 * QPointer list, with its row if it has one. It watches for the screen's destruction or for a hide
 * made by the program; both lead to formClosed(), which closes the row. openScreens(),
 * activeScreen() and broadcast() work on that list and skip screens that are already gone.
 */
#include "ScreenOpener.h"

#include "HostContext.h"
#include "HostResources.h"
#include "MenuRepository.h"
#include "ModuleLibrary.h"
#include "TimedLogRow.h"
#include "hostapi/HostMessageEvent.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QWidget>

namespace qz::qzhost {

// The main form is the parent, so this object is destroyed with it and any rows still open are
// closed then.
ScreenOpener::ScreenOpener(HostContext& context, QWidget* mainForm)
    : QObject(mainForm)
    , m_context(context)
    , m_mainForm(mainForm) {}

ScreenOpener::~ScreenOpener() {
    // Screens still open when the host ends are closed with it.
    for (const std::shared_ptr<TimedLogRow>& log : std::as_const(m_logs))
        log->closeQuietly();
}

QString ScreenOpener::unknownClassText(const QString& className, const QString& caption) const {
    return m_context.resources
        .text(QStringLiteral("QZHOST.UNKNOWNCLASS"),
              QStringLiteral("The form class %1 does not exist; \"%2\" cannot be opened."))
        .arg(className, caption);
}

QWidget* ScreenOpener::openEntry(const MenuEntry& entry) {
    // An entry without a form class gives null with an empty error().
    m_error.clear();
    if (entry.formClassName.isEmpty())
        return nullptr;
    // None here means the class is unknown to the module, or that the module's entry points are
    // unresolved.
    if (!m_context.module.formClassParams(entry.formClassName)) {
        m_error = unknownClassText(entry.formClassName, entry.caption);
        return nullptr;
    }
    const QString assignments = MenuRepository(m_context.connection).assignmentsOf(entry.key);
    // The row is written before the form loads, so its opening time is recorded even for a modal
    // form that only returns once it has closed.
    auto log = std::make_unique<TimedLogRow>(
        openMenuUseLog(m_context.connection, m_context.user.userId, entry.key));
    // When no form stays open, the guard closes the row at once. A modal or refused opening is
    // then logged with both times.
    auto closeLog = qScopeGuard([&log] { log->closeQuietly(); });
    QWidget* screen = m_context.module.loadForm(m_mainForm, entry.formClassName, assignments,
                                                displayModeOf(entry.showModel));
    if (!screen)
        return nullptr;
    // From here, formClosed() closes the row instead of the guard.
    closeLog.dismiss();
    track(screen, std::move(log));
    return screen;
}

QWidget* ScreenOpener::openForm(const QString& className, int displayMode,
                                const QString& assignments) {
    m_error.clear();
    // Reset only by openForm(); openEntry() leaves the flag as it was.
    m_refused = false;
    if (!m_context.module.formClassParams(className)) {
        m_error = unknownClassText(className, className);
        return nullptr;
    }
    if (!MenuRepository(m_context.connection).mayOpen(m_context.user, className)) {
        m_refused = true;
        m_error = m_context.resources
                      .text(QStringLiteral("QZHOST.NOTALLOWED"),
                            QStringLiteral("User %1 may not open the screen %2."))
                      .arg(m_context.user.userId, className);
        return nullptr;
    }
    QWidget* screen = m_context.module.loadForm(m_mainForm, className, assignments, displayMode);
    if (screen)
        track(screen, nullptr);
    return screen;
}

// The log is null for openForm(), so m_logs holds only the screens that have a row.
void ScreenOpener::track(QWidget* screen, std::unique_ptr<TimedLogRow> log) {
    m_screens.append(screen);
    if (log)
        m_logs.insert(screen, std::move(log));
    // destroyed hands over a QObject* whose widget part is already gone, which is why the map is
    // keyed by QObject*.
    connect(screen, &QObject::destroyed, this, &ScreenOpener::formClosed);
    screen->installEventFilter(this);
    Q_EMIT screenOpened(screen);
}

void ScreenOpener::formClosed(QObject* form) {
    // take() removes the row, so a hide followed by destroyed closes it only once.
    if (const std::shared_ptr<TimedLogRow> log = m_logs.take(form))
        log->closeQuietly();
    // Also drops QPointers that have already become null.
    m_screens.removeIf([form](const QPointer<QWidget>& screen) {
        return !screen || static_cast<QObject*>(screen.data()) == form;
    });
}

// A hide that the window system sends (minimising, another desktop) leaves the screen open; so
// does hiding a screen that sits in the MDI area, which only happens with its sub-window.
bool ScreenOpener::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous hides come from the window system and are left alone.
    if (event->type() == QEvent::Hide && !event->spontaneous()) {
        auto* screen = qobject_cast<QWidget*>(watched);
        // A screen inside an MDI sub-window is not a window itself, so only screens in windows of
        // their own pass this test.
        if (screen && screen->isWindow() && !screen->isMinimized()) {
            // Removed first so that later hides of the same screen do not report it again.
            screen->removeEventFilter(this);
            formClosed(screen);
        }
    }
    // The event is always passed on; the filter only watches.
    return QObject::eventFilter(watched, event);
}

QList<QWidget*> ScreenOpener::openScreens() const {
    QList<QWidget*> screens;
    for (const QPointer<QWidget>& screen : m_screens) {
        if (screen)
            screens.append(screen);
    }
    return screens;
}

// The choice goes in order: the application's active window if it is a screen, then the widget of
// the active MDI sub-window, then the screen opened last, and null when none is open.
QWidget* ScreenOpener::activeScreen() const {
    const QList<QWidget*> screens = openScreens();
    if (QWidget* window = QApplication::activeWindow(); screens.contains(window))
        return window;
    if (const auto* area = m_mainForm->findChild<QMdiArea*>()) {
        if (QMdiSubWindow* child = area->activeSubWindow();
            child && screens.contains(child->widget()))
            return child->widget();
    }
    return screens.isEmpty() ? nullptr : screens.last();
}

// Counts the screens for which sendHostMessage returned true. With three screens of which two
// handle the message, the result is 2.
int ScreenOpener::broadcast(quint32 number, qintptr wParam, qintptr lParam) {
    int handled = 0;
    for (QWidget* screen : openScreens())
        handled += host::sendHostMessage(screen, number, wParam, lParam) ? 1 : 0;
    return handled;
}

} // namespace qz::qzhost
