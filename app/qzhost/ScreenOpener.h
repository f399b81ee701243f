#pragma once

#include "MenuEntry.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace qz::qzhost {

struct HostContext;
class TimedLogRow;

// Opens screens through the module on behalf of the main window, keeps the open ones and their
// menu-use log rows, and sends them the host's messages.
class ScreenOpener : public QObject {
    Q_OBJECT

public:
    ScreenOpener(HostContext& context, QWidget* mainForm);
    ~ScreenOpener() override;

    // Opens the entry's form class with its parameter values and display mode and logs the
    // opening. The form, null when none stays open (modal, or the module refused: see error()).
    QWidget* openEntry(const MenuEntry& entry);
    // Opens a form class directly, without a menu entry and without a log row, when the user
    // may (MenuRepository::mayOpen); else error() says that the user may not.
    QWidget* openForm(const QString& className, int displayMode, const QString& assignments);
    // Whether the last openForm() was refused for want of the right.
    bool refused() const { return m_refused; }

    QString error() const { return m_error; }
    // The screens that are open now, in the order they were opened.
    QList<QWidget*> openScreens() const;
    // The screen the user works in: the active MDI child, or an active window of its own.
    QWidget* activeScreen() const;

    // Sends a message to every open screen; how many handled it.
    int broadcast(quint32 number, qintptr wParam = 0, qintptr lParam = 0);

public Q_SLOTS:
    // The module's report that a form went away; closes its log row.
    void formClosed(QObject* form);

Q_SIGNALS:
    void screenOpened(QWidget* screen);

protected:
    // A screen in a window of its own that the program hides has been closed: a modeless
    // form that only hides on closing would otherwise keep its log row open until the host ends.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString unknownClassText(const QString& className, const QString& caption) const;
    void track(QWidget* screen, std::unique_ptr<TimedLogRow> log);

    HostContext& m_context;
    QWidget* m_mainForm;
    QList<QPointer<QWidget>> m_screens;
    QHash<QObject*, std::shared_ptr<TimedLogRow>> m_logs;
    QString m_error;
    bool m_refused = false;
};

} // namespace qz::qzhost
