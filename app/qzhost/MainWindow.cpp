/*
 * Builds the host's main form from a HostContext and routes the module's traffic through it. The
 * constructor sets up the host object (MainFormControl), the ScreenOpener, the menus, the
 * menu-tree dock, the status bar and the hot keys, then calls retranslate last, because
 * retranslate writes into every menu, action and label those steps create. Screens open through
 * the ScreenOpener, either from the menu tree (openItem, then openEntry) or through openForm.
 * Window messages from screens come in two ways: as HostMessageEvents through event(), and as the
 * control's hostMessage signal. Both reach hostMessage. Slots reached from signals catch
 * std::exception and report it to the status bar and the log.
 */
#include "MainWindow.h"

#include "HostContext.h"
#include "HostResources.h"
#include "HostSettings.h"
#include "HotKeys.h"
#include "MainFormControl.h"
#include "MenuRepository.h"
#include "ModuleLibrary.h"
#include "ScreenOpener.h"
#include "hostapi/HostMessageEvent.h"
#include "hostapi/HostMessages.h"
#include "platform/db/Connection.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <QTreeWidget>

namespace qz::qzhost {

namespace {

// Each tree item stores the index of its entry in m_entries. openItem reads it back and checks it,
// so m_entries must keep its order after buildMenuTree.
constexpr int EntryRole = Qt::UserRole;

// Screens ask for a form class's parameters by the class's key; a text that is no key (a braced
// GUID) is taken as the class name itself.
QString formClassNameOf(db::Connection& connection, const QString& key) {
    // Only a text that starts with a brace after trimming counts as a key: "frmOrders" is returned
    // unchanged, while " {…} " is looked up in smFormClass.
    if (!key.trimmed().startsWith(u'{'))
        return key;
    // The key is bound trimmed, so spaces around it do not prevent a match.
    return connection
        .scalar(QStringLiteral("SELECT sFormClassName FROM smFormClass WHERE uGUID = :key"),
                {{QStringLiteral("key"), key.trimmed()}})
        .toString();
}

} // namespace

MainWindow::MainWindow(HostContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_control(new MainFormControl(context.resources, this))
    , m_area(new QMdiArea(this)) {
    setObjectName(QStringLiteral("frmMain"));
    // The host object gets the connection, the user and its settings before the ScreenOpener
    // exists, so no screen can reach it unconfigured.
    m_control->setConnection(&context.connection);
    m_control->setUser(context.user.userId, context.settings.factoryId());
    m_control->setDefaultValueShortcut(QKeySequence(context.settings.defaultValueShortcut()));
    m_control->setGlyphTheme(context.settings.iconTheme());
    // The lambda holds `context` by reference, so the context must outlive the control. A braced
    // key is turned into a class name before the module is asked.
    m_control->setParameterReader([&context](const QString& key) {
        return context.module.formClassParams(formClassNameOf(context.connection, key));
    });
    m_opener = new ScreenOpener(context, this);
    m_area->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_area);
    // Form messages go to the status bar and closed forms go to the opener. Host messages sent
    // through the control take the same hostMessage path as HostMessageEvents.
    connect(m_control, &MainFormControl::messageShown, this, &MainWindow::showStatus);
    connect(m_control, &MainFormControl::formClosed, m_opener, &ScreenOpener::formClosed);
    connect(m_control, &MainFormControl::hostMessage, this, &MainWindow::hostMessage);
    // The build steps create menus, actions and labels with empty texts. retranslate must come
    // after all of them, since it writes into each one.
    buildMenus();
    buildMenuTree();
    buildStatusBar();
    setUpHotKeys();
    retranslate();
    resize(1024, 720);
}

MainWindow::~MainWindow() {
    // Screens go first, while the host object they talk to still exists. Closing has asked them
    // already: what is left goes without another question.
    qDeleteAll(m_area->subWindowList());
    // Screens left in the opener's list after the MDI children are gone are deleted here without a
    // close question.
    for (QWidget* screen : m_opener->openScreens())
        delete screen;
}

// Every screen asks its own questions (unsaved changes...); one that stays open keeps the host
// running.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeScreens())
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

bool MainWindow::closeScreens() {
    bool allClosed = true;
    for (QMdiSubWindow* child : m_area->subWindowList())
        allClosed = child->close() && allClosed;
    for (QWidget* screen : m_opener->openScreens()) {
        // Only screens that are windows of their own are closed here. Child widgets close with the
        // window that holds them.
        if (screen->isWindow())
            allClosed = screen->close() && allClosed;
    }
    return allClosed;
}

// Returned as a plain QObject so that it can be read through the Q_PROPERTY "MainFormControl".
QObject* MainWindow::mainFormControl() const {
    return m_control;
}

bool MainWindow::offersDesigner() const {
    // This decides the designer action's visibility once, in buildMenus. openDesigner checks it
    // again because it is public.
    return m_context.user.seesEverything();
}

QString MainWindow::text(const QString& key, const QString& fallback) const {
    return m_context.resources.text(key, fallback);
}

void MainWindow::buildMenus() {
    // Titles stay empty until retranslate fills them.
    m_systemMenu = menuBar()->addMenu(QString());
    m_languageMenu = m_systemMenu->addMenu(QString());
    m_languages = new QActionGroup(this);
    // Each language action carries its language in data(). retranslate reads it for the caption
    // and the check mark. The action group (exclusive by default) keeps a single language checked.
    for (const QString& language : HostResources::languages()) {
        QAction* action = m_languageMenu->addAction(language);
        action->setData(language);
        action->setCheckable(true);
        action->setChecked(language == m_context.resources.language());
        m_languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { switchLanguage(language); });
    }
    m_designerAction = m_systemMenu->addAction(QString(), this, &MainWindow::openDesigner);
    m_designerAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    m_designerAction->setVisible(offersDesigner());
    m_systemMenu->addSeparator();
    // Exit goes through close(), so closeEvent still asks every screen.
    m_exitAction = m_systemMenu->addAction(QString(), this, &QWidget::close);
    m_windowMenu = menuBar()->addMenu(QString());
    // The Window menu is rebuilt each time it is about to show, so its list of windows and the
    // check on the active one are current.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
}

void MainWindow::fillWindowMenu() {
    // Clearing first keeps repeated openings from piling up actions.
    m_windowMenu->clear();
    m_windowMenu->addAction(text(QStringLiteral("QZHOST.MENU.CASCADE"), QStringLiteral("&Cascade")),
                            m_area, &QMdiArea::cascadeSubWindows);
    m_windowMenu->addAction(text(QStringLiteral("QZHOST.MENU.TILE"), QStringLiteral("&Tile")),
                            m_area, &QMdiArea::tileSubWindows);
    m_windowMenu->addAction(
        text(QStringLiteral("QZHOST.MENU.CLOSEALL"), QStringLiteral("Close &all")), m_area,
        &QMdiArea::closeAllSubWindows);
    m_windowMenu->addAction(
        text(QStringLiteral("QZHOST.MENU.NEXT"), QStringLiteral("&Next window")), m_area,
        &QMdiArea::activateNextSubWindow);
    m_windowMenu->addAction(
        text(QStringLiteral("QZHOST.MENU.PREVIOUS"), QStringLiteral("&Previous window")), m_area,
        &QMdiArea::activatePreviousSubWindow);
    const QList<QMdiSubWindow*> windows = m_area->subWindowList();
    // The separator is added only when window entries will follow it.
    if (!windows.isEmpty())
        m_windowMenu->addSeparator();
    for (QMdiSubWindow* window : windows) {
        QAction* action = m_windowMenu->addAction(window->windowTitle());
        action->setCheckable(true);
        action->setChecked(window == m_area->activeSubWindow());
        connect(action, &QAction::triggered, m_area,
                [area = m_area, window] { area->setActiveSubWindow(window); });
    }
}

void MainWindow::buildMenuTree() {
    m_menuTree = new QTreeWidget(this);
    m_menuTree->setObjectName(QStringLiteral("tvMenu"));
    m_menuTree->setHeaderHidden(true);
    // The dock is movable only: it cannot be closed or floated, so the menu tree stays available.
    auto* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("dockMenu"));
    dock->setFeatures(QDockWidget::DockWidgetMovable);
    dock->setWidget(m_menuTree);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    // entriesFor returns parents before children, so a parent's item is already in `items` when
    // its child arrives. Example: A (top level) then B (parent A) puts B under A's item. An entry
    // with no item for its parent becomes top level.
    m_entries = MenuRepository(m_context.connection).entriesFor(m_context.user);
    QHash<QString, QTreeWidgetItem*> items;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const MenuEntry& entry = m_entries[i];
        QTreeWidgetItem* parent = items.value(entry.parentKey);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_menuTree);
        item->setText(0, entry.caption);
        // The stored value is the index i, not the entry.
        item->setData(0, EntryRole, int(i));
        // Disabled entries are still listed, but greyed out.
        item->setDisabled(!entry.enabled);
        items.insert(entry.key, item);
    }
    m_menuTree->expandAll();
    connect(m_menuTree, &QTreeWidget::itemActivated, this, &MainWindow::openItem);
}

void MainWindow::openItem(QTreeWidgetItem* item) {
    // A missing or stale index and a disabled entry are all rejected here before anything opens.
    const int index = item->data(0, EntryRole).toInt();
    if (index >= 0 && index < m_entries.size() && m_entries[index].enabled)
        openEntry(m_entries[index]);
}

QWidget* MainWindow::openEntry(const MenuEntry& entry) {
    // Called from the menu tree's signal: nothing may escape into the event loop.
    try {
        // The opener reports some failures through error() instead of throwing, so both paths are
        // handled.
        QWidget* screen = m_opener->openEntry(entry);
        if (!m_opener->error().isEmpty())
            warn(m_opener->error());
        return screen;
    } catch (const std::exception& error) {
        // The log gets the bare exception text. The user gets the localized "Cannot open
        // "<caption>"" line with the exception text below it.
        m_log.write(QString::fromUtf8(error.what()));
        warn(text(QStringLiteral("QZHOST.ERROR.OPENFAILED"), QStringLiteral("Cannot open \"%1\""))
                 .arg(entry.caption) +
             u'\n' + QString::fromUtf8(error.what()));
        return nullptr;
    }
}

// A menu entry the user chose and that did not open: the status bar alone is easily missed.
void MainWindow::warn(const QString& message) {
    // Status bar and message box both show the text, so statusMessage() also reflects the failure.
    showStatus(message);
    QMessageBox::warning(this, windowTitle(), message);
}

void MainWindow::reportFailure(const std::exception& error) {
    // Unlike warn, this shows no dialog. It is used for commands from shortcuts and menus.
    showStatus(QString::fromUtf8(error.what()));
    m_log.write(QString::fromUtf8(error.what()));
}

QWidget* MainWindow::openForm(const QString& className, int displayMode,
                              const QString& assignments) {
    // Unlike openEntry, there is no try and no message box: exceptions reach the caller, and
    // opener errors go only to the status bar.
    QWidget* screen = m_opener->openForm(className, displayMode, assignments);
    if (!m_opener->error().isEmpty())
        showStatus(m_opener->error());
    return screen;
}

bool MainWindow::event(QEvent* event) {
    // Host message events are always consumed here and never reach QMainWindow. Their result is
    // set to 1 only when hostMessage handled them.
    if (auto* message = host::HostMessageEvent::from(event)) {
        const messages::TgwxMessage& sent = message->message();
        const bool handled = hostMessage(sent.number, sent.wParam, sent.lParam);
        message->setAccepted(handled);
        if (handled)
            message->message().result = 1;
        return true;
    }
    return QMainWindow::event(event);
}

// A download from smFileManage is announced before (a busy cursor) and after (-1, -1).
bool MainWindow::hostMessage(quint32 number, qintptr wParam, qintptr lParam) {
    // A copy-data message that is no message-service update falls through to the checks below and
    // ends as unhandled (false).
    if (number == host::WM_COPYDATA_MESSAGE && host::isMessageServiceUpdate(lParam)) {
        messageServiceUpdate(wParam);
        return true;
    }
    if (number == messages::QZM_HOSTMAINFORM) {
        hostMainFormRequest(wParam, lParam);
        return true;
    }
    if (number != messages::QZM_FILEDOWNLOAD)
        return false;
    // m_downloading keeps the override cursor balanced. Example: (5, 0) sets the wait cursor, a
    // further (7, 0) does nothing, and (-1, -1) restores it. A (-1, -1) without a start restores
    // nothing.
    const bool finished = wParam == -1 && lParam == -1;
    if (finished && m_downloading)
        QApplication::restoreOverrideCursor();
    else if (!finished && !m_downloading)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_downloading = !finished;
    return true;
}

// The framework's message for the host's main form carries no meaning of its own: the host
// answers it by coming to the front, so that whatever the screen wanted to show is seen.
void MainWindow::hostMainFormRequest(qintptr wParam, qintptr lParam) {
    // A minimized window is restored first, since raising it alone would not make it visible.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    m_log.write(QStringLiteral("host main form message %1 (%2, %3) from user %4")
                    .arg(messages::QZM_HOSTMAINFORM)
                    .arg(wParam)
                    .arg(lParam)
                    .arg(m_control->CurrentUser() ? m_control->CurrentUser()->userId : QString()));
    // The signal follows the raise, so receivers see the window already in front.
    Q_EMIT hostMainFormMessage(wParam, lParam);
}

// The host runs no message service itself: it tells the user and keeps the request in its log
// for whoever runs the service.
void MainWindow::messageServiceUpdate(qintptr senderWindow) {
    // The sender is null when the handle matches no open screen. The title is then empty and the
    // log names "an unknown window".
    QWidget* sender = screenOfWindow(senderWindow);
    const QString screen = sender ? sender->windowTitle() : QString();
    showStatus(text(QStringLiteral("QZHOST.MESSAGESERVICE"),
                    QStringLiteral("\"%1\" asks to update the message service's server "
                                   "configuration."))
                   .arg(screen));
    m_log.write(QStringLiteral("message service: server configuration update requested by %1 "
                               "\"%2\" (user %3)")
                    .arg(sender ? QString::fromLatin1(sender->metaObject()->className())
                                : QStringLiteral("an unknown window"),
                         screen, m_context.user.userId));
    Q_EMIT messageServiceUpdateRequested(sender);
}

// The open screen whose window is `window`: its widget, or its native window when it has one.
QWidget* MainWindow::screenOfWindow(qintptr window) const {
    for (QWidget* screen : m_opener->openScreens()) {
        // A handle matches either the widget's address or its native window id. An id of 0 means
        // the screen has no native window yet and is not compared.
        if (reinterpret_cast<qintptr>(screen) == window ||
            (screen->internalWinId() != 0 && qintptr(screen->internalWinId()) == window))
            return screen;
    }
    return nullptr;
}

void MainWindow::buildStatusBar() {
    // Both labels are permanent widgets, so transient messages do not cover them. Their texts come
    // from retranslate.
    m_userLabel = new QLabel(this);
    m_databaseLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_userLabel);
    statusBar()->addPermanentWidget(m_databaseLabel);
}

void MainWindow::showStatus(const QString& text) {
    // The text is kept apart from the bar, so statusMessage() still returns it after the bar's
    // message is replaced or cleared.
    m_statusMessage = text;
    statusBar()->showMessage(text);
}

QString MainWindow::statusMessage() const {
    return m_statusMessage;
}

void MainWindow::setUpHotKeys() {
    // There are four configured hot keys. A key with an empty sequence gets no shortcut, but its
    // code is still stored at its index.
    const std::array<QKeySequence, 4> keys = hotKeySequences(m_context.settings.hotKeys());
    for (int i = 0; i < 4; ++i) {
        m_hotKeyCodes[i] = virtualKeyOf(keys[i]);
        if (keys[i].isEmpty())
            continue;
        auto* shortcut = new QShortcut(keys[i], this);
        // ApplicationShortcut fires while any window of the application is active, including
        // modeless screens.
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, i] { pressHotKey(i); });
    }
    // The codes are passed to the module only after all four are known.
    m_control->setHotKeyIDs(m_hotKeyCodes);
}

bool MainWindow::pressHotKey(int index) {
    // Out-of-range indexes and hot keys whose code is 0 send nothing.
    if (index < 0 || index >= 4 || m_hotKeyCodes[index] == 0)
        return false;
    // Called from a shortcut's signal, as the slots below: nothing may escape into the event loop.
    try {
        // wParam is the hot key's index and lParam its code in the high 16 bits. Example: index 2
        // with code 0x70 sends lParam 0x700000.
        return host::sendHostMessage(m_opener->activeScreen(), host::WM_HOTKEY_MESSAGE, index,
                                     qintptr(m_hotKeyCodes[index]) << 16);
    } catch (const std::exception& error) {
        reportFailure(error);
        return false;
    }
}

bool MainWindow::openDesigner() {
    if (!offersDesigner())
        return false;
    try {
        return host::sendHostMessage(m_opener->activeScreen(), messages::QZM_OPENDESIGNER);
    } catch (const std::exception& error) {
        reportFailure(error);
        return false;
    }
}

bool MainWindow::switchLanguage(const QString& language) {
    try {
        // If loading fails, nothing changes and false is returned. The texts are loaded before
        // retranslate and the broadcast, so both see the new language.
        if (!m_context.resources.load(language, m_context.resources.folder()))
            return false;
        m_context.settings.setLanguage(language);
        retranslate();
        m_opener->broadcast(messages::QZM_APPLYDICTIONARY);
        return true;
    } catch (const std::exception& error) {
        reportFailure(error);
        return false;
    }
}

void MainWindow::retranslate() {
    // Every text has a built-in English fallback for keys the loaded resources lack.
    setWindowTitle(text(QStringLiteral("QZHOST.TITLE"), QStringLiteral("qzsm")));
    m_systemMenu->setTitle(text(QStringLiteral("QZHOST.MENU.SYSTEM"), QStringLiteral("&System")));
    m_languageMenu->setTitle(
        text(QStringLiteral("QZHOST.MENU.LANGUAGE"), QStringLiteral("&Language")));
    for (QAction* action : m_languages->actions()) {
        const QString language = action->data().toString();
        // A language's caption key is "QZHOST.LANGUAGE." plus its code, falling back to the code
        // itself.
        action->setText(text(QStringLiteral("QZHOST.LANGUAGE.") + language, language));
        action->setChecked(language == m_context.resources.language());
    }
    m_designerAction->setText(
        text(QStringLiteral("QZHOST.MENU.DESIGNER"), QStringLiteral("&Design screen")));
    m_exitAction->setText(text(QStringLiteral("QZHOST.MENU.EXIT"), QStringLiteral("E&xit")));
    m_windowMenu->setTitle(text(QStringLiteral("QZHOST.MENU.WINDOW"), QStringLiteral("&Window")));
    // The dock is found by the object name that buildMenuTree gave it.
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("dockMenu")))
        dock->setWindowTitle(text(QStringLiteral("QZHOST.MENUTREE"), QStringLiteral("Functions")));
    // Example: "User: <name> (<id>)".
    m_userLabel->setText(
        text(QStringLiteral("QZHOST.STATUS.USER"), QStringLiteral("User: %1"))
            .arg(m_context.user.userName + QStringLiteral(" (") + m_context.user.userId + u')'));
    m_databaseLabel->setText(
        text(QStringLiteral("QZHOST.STATUS.DATABASE"), QStringLiteral("Database: %1"))
            .arg(m_context.connection.description()));
}

} // namespace qz::qzhost
