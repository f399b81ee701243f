#pragma once

#include "HostLog.h"
#include "MenuEntry.h"

#include <QMainWindow>
#include <exception>

class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace qz::qzhost {

struct HostContext;
class MainFormControl;
class ScreenOpener;

// The host's main form: an MDI frame with the user's menu tree, a Window menu and a status bar.
// It publishes the host object as "MainFormControl", which the module's forms reach through it.
class MainWindow : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(QObject* MainFormControl READ mainFormControl CONSTANT)

public:
    explicit MainWindow(HostContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    QObject* mainFormControl() const;
    MainFormControl& control() const { return *m_control; }
    ScreenOpener& screens() const { return *m_opener; }
    QMdiArea* mdiArea() const { return m_area; }
    QTreeWidget* menuTree() const { return m_menuTree; }
    const QList<MenuEntry>& entries() const { return m_entries; }
    // Whether the designer command is offered (administrators only).
    bool offersDesigner() const;

    // Opens a menu entry; an entry that does not open says why in a message box (and the status
    // bar). The form, or null.
    QWidget* openEntry(const MenuEntry& entry);
    // Opens a form class without a menu entry, as the command line asks.
    QWidget* openForm(const QString& className, int displayMode, const QString& assignments);
    // Loads the texts of `language`, shows them and asks every open screen to apply them.
    bool switchLanguage(const QString& language);
    // Asks the active screen to open its designer; false when there is none or it declined.
    bool openDesigner();
    // Sends the hot-key message for the `index`-th hot key to the active screen.
    bool pressHotKey(int index);

    // The status bar's latest message.
    QString statusMessage() const;
    const HostLog& hostLog() const { return m_log; }

Q_SIGNALS:
    // A screen asked to update the server-side configuration of the message service; `sender`
    // is that screen when the host knows it.
    void messageServiceUpdateRequested(QWidget* sender);
    // A screen's data center sent the host's main form message 20028; the window came to front.
    void hostMainFormMessage(qintptr wParam, qintptr lParam);

protected:
    // Window messages that screens send to the main window itself.
    bool event(QEvent* event) override;
    // Closes the open screens first; the host stays when one of them stays open.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildMenuTree();
    void buildStatusBar();
    void setUpHotKeys();
    void retranslate();
    void fillWindowMenu();
    void showStatus(const QString& text);
    void reportFailure(const std::exception& error);
    void warn(const QString& message);
    bool closeScreens();
    void openItem(QTreeWidgetItem* item);
    bool hostMessage(quint32 number, qintptr wParam, qintptr lParam);
    void messageServiceUpdate(qintptr senderWindow);
    void hostMainFormRequest(qintptr wParam, qintptr lParam);
    QWidget* screenOfWindow(qintptr window) const;
    QString text(const QString& key, const QString& fallback) const;

    HostContext& m_context;
    MainFormControl* m_control = nullptr;
    ScreenOpener* m_opener = nullptr;
    QMdiArea* m_area = nullptr;
    QTreeWidget* m_menuTree = nullptr;
    QList<MenuEntry> m_entries;
    QMenu* m_systemMenu = nullptr;
    QMenu* m_languageMenu = nullptr;
    QMenu* m_windowMenu = nullptr;
    QAction* m_designerAction = nullptr;
    QAction* m_exitAction = nullptr;
    QActionGroup* m_languages = nullptr;
    QLabel* m_userLabel = nullptr;
    QLabel* m_databaseLabel = nullptr;
    QString m_statusMessage;
    HostLog m_log;
    bool m_downloading = false;
    std::array<int, 4> m_hotKeyCodes{0, 0, 0, 0};
};

} // namespace qz::qzhost
