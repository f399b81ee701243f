#include "BoxRecorder.h"
#include "ButtonGlyphs.h"
#include "DatabaseFixture.h"
#include "HostContext.h"
#include "HostLog.h"
#include "HostResources.h"
#include "HostSettings.h"
#include "LoginDialog.h"
#include "LoginService.h"
#include "MainFormControl.h"
#include "MainWindow.h"
#include "MenuRepository.h"
#include "ModuleLibrary.h"
#include "ScreenOpener.h"
#include "TestSmsc.h"
#include "hostapi/HostMessageEvent.h"
#include "hostapi/HostMessages.h"
#include "platform/common/QzCommon.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/SequentialGuid.h"
#include "platform/messages/TgwxMessage.h"
#include "runtime/ConfigurationPaths.h"
#include "runtime/TgwxXMLConfigManage.h"
#include "runtime/XmlFile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <csignal>
#include <sys/stat.h>

using namespace qz;
using namespace qz::qzhost;
using qz::test::DatabaseFixture;
using qz::test::TestSmsc;

namespace {

const QString TestClass = QStringLiteral("TQzHostTestScreen");

// Captions of the test entries by display mode (iFormShowModel).
QString testEntryCaption(int showModel) {
    return QStringLiteral("测试窗口%1").arg(showModel);
}

// The lines of a lookup definition's setting (one "Value", a field a line).
QStringList settingLines(const QDomElement& definition, const QString& setting) {
    QStringList lines;
    for (const QString& line : definition.firstChildElement(setting)
                                   .attribute(QStringLiteral("Value"))
                                   .split(u'\n', Qt::SkipEmptyParts))
        lines.append(line.trimmed());
    return lines;
}

// The values of `setting` in the children of `parent` named `childName` (any name when empty).
QStringList childSettings(const QDomElement& parent, const QString& childName,
                          const QString& setting) {
    QStringList values;
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (childName.isEmpty() || child.tagName().compare(childName, Qt::CaseInsensitive) == 0)
            values.append(settingLines(child, setting));
    }
    return values;
}

QImage argb(const QPixmap& picture) {
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

int visiblePixels(const QPixmap& picture) {
    const QImage image = argb(picture);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

// The rights of a file for its owner, group and others, as chmod writes them.
int unixMode(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777)
                                                                     : -1;
}

void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Runs `steps` on the next modal dialog named `name` as soon as it shows.
void whenDialogShows(const QString& name, std::function<void(QDialog&)> steps) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, steps] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        steps(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(10);
}

// The same for a modal form of the module (a form, not a dialog), closed after the steps.
void whenFormShows(const QString& name, std::function<void(QWidget&)> steps) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, steps] {
        QWidget* form = QApplication::activeModalWidget();
        if (!form || form->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        steps(*form);
        if (form->isVisible())
            form->close();
    });
    timer->start(10);
}

// The tree of the tree control `name` on a screen of the module.
QTreeWidget* treeOf(const QWidget& screen, const char* name) {
    auto* control = screen.findChild<QWidget*>(QString::fromLatin1(name));
    return control ? control->findChild<QTreeWidget*>() : nullptr;
}

// The node whose captions from the top are `path` ("a/b/c").
QTreeWidgetItem* nodeAt(const QTreeWidget& tree, const QString& path) {
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        QString full = (*it)->text(0);
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            full = up->text(0) + u'/' + full;
        if (full == path)
            return *it;
    }
    return nullptr;
}

// Drops whatever is being dragged on `node`, as a mouse would.
void dropOn(QTreeWidget& tree, QTreeWidgetItem* node) {
    QVERIFY(node);
    QMimeData carried;
    const QPoint at = tree.visualItemRect(node).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &drop);
}

// Clicks the enabled button `name` of `form`.
void click(const QWidget& form, const char* name) {
    auto* button = form.findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY2(button && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The window's menu entry that opens `className`; an empty entry when there is none.
MenuEntry entryOf(const MainWindow& window, const QString& className) {
    for (const MenuEntry& entry : window.entries())
        if (entry.formClassName == className)
            return entry;
    return MenuEntry{};
}

QLineEdit* lineEditOf(const QWidget& screen, const char* name) {
    auto* control = screen.findChild<QWidget*>(QString::fromLatin1(name));
    return control ? control->findChild<QLineEdit*>() : nullptr;
}

} // namespace

class TestQzHost : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void cleanup();

    void login_data();
    void login();
    void loginDialogKeepsAskingAfterAWrongPassword_data();
    void loginDialogKeepsAskingAfterAWrongPassword();
    void loginIsLogged();
    void menuOfAUser_data();
    void menuOfAUser();
    void rightsScreenGivesANewUserItsMenu();
    void newMenuEntryOpensWithItsParameter();
    void messageScreensFromTheMenu();
    void everyMenuEntryOpens();
    void openingInEachDisplayMode_data();
    void openingInEachDisplayMode();
    void closingAModelessScreenEndsItsLogRow_data();
    void closingAModelessScreenEndsItsLogRow();
    void closingAScreenSurvivesALostLogTable();
    void parametersReachPublishedProperties();
    void unknownClassIsReportedAndNotLogged();
    void languageSwitchReachesOpenScreens();
    void designerIsForAdministratorsOnly();
    void hotKeyReachesTheActiveScreen();
    void failingHotKeyIsReported();
    void screenThatStaysOpenKeepsTheHost_data();
    void screenThatStaysOpenKeepsTheHost();
    void downloadShowsABusyCursor();
    void readParameterAsksTheModule();
    void connectionIsSavedWithoutItsPassword_data();
    void connectionIsSavedWithoutItsPassword();
    void scrambledConnectionLosesItsPassword();
    void dictionaryLookup_data();
    void dictionaryLookup();
    void resourcesFolderAddsToTheBuiltInTexts();
    void lookupDefinitionsFitTheTables_data();
    void lookupDefinitionsFitTheTables();
    void resourcesFolderReplacesLookupDefinitions();
    void buttonGlyphs_data();
    void buttonGlyphs();
    void drawnGlyphsDifferByImageType();
    void lookupTextAnswersFromTheLanguageFiles();
    void userSettingsFileIsKeptPerUser();
    void hostMainFormMessage();
    void messageServiceNotification_data();
    void messageServiceNotification();
    void screenshotShowsChineseText();
    void wrongPasswordOpensNothing();
    void helpListsTheOptions();
    void applicationIconIsBuiltIn();
    void commandLineOpenObeysRights_data();
    void commandLineOpenObeysRights();
    void screenshotShowsTheOpenedWindowAndEnds_data();
    void screenshotShowsTheOpenedWindowAndEnds();
    void sessionEndedBySignalRecordsLogout_data();
    void sessionEndedBySignalRecordsLogout();
    void startIsRefused_data();
    void startIsRefused();
    void databaseWithoutSchemaIsNamedAndLeftAlone();
    void forgetDbDropsTheSavedConnection();
    void passwordInDbIsWarnedOnce();

private:
    db::Connection& db() { return m_fixture.current(); }
    void addTestEntries();
    LoggedInUser userOf(const QString& userId, const QString& password);
    std::unique_ptr<MainWindow> mainWindow(const QString& userId, const QString& password);
    MenuEntry testEntry(const MainWindow& window, int showModel) const;
    int menuUseRows(const QString& entryKey, bool closedOnly);
    // Closes the next modal window as soon as it shows.
    void closeNextModal();
    // Runs qzhost on the fixture's database (unless `arguments` name another) and the test
    // module, and waits for it to end.
    QProcess* runHost(const QStringList& arguments, const QString& password);
    QProcess* startHost(const QStringList& arguments, const QString& password,
                        bool onFixture = true);

    DatabaseFixture m_fixture{DatabaseFixture::Contents::SchemaAndDemo};
    DatabaseFixture m_emptyDatabase{DatabaseFixture::Contents::Empty};
    QSet<QString> m_seeded;
    QTemporaryDir m_resources;
    ModuleLibrary m_module;
    HostResources m_texts;
    HostSettings m_settings;
    std::optional<HostContext> m_context;
};

void TestQzHost::initTestCase() {
    QVERIFY2(m_module.load(QStringLiteral(QZHOST_TEST_MODULE)), qPrintable(m_module.errorString()));
    for (const auto& [language, caption] :
         {std::pair{QStringLiteral("zh_CN"), QStringLiteral("测试窗口")},
          std::pair{QStringLiteral("en"), QStringLiteral("Test screen")}}) {
        QDir(m_resources.path()).mkpath(language);
        writeFile(m_resources.filePath(language + QStringLiteral("/Dictionary.txt")),
                  QStringLiteral("TestScreen.Caption=") + caption + u'\n');
    }
    writeFile(m_resources.filePath(QStringLiteral("zh_CN/Messages.txt")),
              QStringLiteral("# 本地修改\nSaveSuccess=已保存。\nNewKey=新的提示\n"));
    writeFile(m_resources.filePath(QStringLiteral("Style.xml")),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Styles><Style "
                             "Name=\"Default\"/></Styles>"));
}

void TestQzHost::init() {
    if (!m_seeded.contains(DatabaseFixture::currentBackend())) {
        addTestEntries();
        m_seeded.insert(DatabaseFixture::currentBackend());
    }
    QVERIFY(m_texts.load(QStringLiteral("zh_CN"), m_resources.path()));
}

void TestQzHost::cleanup() {
    m_context.reset();
}

// A group with one entry per display mode, all opening the test screen with parameter values.
void TestQzHost::addTestEntries() {
    const QString formClass = db::newSequentialGuid();
    db().execute(QStringLiteral("INSERT INTO smFormClass (uGUID, sFormClassName, "
                                "sFormClassCaption, bUsable) VALUES (:key, :name, '测试', 1)"),
                 {{QStringLiteral("key"), formClass}, {QStringLiteral("name"), TestClass}});
    QHash<QString, QString> parameterKeys;
    for (const QString& name :
         {QStringLiteral("Greeting"), QStringLiteral("Level"), QStringLiteral("IsSystem")}) {
        parameterKeys.insert(name, db::newSequentialGuid());
        db().execute(QStringLiteral("INSERT INTO smFormclassParameter (uGUID, usmFormClassGUID, "
                                    "sParameterName, sValueType, bUsable) "
                                    "VALUES (:key, :class, :name, 'List', 1)"),
                     {{QStringLiteral("key"), parameterKeys.value(name)},
                      {QStringLiteral("class"), formClass},
                      {QStringLiteral("name"), name}});
    }
    const QString group = db::newSequentialGuid();
    const QString insertEntry = QStringLiteral(
        "INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlCode, "
        "sControlName, sControlCaption, iFormShowModel, usmFormClassGUID, iMenuOrder) "
        "VALUES (:key, :parent, 'MainMenu', :code, :code, :caption, :model, :class, :order)");
    db().execute(insertEntry, {{QStringLiteral("key"), group},
                               {QStringLiteral("parent"), db::EmptyKey},
                               {QStringLiteral("code"), QStringLiteral("TEST")},
                               {QStringLiteral("caption"), QStringLiteral("测试")},
                               {QStringLiteral("model"), 0},
                               {QStringLiteral("class"), db::EmptyKey},
                               {QStringLiteral("order"), 99}});
    for (int model = 0; model < 3; ++model) {
        const QString entry = db::newSequentialGuid();
        db().execute(insertEntry, {{QStringLiteral("key"), entry},
                                   {QStringLiteral("parent"), group},
                                   {QStringLiteral("code"), QStringLiteral("TEST%1").arg(model)},
                                   {QStringLiteral("caption"), testEntryCaption(model)},
                                   {QStringLiteral("model"), model},
                                   {QStringLiteral("class"), formClass},
                                   {QStringLiteral("order"), model}});
        const QList<std::pair<QString, QString>> values{
            {QStringLiteral("Greeting"), QStringLiteral("Hello World")},
            {QStringLiteral("Level"), QStringLiteral("7")},
            {QStringLiteral("IsSystem"), QStringLiteral("True")}};
        for (const auto& [name, value] : values)
            db().execute(QStringLiteral("INSERT INTO smControlParameterValue (usmControlGUID, "
                                        "usmFormClassParameterGUID, sParameterValue) "
                                        "VALUES (:entry, :parameter, :value)"),
                         {{QStringLiteral("entry"), entry},
                          {QStringLiteral("parameter"), parameterKeys.value(name)},
                          {QStringLiteral("value"), value}});
    }
}

LoggedInUser TestQzHost::userOf(const QString& userId, const QString& password) {
    const LoginResult result = authenticate(db(), userId, password, m_settings.passwordKey());
    if (!result.user)
        qFatal("demo user %s cannot log in", qPrintable(userId));
    return *result.user;
}

std::unique_ptr<MainWindow> TestQzHost::mainWindow(const QString& userId, const QString& password) {
    m_context.reset();
    m_context.emplace(HostContext{db(), m_module, m_texts, m_settings, userOf(userId, password)});
    auto window = std::make_unique<MainWindow>(*m_context);
    window->show();
    return window;
}

MenuEntry TestQzHost::testEntry(const MainWindow& window, int showModel) const {
    for (const MenuEntry& entry : window.entries()) {
        if (entry.caption == testEntryCaption(showModel))
            return entry;
    }
    return {};
}

int TestQzHost::menuUseRows(const QString& entryKey, bool closedOnly) {
    return db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM smLogMenuUse WHERE usmControlGUID = :entry "
                               "AND sUserID = 'admin' AND tOpenTime IS NOT NULL") +
                    (closedOnly ? QStringLiteral(" AND tCloseTime IS NOT NULL") : QString()),
                {{QStringLiteral("entry"), entryKey}})
        .toInt();
}

void TestQzHost::closeNextModal() {
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [timer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

void TestQzHost::login_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("seesEverything");
    QTest::newRow("system user") << "gwxsoft"
                                 << "gwxsoft" << true << true;
    QTest::newRow("super user") << "admin"
                                << "admin123" << true << true;
    QTest::newRow("ordinary user") << "lina"
                                   << "lina123" << true << false;
    QTest::newRow("user code in other case") << "LINA"
                                             << "lina123" << true << false;
    QTest::newRow("wrong password") << "lina"
                                    << "admin123" << false << false;
    QTest::newRow("password in other case") << "lina"
                                            << "LINA123" << false << false;
    QTest::newRow("empty password") << "admin"
                                    << "" << false << false;
    QTest::newRow("unknown user") << "nobody"
                                  << "nobody" << false << false;
    QTest::newRow("withdrawn user") << "liuyang"
                                    << "liuyang123" << false << false;
    QTest::newRow("no user") << ""
                             << "" << false << false;
    QTest::newRow("quote in user code") << "x' OR '1'='1"
                                        << "x" << false << false;
}

void TestQzHost::login() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    QFETCH(bool, seesEverything);
    const LoginResult result = authenticate(db(), user, password, m_settings.passwordKey());
    QCOMPARE(result.user.has_value(), accepted);
    QCOMPARE(result.failure == LoginFailure::None, accepted);
    if (accepted) {
        QCOMPARE(result.user->userId.toLower(), user.toLower());
        QCOMPARE(result.user->seesEverything(), seesEverything);
    }
}

void TestQzHost::loginDialogKeepsAskingAfterAWrongPassword_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("error");
    QTest::newRow("zh_CN") << "zh_CN"
                           << "用户登录"
                           << "用户名或密码错误，请重新输入。";
    QTest::newRow("en") << "en"
                        << "Log in"
                        << "Unknown user or wrong password; please try again.";
}

void TestQzHost::loginDialogKeepsAskingAfterAWrongPassword() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, error);
    HostResources texts;
    QVERIFY(texts.load(language));
    LoginDialog dialog(db(), texts, m_settings.passwordKey(), QStringLiteral("lina"));
    dialog.show();
    QCOMPARE(dialog.windowTitle(), title);
    const int editWidth = dialog.userEdit()->width();
    dialog.passwordEdit()->setText(QStringLiteral("wrong"));
    dialog.tryLogin();
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.user());
    QCOMPARE(dialog.errorText(), error);
    QVERIFY(dialog.passwordEdit()->text().isEmpty());
    // The message makes the dialog taller; the edit boxes keep their width and the message
    // gets all the room its lines need.
    QCOMPARE(dialog.userEdit()->width(), editWidth);
    auto* message = dialog.findChild<QLabel*>(QStringLiteral("lblError"));
    QVERIFY(message);
    QVERIFY(message->height() >= message->heightForWidth(message->width()));
    QVERIFY(dialog.height() >= dialog.sizeHint().height());
    dialog.passwordEdit()->setText(QStringLiteral("lina123"));
    dialog.tryLogin();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.user()->userName, QStringLiteral("李娜"));
}

void TestQzHost::loginIsLogged() {
    TimedLogRow log = openLoginLog(db(), QStringLiteral("lina"));
    const QString query = QStringLiteral(
        "SELECT sUserID, sComputerName, sIPAddress, tLogintime, tLogoutTime FROM smLogLogin "
        "WHERE uGUID = :key");
    {
        db::Result row = db().query(query, {{QStringLiteral("key"), log.key()}});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("lina"));
        QCOMPARE(row.value(1).toString(), computerName());
        QCOMPARE(row.value(2).toString(), ipAddress());
        QVERIFY(row.value(3).toDateTime().isValid());
        QVERIFY(row.value(4).isNull());
    }
    log.close();
    db::Result row = db().query(query, {{QStringLiteral("key"), log.key()}});
    QVERIFY(row.next());
    QVERIFY(row.value(4).toDateTime() >= row.value(3).toDateTime());
}

void TestQzHost::menuOfAUser_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("captions"); // empty: the whole menu
    const QStringList logsOnly{QStringLiteral("系统管理"), QStringLiteral("日志"),
                               QStringLiteral("系统登陆日志"), QStringLiteral("系统使用日志"),
                               QStringLiteral("重要操作日志")};
    QTest::newRow("ordinary user sees the log group") << "lina"
                                                      << "lina123" << logsOnly;
    QTest::newRow("super user sees everything") << "admin"
                                                << "admin123" << QStringList{};
    QTest::newRow("system member sees everything") << "gwxsoft"
                                                   << "gwxsoft" << QStringList{};
}

void TestQzHost::menuOfAUser() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QStringList, captions);
    const std::unique_ptr<MainWindow> window = mainWindow(user, password);
    QStringList shown;
    for (QTreeWidgetItemIterator it(window->menuTree()); *it; ++it)
        shown.append((*it)->text(0));
    if (captions.isEmpty()) {
        const int all = db().scalar(QStringLiteral("SELECT COUNT(*) FROM smControl "
                                                   "WHERE sControlType = 'MainMenu'"))
                            .toInt();
        QCOMPARE(shown.size(), all);
        QVERIFY(shown.contains(testEntryCaption(1)));
    } else {
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()),
                 QSet<QString>(captions.begin(), captions.end()));
        QCOMPARE(shown.size(), captions.size());
    }
    QCOMPARE(window->menuTree()->topLevelItem(0)->text(0), QStringLiteral("系统管理"));
}

// The whole job of an administrator: a new role, a menu path granted to it by drag and drop, a
// new user with a password made a member of the role; that user then logs in and sees exactly
// the granted menu.
void TestQzHost::rightsScreenGivesANewUserItsMenu() {
    db().execute(QStringLiteral("DELETE FROM smUserRoleRelation WHERE sUserID = 'u09'"));
    db().execute(QStringLiteral("DELETE FROM smUser WHERE sUserID = 'u09'"));
    const auto rolesLeft = qScopeGuard([this] {
        db().execute(QStringLiteral("DELETE FROM smRoleRight WHERE usmRoleGUID IN "
                                    "(SELECT uGUID FROM smRole WHERE sRoleID = 'audit2')"));
        db().execute(QStringLiteral("DELETE FROM smRole WHERE sRoleID = 'audit2'"));
    });
    {
        const std::unique_ptr<MainWindow> window =
            mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
        MenuEntry rightsEntry;
        for (const MenuEntry& entry : window->entries())
            if (entry.formClassName == u"TFrmsmRoleRight")
                rightsEntry = entry;
        QVERIFY(!rightsEntry.key.isEmpty());
        QPointer<QWidget> screen = window->openEntry(rightsEntry);
        QVERIFY2(screen, qPrintable(window->screens().error()));
        QCOMPARE(screen->metaObject()->className(), "qz::screens::rights::TFrmsmRoleRight");
        const auto call = [&screen](const char* handler) {
            QVERIFY(QMetaObject::invokeMethod(screen, handler, Q_ARG(QObject*, nullptr)));
        };

        whenDialogShows(QStringLiteral("FrmsmRoleAdd"), [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("edRoleID"))
                ->setText(QStringLiteral("audit2"));
            dialog.findChild<QLineEdit*>(QStringLiteral("edRoleName"))
                ->setText(QStringLiteral("日志审计"));
            dialog.accept();
        });
        call("btnAddRoleClick");
        call("btnFreshMenuClick");
        QTreeWidget* menu = treeOf(*screen, "tvMenu");
        QTreeWidget* roles = treeOf(*screen, "tvRole");
        QVERIFY(menu && roles);
        menu->expandAll();
        menu->setCurrentItem(nodeAt(*menu, QStringLiteral("系统管理/日志/系统登陆日志")));
        QVERIFY(menu->currentItem());
        dropOn(*roles, nodeAt(*roles, QStringLiteral("日志审计")));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smRoleRight R JOIN smRole G ON "
                                            "G.uGUID = R.usmRoleGUID WHERE G.sRoleID = 'audit2'"))
                     .toInt(),
                 3);

        screen->findChild<QWidget*>(QStringLiteral("pcMain"))->setProperty("TabIndex", 1);
        QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("btnAppend")), Qt::LeftButton);
        QLineEdit* code = lineEditOf(*screen, "edUserID");
        QLineEdit* name = lineEditOf(*screen, "edUserName");
        QVERIFY(code && name && code->isEnabled());
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("u09"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Auditor"));
        whenDialogShows(QStringLiteral("frmSetUserPassword"), [](QDialog& dialog) {
            for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
                edit->setText(QStringLiteral("pass09"));
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == u"确认(&S)")
                    button->click();
        });
        call("btnPasswordClick");
        QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("btnSave")), Qt::LeftButton);
        QCOMPARE(db().scalar(QStringLiteral("SELECT sUserName FROM smUser WHERE sUserID = 'u09'"))
                     .toString(),
                 QStringLiteral("Auditor"));
        call("btnFreshUserRoleClick");
        QTreeWidget* members = treeOf(*screen, "tvUserRole");
        dropOn(*members, nodeAt(*members, QStringLiteral("日志审计")));
        QVERIFY(nodeAt(*members, QStringLiteral("日志审计/Auditor")));
        screen->close();
    }
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("u09"), QStringLiteral("pass09"));
    QStringList shown;
    for (QTreeWidgetItemIterator it(window->menuTree()); *it; ++it)
        shown.append((*it)->text(0));
    QCOMPARE(shown, (QStringList{QStringLiteral("系统管理"), QStringLiteral("日志"),
                                 QStringLiteral("系统登陆日志")}));
}

// An administrator adds an entry for the rights screen under the log group, reads the screen's
// parameters from the module and sets "IsSystem" to True; the entry opens in system mode, which
// lists the built-in role that the ordinary rights screen hides, and is granted there to the
// auditors, one of whom then opens it from her menu.
void TestQzHost::newMenuEntryOpensWithItsParameter() {
    const QString rightsClass =
        db().scalar(QStringLiteral("SELECT uGUID FROM smFormClass WHERE sFormClassName = "
                                   "'TFrmsmRoleRight'"))
            .toString();
    // The class as registered before its parameters were read.
    db().execute(QStringLiteral("DELETE FROM smControlParameterValue WHERE "
                                "usmFormClassParameterGUID IN (SELECT uGUID FROM "
                                "smFormclassParameter WHERE usmFormClassGUID = :class)"),
                 {{QStringLiteral("class"), rightsClass}});
    db().execute(QStringLiteral("DELETE FROM smFormclassParameter WHERE usmFormClassGUID = :class"),
                 {{QStringLiteral("class"), rightsClass}});
    const QString caption = QStringLiteral("系统权限维护");
    const auto entryGone = qScopeGuard([this, &caption] {
        const QString entry =
            QStringLiteral("(SELECT uGUID FROM smControl WHERE sControlName = '%1')").arg(caption);
        for (const QString& table :
             {QStringLiteral("smRoleRight"), QStringLiteral("smControlParameterValue"),
              QStringLiteral("smControlProperty")})
            db().execute(
                QStringLiteral("DELETE FROM %1 WHERE usmControlGUID IN %2").arg(table, entry));
        db().execute(QStringLiteral("DELETE FROM smControl WHERE sControlName = :name"),
                     {{QStringLiteral("name"), caption}});
    });
    {
        const std::unique_ptr<MainWindow> window =
            mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
        QPointer<QWidget> menuScreen =
            window->openEntry(entryOf(*window, QStringLiteral("TFrmsmMenuManage")));
        QVERIFY2(menuScreen, qPrintable(window->screens().error()));
        click(*menuScreen, "btnRefresh");
        QTreeWidget* menu = treeOf(*menuScreen, "tvMenu");
        QVERIFY(menu);
        menu->setCurrentItem(nodeAt(*menu, QStringLiteral("系统管理/日志")));
        QVERIFY(menu->currentItem());
        click(*menuScreen, "btnAdd");
        QLineEdit* code = lineEditOf(*menuScreen, "edCode");
        QVERIFY(code);
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("SMSYS"));
        // Chinese comes through the input method, as a committed string.
        for (const char* name : {"edName", "edCaption"}) {
            QLineEdit* edit = lineEditOf(*menuScreen, name);
            QVERIFY(edit);
            edit->setFocus();
            QInputMethodEvent typed;
            typed.setCommitString(caption);
            QApplication::sendEvent(edit, &typed);
        }
        // The form class comes from the lookup: filtered by name, chosen with Enter.
        auto* formClass =
            menuScreen->findChild<QWidget*>(QStringLiteral("edFormClass"))->findChild<QComboBox*>();
        QVERIFY(formClass);
        formClass->showPopup();
        auto* filter = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(filter);
        QTest::keyClicks(filter, QStringLiteral("TFrmsmRoleRight"));
        QTest::keyClick(filter, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        click(*menuScreen, "btnSave");
        const QString entryKey =
            db().scalar(QStringLiteral("SELECT uGUID FROM smControl WHERE sControlName = :name "
                                       "AND usmFormClassGUID = :class"),
                        {{QStringLiteral("name"), caption}, {QStringLiteral("class"), rightsClass}})
                .toString();
        QVERIFY2(!entryKey.isEmpty(), "the entry was not saved with its form class");

        whenDialogShows(QStringLiteral("frmsmSelectParams"), [](QDialog& select) {
            auto* items = select.findChild<QListWidget*>();
            for (int row = 0; row < items->count(); ++row)
                items->item(row)->setCheckState(Qt::Checked);
            select.accept();
        });
        bool valueSet = false;
        whenFormShows(QStringLiteral("FrmsmParamEdit"), [&valueSet](QWidget& dialog) {
            click(dialog, "btnRead");
            auto* grid = dialog.findChild<QWidget*>(QStringLiteral("grdParameters"));
            auto* view = grid ? grid->findChild<QAbstractItemView*>() : nullptr;
            QVERIFY(view && view->model()->rowCount() == 1);
            click(dialog, "btnEdit");
            auto* value =
                dialog.findChild<QWidget*>(QStringLiteral("edValue"))->findChild<QComboBox*>();
            QVERIFY(value && value->isEnabled());
            value->showPopup();
            const QModelIndexList found = value->model()->match(
                value->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("True"));
            QCOMPARE(found.size(), 1);
            value->view()->setCurrentIndex(found.first());
            QTest::keyClick(value->view(), Qt::Key_Space);
            QTest::keyClick(value->view(), Qt::Key_Escape);
            click(dialog, "btnSave");
            valueSet = true;
        });
        click(*menuScreen, "btnParams");
        QVERIFY(valueSet);
        QCOMPARE(db().scalar(QStringLiteral("SELECT V.sParameterValue FROM "
                                            "smControlParameterValue V JOIN smFormclassParameter "
                                            "P ON P.uGUID = V.usmFormClassParameterGUID WHERE "
                                            "V.usmControlGUID = :entry AND P.sParameterName = "
                                            "'IsSystem'"),
                             {{QStringLiteral("entry"), entryKey}})
                     .toString(),
                 QStringLiteral("True"));
        menuScreen->close();

        // The ordinary rights screen hides the built-in role.
        QPointer<QWidget> rights =
            window->openEntry(entryOf(*window, QStringLiteral("TFrmsmRoleRight")));
        QVERIFY2(rights, qPrintable(window->screens().error()));
        QVERIFY(!rights->property("IsSystem").toBool());
        QVERIFY(QMetaObject::invokeMethod(rights, "btnFreshRoleClick", Q_ARG(QObject*, nullptr)));
        QVERIFY(treeOf(*rights, "tvRole"));
        QVERIFY(nodeAt(*treeOf(*rights, "tvRole"), QStringLiteral("审计员")));
        QVERIFY(!nodeAt(*treeOf(*rights, "tvRole"), QStringLiteral("系统内置权限组")));
        rights->close();
    }
    const auto openGranted = [&caption](MainWindow& window) -> QPointer<QWidget> {
        for (const MenuEntry& entry : window.entries())
            if (entry.caption == caption)
                return window.openEntry(entry);
        return nullptr;
    };
    {
        // The administrator, a super user, finds the new entry in the menu at the next login;
        // it opens in system mode, where the entry is granted to the auditors.
        const std::unique_ptr<MainWindow> window =
            mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
        QPointer<QWidget> rights = openGranted(*window);
        QVERIFY2(rights, qPrintable(window->screens().error()));
        QVERIFY(rights->property("IsSystem").toBool());
        QVERIFY(QMetaObject::invokeMethod(rights, "btnFreshRoleClick", Q_ARG(QObject*, nullptr)));
        QVERIFY(QMetaObject::invokeMethod(rights, "btnFreshMenuClick", Q_ARG(QObject*, nullptr)));
        QTreeWidget* rightsMenu = treeOf(*rights, "tvMenu");
        QTreeWidget* roles = treeOf(*rights, "tvRole");
        QVERIFY(rightsMenu && roles);
        QVERIFY(nodeAt(*roles, QStringLiteral("系统内置权限组")));
        rightsMenu->expandAll();
        rightsMenu->setCurrentItem(nodeAt(*rightsMenu, QStringLiteral("系统管理/日志/") + caption));
        QVERIFY(rightsMenu->currentItem());
        dropOn(*roles, nodeAt(*roles, QStringLiteral("审计员")));
        rights->close();
    }
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("lina"), QStringLiteral("lina123"));
    QPointer<QWidget> systemRights = openGranted(*window);
    QVERIFY2(systemRights, "the auditor's menu lacks the new entry");
    QVERIFY(systemRights->property("IsSystem").toBool());
    QVERIFY(QMetaObject::invokeMethod(systemRights, "btnFreshRoleClick", Q_ARG(QObject*, nullptr)));
    QTreeWidget* roles = treeOf(*systemRights, "tvRole");
    QVERIFY(roles && nodeAt(*roles, QStringLiteral("系统内置权限组")));
    systemRights->close();
}

// The administrator subscribes a user by dropping a message item on his row, saves, and asks
// the host to update the message service; then sends a short message through the SMS screen
// to a test SMSC named by the system parameters.
void TestQzHost::messageScreensFromTheMenu() {
    TestSmsc smsc;
    const QList<QPair<QString, QString>> gateway{
        {QStringLiteral("smSMSHost"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("smSMSPort"), QString::number(smsc.port())},
        {QStringLiteral("smSMSUser"), QStringLiteral("qzsm")},
        {QStringLiteral("smSMSPass"), QStringLiteral("smsdemo1")}};
    for (const auto& [code, value] : gateway) {
        db().execute(QStringLiteral("DELETE FROM smParameter WHERE sParameterNo = :c"),
                     {{QStringLiteral("c"), code}});
        db().execute(QStringLiteral("INSERT INTO smParameter (sParameterNo, sParameterValue) "
                                    "VALUES (:c, :v)"),
                     {{QStringLiteral("c"), code}, {QStringLiteral("v"), value}});
    }
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QPointer<QWidget> relations =
        window->openEntry(entryOf(*window, QStringLiteral("TfrmMsgUserRelation")));
    QVERIFY2(relations, qPrintable(window->screens().error()));
    QTreeWidget* tree = treeOf(*relations, "tvGroup");
    QVERIFY(tree);
    tree->setCurrentItem(nodeAt(*tree, QStringLiteral("日志提醒/近期登录统计")));
    QVERIFY(tree->currentItem());
    auto* users =
        relations->findChild<QWidget*>(QStringLiteral("grdUser"))->findChild<QAbstractItemView*>();
    const QModelIndexList liuyang = users->model()->match(
        users->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("liuyang"));
    QCOMPARE(liuyang.size(), 1);
    QMimeData carried;
    const QPoint at = users->visualRect(liuyang.first()).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(users->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &carried, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(users->viewport(), &drop);
    click(*relations, "btnSave");
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smMsgUserRelation R JOIN smUser U "
                                        "ON U.uGUID = R.usmUserGUID JOIN smMsgItems I ON I.uGUID "
                                        "= R.usmMsgItemsGUID WHERE U.sUserID = 'liuyang' AND "
                                        "I.sTitle = '近期登录统计' AND R.sSendType = 'SYS' AND "
                                        "R.sShowType = 'Work'"))
                 .toInt(),
             1);
    QSignalSpy requests(window.get(), &MainWindow::messageServiceUpdateRequested);
    click(*relations, "btnUpdateServer");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(window->statusMessage(), QStringLiteral("“消息订阅”请求更新消息服务的服务端配置。"));
    relations->close();

    bool sent = false;
    whenFormShows(QStringLiteral("frmSmsSend"), [&sent](QWidget& form) {
        QTreeWidget* numbers = treeOf(form, "gwxTreeList1");
        QVERIFY(numbers && numbers->topLevelItemCount() == 1);
        numbers->editItem(numbers->topLevelItem(0), 0);
        QLineEdit* number = nullptr;
        QTRY_VERIFY((number = numbers->viewport()->findChild<QLineEdit*>()) != nullptr);
        QTest::keyClicks(number, QStringLiteral(" 13900000001"));
        QTest::keyClick(number, Qt::Key_Return);
        QTRY_COMPARE(numbers->topLevelItem(0)->text(0), QStringLiteral(" 13900000001"));
        auto* content =
            form.findChild<QWidget*>(QStringLiteral("moContent"))->findChild<QPlainTextEdit*>();
        QVERIFY(content);
        content->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("今晚维护"));
        QApplication::sendEvent(content, &typed);
        click(form, "btnSend");
        QCOMPARE(numbers->topLevelItem(0)->text(1), QStringLiteral("发送成功"));
        sent = true;
    });
    window->openEntry(entryOf(*window, QStringLiteral("TfrmSmsSend")));
    QVERIFY(sent);
    QCOMPARE(smsc.messages().size(), 1);
    QCOMPARE(smsc.messages().first().destination, QStringLiteral("13900000001"));
    QCOMPARE(smsc.messages().first().text, QStringLiteral("今晚维护"));
    QCOMPARE(smsc.binds().first().password, QStringLiteral("smsdemo1"));
}

// Every screen of the module that the menu offers opens without an error or a message box, and
// closes again.
void TestQzHost::everyMenuEntryOpens() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QStringList opened;
    for (const MenuEntry& entry : window->entries()) {
        if (entry.formClassName.isEmpty() || entry.formClassName == u"TQzHostTestScreen")
            continue;
        test::BoxRecorder boxes(QMessageBox::Ok);
        if (entry.showModel == 1)
            closeNextModal();
        QPointer<QWidget> screen = window->openEntry(entry);
        QVERIFY2(window->screens().error().isEmpty(),
                 qPrintable(entry.formClassName + u": " + window->screens().error()));
        QVERIFY2(boxes.shown().isEmpty(),
                 qPrintable(entry.formClassName + u": " + boxes.shown().join(u" | ")));
        if (entry.showModel != 1) {
            QVERIFY2(screen && screen->isVisible(), qPrintable(entry.formClassName));
            screen->close();
        }
        opened << entry.formClassName;
    }
    for (const char* name :
         {"TFrmsmRoleRight", "TFrmsmMenuManage", "TFrmsmFormClass", "TFrmsmFileManage",
          "TfrmsmMsgSet", "TfrmMsgUserRelation", "TfrmSmsSend", "TfrmLoginLog", "TfrmUseLog",
          "TfrmsmLogKeyDataUpdate", "TfrmLocalCompany", "TfrmsmLinkAddress"})
        QVERIFY2(opened.contains(QString::fromLatin1(name)), name);
}

void TestQzHost::openingInEachDisplayMode_data() {
    QTest::addColumn<int>("showModel");
    QTest::newRow("MDI child") << 0;
    QTest::newRow("modal") << 1;
    QTest::newRow("modeless") << 2;
}

void TestQzHost::openingInEachDisplayMode() {
    QFETCH(int, showModel);
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    const MenuEntry entry = testEntry(*window, showModel);
    QVERIFY(!entry.key.isEmpty());
    const int before = menuUseRows(entry.key, true);
    if (showModel == 1)
        closeNextModal();
    QPointer<QWidget> screen = window->openEntry(entry);
    QVERIFY2(window->screens().error().isEmpty(), qPrintable(window->screens().error()));
    if (showModel == 1) {
        QVERIFY(!screen);
        QCOMPARE(menuUseRows(entry.key, true), before + 1);
        return;
    }
    QVERIFY(screen);
    QVERIFY(screen->property("Started").toBool());
    QCOMPARE(window->statusMessage(), QStringLiteral("已打开：测试窗口"));
    QCOMPARE(menuUseRows(entry.key, false) - menuUseRows(entry.key, true), 1);
    const QList<QMdiSubWindow*> children = window->mdiArea()->subWindowList();
    if (showModel == 0) {
        QCOMPARE(children.size(), 1);
        QCOMPARE(children.first()->widget(), screen.data());
        QVERIFY(children.first()->isVisible());
        QVERIFY(screen->isVisible());
    } else {
        QVERIFY(children.isEmpty());
        QVERIFY(screen->isWindow());
        QVERIFY(screen->isVisible());
        // Over the middle of the main window (give or take the rounding of odd sizes), clear of
        // its menu bar.
        const QPoint offset = screen->frameGeometry().center() - window->frameGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }
    delete screen.data();
    QCOMPARE(menuUseRows(entry.key, true), before + 1);
    QCOMPARE(menuUseRows(entry.key, false), menuUseRows(entry.key, true));
}

void TestQzHost::closingAModelessScreenEndsItsLogRow_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("ends");
    QTest::newRow("closed, the form only hides") << 0 << true;
    QTest::newRow("hidden by the program") << 1 << true;
    QTest::newRow("minimised") << 2 << false;
}

void TestQzHost::closingAModelessScreenEndsItsLogRow() {
    QFETCH(int, how);
    QFETCH(bool, ends);
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    const MenuEntry entry = testEntry(*window, 2);
    const int before = menuUseRows(entry.key, true);
    QPointer<QWidget> screen = window->openEntry(entry);
    QVERIFY(screen);
    if (how == 0)
        QVERIFY(screen->close());
    else if (how == 1)
        screen->hide();
    else
        screen->showMinimized();
    QVERIFY(screen); // the test screen is not freed by closing
    QCOMPARE(menuUseRows(entry.key, true), before + (ends ? 1 : 0));
    QCOMPARE(window->screens().openScreens().contains(screen.data()), !ends);
    delete screen.data();
    QCOMPARE(menuUseRows(entry.key, true), before + 1);
    QCOMPARE(menuUseRows(entry.key, false), menuUseRows(entry.key, true));
}

// Closing a screen while its log row cannot be written (the database went away) must not end the
// host: the failure goes to the host's log.
void TestQzHost::closingAScreenSurvivesALostLogTable() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QPointer<QWidget> screen = window->openEntry(testEntry(*window, 2));
    QVERIFY(screen);
    db().execute(QStringLiteral("ALTER TABLE smLogMenuUse RENAME TO smLogMenuUseAway"));
    delete screen.data();
    db().execute(QStringLiteral("ALTER TABLE smLogMenuUseAway RENAME TO smLogMenuUse"));
    QFile log(HostLog::defaultPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("smLogMenuUse"));
}

void TestQzHost::parametersReachPublishedProperties() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QWidget* screen = window->openEntry(testEntry(*window, 0));
    QVERIFY(screen);
    QCOMPARE(screen->property("Greeting").toString(), QStringLiteral("Hello World"));
    QCOMPARE(screen->property("Level").toInt(), 7);
    QCOMPARE(screen->property("IsSystem").toBool(), true);
}

void TestQzHost::unknownClassIsReportedAndNotLogged() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    MenuEntry entry = testEntry(*window, 0);
    entry.formClassName = QStringLiteral("TNoSuchForm");
    entry.caption = QStringLiteral("不存在的窗口");
    const int before = menuUseRows(entry.key, false);
    const test::BoxRecorder boxes;
    QVERIFY(!window->openEntry(entry));
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(boxes.shown().constFirst().contains(QStringLiteral("TNoSuchForm")));
    QVERIFY(boxes.shown().constFirst().contains(QStringLiteral("不存在的窗口")));
    QCOMPARE(menuUseRows(entry.key, false), before);
}

void TestQzHost::languageSwitchReachesOpenScreens() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QWidget* child = window->openEntry(testEntry(*window, 0));
    QWidget* own = window->openEntry(testEntry(*window, 2));
    QVERIFY(child && own);
    QCOMPARE(child->windowTitle(), QStringLiteral("测试窗口"));
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("企业信息系统")));
    QVERIFY(window->switchLanguage(QStringLiteral("en")));
    QCOMPARE(m_settings.language(), QStringLiteral("en"));
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("Enterprise Information System")));
    for (QWidget* screen : {child, own}) {
        QCOMPARE(screen->windowTitle(), QStringLiteral("Test screen"));
        QCOMPARE(screen->property("DictionaryApplied").toInt(), 2);
    }
    QVERIFY(!window->switchLanguage(QStringLiteral("xx")));
    QCOMPARE(m_texts.language(), QStringLiteral("en"));
    QVERIFY(window->switchLanguage(QStringLiteral("zh_CN")));
    QCOMPARE(child->windowTitle(), QStringLiteral("测试窗口"));
}

void TestQzHost::designerIsForAdministratorsOnly() {
    std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QVERIFY(window->offersDesigner());
    QVERIFY(!window->openDesigner()); // no screen open
    QWidget* screen = window->openEntry(testEntry(*window, 0));
    QVERIFY(window->openDesigner());
    QCOMPARE(screen->property("DesignerRequests").toInt(), 1);
    window.reset();
    window = mainWindow(QStringLiteral("lina"), QStringLiteral("lina123"));
    QVERIFY(!window->offersDesigner());
    QVERIFY(!window->openDesigner());
}

void TestQzHost::hotKeyReachesTheActiveScreen() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QCOMPARE(window->control().HotKeyIDs(), (std::array<int, 4>{0x78, 0x7B, 0x7A, 0x79}));
    QWidget* screen = window->openEntry(testEntry(*window, 0));
    QVERIFY(window->pressHotKey(1));
    QCOMPARE(screen->property("LastHotKey").toInt(), 0x7B);
    QVERIFY(!window->pressHotKey(4));
}

void TestQzHost::failingHotKeyIsReported() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QWidget* screen = window->openEntry(testEntry(*window, 0));
    QVERIFY(screen);
    screen->setProperty("FailHotKey", true);
    QVERIFY(!window->pressHotKey(1));
    QCOMPARE(window->statusMessage(), QStringLiteral("hot key failed"));
}

void TestQzHost::screenThatStaysOpenKeepsTheHost_data() {
    QTest::addColumn<int>("showModel");
    QTest::newRow("MDI child") << 0;
    QTest::newRow("modeless") << 2;
}

void TestQzHost::screenThatStaysOpenKeepsTheHost() {
    QFETCH(int, showModel);
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QPointer<QWidget> screen = window->openEntry(testEntry(*window, showModel));
    QVERIFY(screen);
    screen->setProperty("RefuseClose", true);

    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QVERIFY(screen && screen->isVisible());
    QCOMPARE(window->screens().openScreens(), QList<QWidget*>{screen.data()});

    screen->setProperty("RefuseClose", false);
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(!screen || !screen->isVisible());
}

void TestQzHost::downloadShowsABusyCursor() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    window->control().OnHostMessage(messages::QZM_FILEDOWNLOAD, 0x000A000C, 0x00970001);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    window->control().OnHostMessage(messages::QZM_FILEDOWNLOAD, -1, -1);
    QVERIFY(!QApplication::overrideCursor());
}

void TestQzHost::readParameterAsksTheModule() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QString value = QStringLiteral("stale");
    QVERIFY(window->control().OnReadParameter(TestClass, value));
    QCOMPARE(value, QStringLiteral("Greeting,Level,\"IsSystem=True,False\",\"Started=True,False\","
                                   "DictionaryApplied,DesignerRequests,LastHotKey,"
                                   "\"RefuseClose=True,False\",\"FailHotKey=True,False\""));
    value = QStringLiteral("kept");
    QVERIFY(!window->control().OnReadParameter(QStringLiteral("TNoSuchForm"), value));
    QCOMPARE(value, QStringLiteral("kept"));
    // Screens ask by the form class's key.
    const QString classKey =
        db().scalar(QStringLiteral("SELECT uGUID FROM smFormClass WHERE sFormClassName = :name"),
                    {{QStringLiteral("name"), TestClass}})
            .toString();
    QString byKey;
    QVERIFY(window->control().OnReadParameter(classKey, byKey));
    QVERIFY(byKey.startsWith(QStringLiteral("Greeting,Level,")));
    QVERIFY(!window->control().OnReadParameter(db::EmptyKey, byKey));
}

void TestQzHost::connectionIsSavedWithoutItsPassword_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("holdsPassword");
    QTest::newRow("PostgreSQL URL") << "postgresql://qz:Secret99@db.example/qzsm"
                                    << "postgresql://qz@db.example/qzsm" << true;
    QTest::newRow("PostgreSQL, password as an option")
        << "postgres://qz@db.example:5433/qzsm?password=Secret99&sslmode=require"
        << "postgres://qz@db.example:5433/qzsm?sslmode=require" << true;
    QTest::newRow("PostgreSQL, @ and : written in the password")
        << "postgresql://qz:Se%40cr%3Aet99@db.example/qzsm"
        << "postgresql://qz@db.example/qzsm" << true;
    QTest::newRow("PostgreSQL without password") << "postgresql://qz@db.example/qzsm"
                                                 << "postgresql://qz@db.example/qzsm" << false;
    QTest::newRow("ODBC") << "odbc:DRIVER={FreeTDS};SERVER=h;UID=sa;PWD={Secret99;};DATABASE=q"
                          << "odbc:DRIVER={FreeTDS};SERVER=h;UID=sa;DATABASE=q" << true;
    QTest::newRow("ODBC data source") << "odbc:DSN=qzsm"
                                      << "odbc:DSN=qzsm" << false;
    QTest::newRow("SQLite") << "sqlite:/srv/qzsm/qzsm.db"
                            << "sqlite:/srv/qzsm/qzsm.db" << false;
}

// The settings file holds no password, and it and its folder are the user's only.
void TestQzHost::connectionIsSavedWithoutItsPassword() {
    QFETCH(QString, text);
    QFETCH(QString, saved);
    QFETCH(bool, holdsPassword);
    QCOMPARE(db::holdsPassword(text), holdsPassword);
    m_settings.setConnection(text);
    QCOMPARE(m_settings.connection(), saved);
    QCOMPARE(db::defaultConnectionText(), saved);
    QFile file(db::settingsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("Secret99"));
    QCOMPARE(unixMode(file.fileName()), 0600);
    QCOMPARE(unixMode(QFileInfo(file).path()), 0700);
    m_settings.setConnection({});
    QVERIFY(m_settings.connection().isEmpty());
    QCOMPARE(db::defaultConnectionText(), db::embeddedConnectionText());
}

// A connection that an earlier version saved scrambled, password and all, is kept without it.
void TestQzHost::scrambledConnectionLosesItsPassword() {
    {
        QSettings stored(QStringLiteral("qzsm"), QStringLiteral("qzsm"));
        stored.setValue(QStringLiteral("database/connection"),
                        common::ScrambleText(QStringLiteral("postgresql://qz:Secret99@db/qzsm"),
                                             common::defaultScrambleKey(), true));
    }
    QCOMPARE(m_settings.connection(), QStringLiteral("postgresql://qz@db/qzsm"));
    QSettings stored(QStringLiteral("qzsm"), QStringLiteral("qzsm"));
    QVERIFY(!stored.contains(QStringLiteral("database/connection")));
    m_settings.setConnection({});
}

void TestQzHost::dictionaryLookup_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    const QStringList lines{QStringLiteral("zeta=最后"), QStringLiteral("Alpha=甲"),
                            QStringLiteral("alpha.b=乙=丙"), QStringLiteral("ALPHA=甲二")};
    QTest::newRow("key in any case") << lines << "aLpHa"
                                     << "甲二";
    QTest::newRow("text after the first =") << lines << "ALPHA.B"
                                            << "乙=丙";
    QTest::newRow("last line") << lines << "Zeta"
                               << "最后";
    QTest::newRow("missing key") << lines << "beta" << QString();
    QTest::newRow("empty dictionary") << QStringList{} << "alpha" << QString();
}

void TestQzHost::dictionaryLookup() {
    QFETCH(QStringList, lines);
    QFETCH(QString, key);
    QFETCH(QString, text);
    const QStringList dictionary = dictionaryLines(lines);
    for (const QString& line : dictionary)
        QCOMPARE(line.left(line.indexOf(u'=')), line.left(line.indexOf(u'=')).toUpper());
    QCOMPARE(lookUpDictionary(dictionary, key), text);
}

void TestQzHost::resourcesFolderAddsToTheBuiltInTexts() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    const QStringList messages = window->control().MessageTexts();
    QVERIFY(messages.contains(QStringLiteral("SaveSuccess=已保存。")));
    QVERIFY(!messages.contains(QStringLiteral("SAVESUCCESS=保存成功！")));
    QVERIFY(messages.contains(QStringLiteral("NewKey=新的提示")));
    QVERIFY(messages.contains(QStringLiteral("DELETECONFIRM=确定要删除当前记录吗？")));
    QCOMPARE(window->control().StyleXML().toElement().tagName(), QStringLiteral("Styles"));
    QVERIFY(!window->control().LookupXML().firstChildElement().isNull());
    QCOMPARE(window->control().ButtonGlyphs().size(), bitCustom - bitAppend);
    QVERIFY(window->control().Connection() == &db());
    QCOMPARE(window->control().CurrentUser()->userId, QStringLiteral("admin"));
}

void TestQzHost::lookupDefinitionsFitTheTables_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("countQuery");
    QTest::newRow("menu entries")
        << "smControl"
        << "smControl"
        << "SELECT COUNT(*) FROM smControl WHERE sControlType = 'MainMenu'";
    QTest::newRow("users, name in other case") << "SMUSER"
                                               << "smUser"
                                               << "SELECT COUNT(*) FROM smUser";
    QTest::newRow("message items") << "smmsgitems"
                                   << "smMsgItems"
                                   << "SELECT COUNT(*) FROM smMsgItems";
}

// Every column that a definition names must come out of its queries, on each backend.
void TestQzHost::lookupDefinitionsFitTheTables() {
    QFETCH(QString, name);
    QFETCH(QString, canonical);
    QFETCH(QString, countQuery);
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    const QDomElement definition =
        host::lookupDefinition(window->control().LookupXML().toElement(), name);
    QVERIFY(!definition.isNull());
    QCOMPARE(definition.attribute(QStringLiteral("Value")), canonical);
    const QString key = settingLines(definition, QStringLiteral("EditReturnField")).value(0);
    const QStringList shown = settingLines(definition, QStringLiteral("DisplayReturnFields"));
    QVERIFY(!key.isEmpty() && !shown.isEmpty());
    QVERIFY(settingLines(definition, QStringLiteral("DisplayFields")).size() <= shown.size());
    static const QRegularExpression placeholder(QStringLiteral("<(\\w+)>"));
    for (const auto& match : placeholder.globalMatch(
             settingLines(definition, QStringLiteral("DisplayFormat")).join(u' ')))
        QVERIFY2(shown.contains(match.captured(1)), qPrintable(match.captured(1)));
    const QDomElement filter = definition.firstChildElement(QStringLiteral("pnlFilter"));
    const QStringList columns =
        QStringList{key} + shown +
        childSettings(definition.firstChildElement(QStringLiteral("Grid")), {},
                      QStringLiteral("FieldName")) +
        childSettings(filter, QStringLiteral("TgwxFilterEdit"), QStringLiteral("FilterField"));
    QStringList queries = settingLines(definition, QStringLiteral("SQL"));
    queries += childSettings(definition.firstChildElement(QStringLiteral("SQLList")), {},
                             QStringLiteral("Value"));
    for (const QString& sql : std::as_const(queries)) {
        db::Result rows = db().query(sql);
        for (const QString& column : columns)
            QVERIFY2(rows.indexOf(column) >= 0, qPrintable(column + QStringLiteral(" in ") + sql));
        QSet<QString> keys;
        while (rows.next())
            keys.insert(rows.value(key).toString());
        QVERIFY(!keys.isEmpty());
        if (sql == queries.first())
            QCOMPARE(keys.size(), db().scalar(countQuery).toInt());
    }
    QCOMPARE(
        childSettings(filter, QStringLiteral("TgwxFilterButton"), QStringLiteral("ButtonType")),
        (QStringList{"btFind", "btRefresh", "btClear"}));
    QCOMPARE(childSettings(definition.firstChildElement(QStringLiteral("pnlEdit")),
                           QStringLiteral("TgwxFilterButton"), QStringLiteral("ButtonType")),
             (QStringList{"btSave", "btSetNull", "btCancel"}));
}

void TestQzHost::resourcesFolderReplacesLookupDefinitions() {
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("zh_CN"));
    writeFile(folder.filePath(QStringLiteral("Lookup.xml")),
              QStringLiteral("<LookupList><Lookup Value=\"SMUSER\"><SQL Value=\"SELECT uGUID, "
                             "sUserID FROM smUser\"/></Lookup><Lookup Value=\"smRole\"/>"
                             "</LookupList>"));
    HostResources resources;
    QVERIFY(resources.load(QStringLiteral("zh_CN"), folder.path()));
    const QDomElement definitions = resources.lookupXml();
    QStringList names;
    for (QDomElement child = definitions.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        names.append(child.attribute(QStringLiteral("Value")).toLower());
    names.sort();
    QCOMPARE(names, (QStringList{"hremployee", "smcontrol", "smfilemanage", "smformclass",
                                 "smmsgitems", "smrole", "smuser"}));
    QCOMPARE(settingLines(host::lookupDefinition(definitions, QStringLiteral("smUser")),
                          QStringLiteral("SQL")),
             QStringList{QStringLiteral("SELECT uGUID, sUserID FROM smUser")});
    QVERIFY(host::lookupDefinition(definitions, QStringLiteral("smNothing")).isNull());
}

void TestQzHost::buttonGlyphs_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("fromTheme");
    QTest::newRow("installed theme") << "Adwaita" << true;
    QTest::newRow("missing theme") << "NoSuchTheme" << false;
}

// One picture per command image type; without the theme every picture is drawn.
void TestQzHost::buttonGlyphs() {
    QFETCH(QString, theme);
    QFETCH(bool, fromTheme);
    if (fromTheme)
        QVERIFY2(!ButtonGlyphs::themeFolder(theme).isEmpty(), "scripts/setup installs the theme");
    const QList<QPair<int, QPixmap>> glyphs = ButtonGlyphs::load(theme);
    QCOMPARE(glyphs.size(), bitCustom - bitAppend);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const auto& [imageType, picture] = glyphs[i];
        QCOMPARE(imageType, int(bitAppend + i));
        QCOMPARE(picture.size(), QSize(ButtonGlyphs::GlyphSize, ButtonGlyphs::GlyphSize));
        QVERIFY2(visiblePixels(picture) > 10, qPrintable(QString::number(imageType)));
        const bool drawn = argb(picture) == argb(ButtonGlyphs::drawn(imageType));
        QVERIFY2(drawn != fromTheme, qPrintable(ButtonGlyphs::iconNames(imageType).join(u',')));
    }
}

void TestQzHost::drawnGlyphsDifferByImageType() {
    QVERIFY(ButtonGlyphs::drawn(bitDefault).isNull());
    QVERIFY(ButtonGlyphs::drawn(bitCustom).isNull());
    QList<QImage> pictures;
    for (int imageType = bitAppend; imageType < bitCustom; ++imageType) {
        const QImage picture = argb(ButtonGlyphs::drawn(imageType));
        QVERIFY2(!pictures.contains(picture), qPrintable(QString::number(imageType)));
        pictures.append(picture);
    }
}

void TestQzHost::lookupTextAnswersFromTheLanguageFiles() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QString text = QStringLiteral("stale");
    window->control().OnLookupText(QStringLiteral("testscreen.caption"), text);
    QCOMPARE(text, QStringLiteral("测试窗口"));
    window->control().OnLookupText(QStringLiteral("TestScreen.NoSuchKey"), text);
    QVERIFY(text.isEmpty());
    QVERIFY(window->switchLanguage(QStringLiteral("en")));
    window->control().OnLookupText(QStringLiteral("TestScreen.Caption"), text);
    QCOMPARE(text, QStringLiteral("Test screen"));
    QVERIFY(window->switchLanguage(QStringLiteral("zh_CN")));
}

// The module opens the user's file into the document the host keeps for the user, creates it on
// first use and finds what was saved in it at the next login.
void TestQzHost::userSettingsFileIsKeptPerUser() {
    using runtime::TgwxXMLConfigManage;
    namespace paths = runtime::ConfigurationPaths;
    QTemporaryDir program;
    paths::setProgramFolder(program.path());
    const auto restore = qScopeGuard([] { paths::setProgramFolder({}); });
    {
        const std::unique_ptr<MainWindow> window =
            mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
        host::CurrentUser* user = window->control().CurrentUser();
        QCOMPARE(user->userId, QStringLiteral("admin"));
        QVERIFY(user->document);
        QVERIFY(user->document->documentElement().isNull());
        QDomElement root = TgwxXMLConfigManage::GetUserConfigRoot(*user);
        QCOMPARE(root.tagName(), QStringLiteral("Root"));
        QVERIFY(QFile::exists(paths::userFilePath(QStringLiteral("admin"))));
        QCOMPARE(window->control().CurrentUser()->root, root);
        root.appendChild(user->document->createElement(QStringLiteral("FormSet")));
        runtime::XmlFile::save(*user->document, paths::userFilePath(QStringLiteral("admin")));
    }
    for (const auto& [userId, password, saved] :
         {std::tuple{QStringLiteral("admin"), QStringLiteral("admin123"), true},
          std::tuple{QStringLiteral("lina"), QStringLiteral("lina123"), false}}) {
        const std::unique_ptr<MainWindow> window = mainWindow(userId, password);
        const QDomElement root =
            TgwxXMLConfigManage::GetUserConfigRoot(*window->control().CurrentUser());
        QCOMPARE(!root.firstChildElement(QStringLiteral("FormSet")).isNull(), saved);
        QVERIFY(QFile::exists(paths::userFilePath(userId)));
    }
}

// A screen's data center reaches the host's main window, and only it, with message 20028.
void TestQzHost::hostMainFormMessage() {
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QWidget* screen = window->openEntry(testEntry(*window, 2));
    QVERIFY(screen);
    QSignalSpy received(window.get(), &MainWindow::hostMainFormMessage);
    qintptr result = 0;
    QVERIFY(QMetaObject::invokeMethod(screen, "BroadcastToHostMainForm", Qt::DirectConnection,
                                      Q_RETURN_ARG(qintptr, result), Q_ARG(qintptr, 7),
                                      Q_ARG(qintptr, 11)));
    QCOMPARE(result, qintptr(1));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().at(0).value<qintptr>(), qintptr(7));
    QCOMPARE(received.first().at(1).value<qintptr>(), qintptr(11));
    QFile log(window->hostLog().path());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString last = QString::fromUtf8(log.readAll()).trimmed().split(u'\n').last();
    QVERIFY2(last.contains(u"host main form message 20028"), qPrintable(last));
}

void TestQzHost::messageServiceNotification_data() {
    QTest::addColumn<bool>("toMainWindow");
    QTest::addColumn<int>("dataWord");
    QTest::newRow("through the host object") << false << int(host::MessageServiceUpdate);
    QTest::newRow("to the main window") << true << int(host::MessageServiceUpdate);
    QTest::newRow("other copied data") << true << 4711;
}

void TestQzHost::messageServiceNotification() {
    QFETCH(bool, toMainWindow);
    QFETCH(int, dataWord);
    const std::unique_ptr<MainWindow> window =
        mainWindow(QStringLiteral("admin"), QStringLiteral("admin123"));
    QWidget* screen = window->openEntry(testEntry(*window, 2));
    QVERIFY(screen);
    const QString before = window->statusMessage();
    QSignalSpy requests(window.get(), &MainWindow::messageServiceUpdateRequested);
    const host::CopyDataBlock block{quintptr(dataWord), quint32(dataWord), nullptr};
    const auto sender = reinterpret_cast<qintptr>(screen);
    const auto data = reinterpret_cast<qintptr>(&block);
    const bool handled =
        toMainWindow
            ? host::sendHostMessage(window.get(), host::WM_COPYDATA_MESSAGE, sender, data)
            : (window->control().OnHostMessage(host::WM_COPYDATA_MESSAGE, sender, data), true);
    if (dataWord != int(host::MessageServiceUpdate)) {
        QVERIFY(!handled);
        QCOMPARE(requests.size(), 0);
        QCOMPARE(window->statusMessage(), before);
        return;
    }
    QVERIFY(handled);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().first().value<QWidget*>(), screen);
    QCOMPARE(window->statusMessage(), QStringLiteral("“测试窗口”请求更新消息服务的服务端配置。"));
    QFile log(window->hostLog().path());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString last = QString::fromUtf8(log.readAll()).trimmed().split(u'\n').last();
    for (const QString& piece : {QStringLiteral("message service"),
                                 QStringLiteral("TQzHostTestScreen"), QStringLiteral("admin")})
        QVERIFY2(last.contains(piece), qPrintable(last));
}

QProcess* TestQzHost::startHost(const QStringList& arguments, const QString& password,
                                bool onFixture) {
    auto* process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QZSM_PASSWORD"), password);
    process->setProcessEnvironment(environment);
    QStringList fixed{QStringLiteral("--module"), QStringLiteral(QZHOST_TEST_MODULE)};
    if (onFixture)
        fixed << QStringLiteral("--db")
              << m_fixture.connectionText(DatabaseFixture::currentBackend());
    process->start(QStringLiteral(QZHOST_PROGRAM), fixed + arguments);
    return process;
}

QProcess* TestQzHost::runHost(const QStringList& arguments, const QString& password) {
    QProcess* process = startHost(arguments, password);
    // A host that does not end by itself is the fault; it goes so that the test can say so.
    if (!process->waitForFinished(60000))
        process->kill();
    process->waitForFinished();
    return process;
}

void TestQzHost::screenshotShowsChineseText() {
    QVERIFY2(!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty(),
             "no font for Chinese is installed");
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("shot.png"));
    QProcess* host = runHost({QStringLiteral("--user"), QStringLiteral("admin"),
                              QStringLiteral("--open"), TestClass, QStringLiteral("--params"),
                              QStringLiteral("Level=3"), QStringLiteral("--screenshot"), file},
                             QStringLiteral("admin123"));
    QVERIFY2(host->exitCode() == 0, host->readAllStandardError().constData());
    const QImage picture(file, "PNG");
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), QSize(1024, 720));
    // The menu tree at the left holds the Chinese captions: dark text on a light ground.
    int dark = 0;
    for (int y = 30; y < 300; ++y) {
        for (int x = 0; x < 250; ++x)
            dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    }
    QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
}

void TestQzHost::wrongPasswordOpensNothing() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("shot.png"));
    const int logins = db().scalar(QStringLiteral("SELECT COUNT(*) FROM smLogLogin")).toInt();
    QProcess* host =
        runHost({QStringLiteral("--user"), QStringLiteral("admin"), QStringLiteral("--open"),
                 TestClass, QStringLiteral("--screenshot"), file},
                QStringLiteral("wrong"));
    QCOMPARE(host->exitCode(), 1);
    QVERIFY(QString::fromUtf8(host->readAllStandardError())
                .contains(QStringLiteral("用户名或密码错误")));
    QVERIFY(!QFile::exists(file));
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM smLogLogin")).toInt(), logins);
}

void TestQzHost::helpListsTheOptions() {
    QProcess* host = runHost({QStringLiteral("--help")}, {});
    QCOMPARE(host->exitCode(), 0);
    const QString text = QString::fromUtf8(host->readAllStandardOutput());
    for (const char* option : {"--db", "--user", "--open", "--mode", "--params", "--screenshot"})
        QVERIFY2(text.contains(QLatin1String(option)), option);
}

// The window icon, the same pictures that the installation gives the desktop's menu.
void TestQzHost::applicationIconIsBuiltIn() {
    const QIcon icon = HostResources::applicationIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(48, 48), QSize(256, 256)}));
    QVERIFY(!HostResources::languages().contains(QStringLiteral("icons")));
}

void TestQzHost::commandLineOpenObeysRights_data() {
    QTest::addColumn<bool>("entriesOpenIt");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("class of the user's menu entry") << true << "admin"
                                                    << "admin123" << 0;
    QTest::newRow("class of menu entries the user lacks") << true << "lina"
                                                          << "lina123" << 7;
    QTest::newRow("class of no menu entry, system role") << false << "gwxsoft"
                                                         << "gwxsoft" << 0;
    QTest::newRow("class of no menu entry, super user") << false << "admin"
                                                        << "admin123" << 7;
}

// --open gives no more than the menu: one of the user's entries that open the class, or the
// system role for a class that no entry opens.
void TestQzHost::commandLineOpenObeysRights() {
    QFETCH(bool, entriesOpenIt);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, exitCode);
    const QString renameClass =
        QStringLiteral("UPDATE smFormClass SET sFormClassName = :to WHERE sFormClassName = :from");
    const QString elsewhere = QStringLiteral("TQzHostOtherScreen");
    if (!entriesOpenIt)
        db().execute(renameClass,
                     {{QStringLiteral("from"), TestClass}, {QStringLiteral("to"), elsewhere}});
    auto restore = qScopeGuard([&] {
        if (!entriesOpenIt)
            db().execute(renameClass,
                         {{QStringLiteral("from"), elsewhere}, {QStringLiteral("to"), TestClass}});
    });
    QTemporaryDir folder;
    QProcess* host = runHost({QStringLiteral("--user"), user, QStringLiteral("--open"), TestClass,
                              QStringLiteral("--screenshot"), folder.filePath("shot.png")},
                             password);
    const QString errors = QString::fromUtf8(host->readAllStandardError());
    QCOMPARE(host->exitStatus(), QProcess::NormalExit);
    QVERIFY2(host->exitCode() == exitCode, qPrintable(errors));
    const QString refusal = QStringLiteral("用户 %1 无权打开窗口 %2。").arg(user, TestClass);
    QCOMPARE(errors.contains(refusal), exitCode != 0);
}

void TestQzHost::screenshotShowsTheOpenedWindowAndEnds_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::newRow("modal screen, PNG") << 1 << "shot.png" << QByteArray("png") << QSize(400, 300);
    QTest::newRow("window of its own, JPEG")
        << 2 << "shot.jpg" << QByteArray("jpeg") << QSize(400, 300);
    QTest::newRow("MDI child, no suffix") << 3 << "shot" << QByteArray("png") << QSize(1024, 720);
}

// The program ends by itself after the picture, whichever the display mode; the picture shows the
// screen's own window when it has one, in the format that the suffix names.
void TestQzHost::screenshotShowsTheOpenedWindowAndEnds() {
    QFETCH(int, mode);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QTemporaryDir folder;
    const QString file = folder.filePath(fileName);
    QProcess* host = runHost({QStringLiteral("--user"), QStringLiteral("admin"),
                              QStringLiteral("--open"), TestClass, QStringLiteral("--mode"),
                              QString::number(mode), QStringLiteral("--screenshot"), file},
                             QStringLiteral("admin123"));
    QCOMPARE(host->exitStatus(), QProcess::NormalExit);
    QVERIFY2(host->exitCode() == 0, host->readAllStandardError().constData());
    QImageReader reader(file);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), size);
}

void TestQzHost::sessionEndedBySignalRecordsLogout_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// A session ended from outside ends as System → Exit does: the login row gets its logout time.
void TestQzHost::sessionEndedBySignalRecordsLogout() {
    QFETCH(int, signalNumber);
    const QString openRows = QStringLiteral(
        "SELECT COUNT(*) FROM smLogLogin WHERE sUserID = 'zhangwei' AND tLogoutTime IS NULL");
    QCOMPARE(db().scalar(openRows).toInt(), 0);
    QProcess* host = startHost({QStringLiteral("--user"), QStringLiteral("zhangwei")},
                               QStringLiteral("zhangwei123"));
    auto stop = qScopeGuard([host] {
        host->kill();
        host->waitForFinished();
    });
    QTRY_COMPARE_WITH_TIMEOUT(db().scalar(openRows).toInt(), 1, 60000);
    ::kill(pid_t(host->processId()), signalNumber);
    QVERIFY(host->waitForFinished(60000));
    stop.dismiss();
    QCOMPARE(host->exitStatus(), QProcess::NormalExit);
    QCOMPARE(host->exitCode(), 0);
    QCOMPARE(db().scalar(openRows).toInt(), 0);
}

void TestQzHost::startIsRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown language") << QStringList{"--language", "fr"} << 2
                                      << "Unknown language fr; the languages are: en, zh_CN";
    const QString notAModule =
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Xml.so.6");
    QTest::newRow("library that is not a module")
        << QStringList{"--module", notAModule, "--language", "en"} << 4
        << notAModule + QStringLiteral(": not a qzsm module");
    QTest::newRow("texts in English")
        << QStringList{"--language", "en"} << 1 << "Unknown user or wrong password";
}

void TestQzHost::startIsRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QProcess* host =
        runHost(arguments + QStringList{QStringLiteral("--user"), QStringLiteral("admin")},
                QStringLiteral("wrong"));
    const QString errors = QString::fromUtf8(host->readAllStandardError());
    QVERIFY2(host->exitCode() == exitCode, qPrintable(errors));
    QVERIFY2(errors.contains(message), qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("XDG_RUNTIME_DIR")), qPrintable(errors));
}

// A new SQLite path or an empty server database: the user learns how to create the schema, and
// no file is left behind.
void TestQzHost::databaseWithoutSchemaIsNamedAndLeftAlone() {
    const QString backend = DatabaseFixture::currentBackend();
    QTemporaryDir folder;
    const QString text = backend == u"sqlite"
                             ? QStringLiteral("sqlite:") + folder.filePath("new.db")
                             : m_emptyDatabase.connectionText(backend);
    QProcess* host =
        runHost({QStringLiteral("--db"), text, QStringLiteral("--user"), QStringLiteral("admin"),
                 QStringLiteral("--language"), QStringLiteral("en")},
                QStringLiteral("admin123"));
    const QString errors = QString::fromUtf8(host->readAllStandardError());
    QVERIFY2(host->exitCode() == 3, qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("has no qzsm schema")), qPrintable(errors));
    QVERIFY2(errors.contains(QStringLiteral("qzdb --db ") +
                             db::ConnectionTarget::parse(text).describe() +
                             QStringLiteral(" init")),
             qPrintable(errors));
    QVERIFY(!errors.contains(QStringLiteral("smUser")));
    QVERIFY(QDir(folder.path()).isEmpty());
}

// A saved connection that no longer works keeps the host from starting until it is forgotten;
// the host then creates the embedded database, for its user only.
void TestQzHost::forgetDbDropsTheSavedConnection() {
    if (DatabaseFixture::currentBackend() != u"sqlite")
        QSKIP("the embedded database is SQLite");
    QTemporaryDir folder;
    m_settings.setConnection(QStringLiteral("sqlite:") + folder.filePath("gone/qzsm.db"));
    const QStringList arguments{QStringLiteral("--user"), QStringLiteral("admin"),
                                QStringLiteral("--screenshot"), folder.filePath("shot.png")};
    QProcess* host = startHost(arguments, QStringLiteral("admin123"), false);
    QVERIFY(host->waitForFinished(60000));
    QCOMPARE(host->exitCode(), 3);
    host = startHost(QStringList{QStringLiteral("--forget-db")} + arguments,
                     QStringLiteral("admin123"), false);
    QVERIFY(host->waitForFinished(60000));
    QVERIFY2(host->exitCode() == 0, host->readAllStandardError().constData());
    QVERIFY(m_settings.connection().isEmpty());
    const QFileInfo database(db::embeddedDatabasePath());
    QCOMPARE(unixMode(database.filePath()), 0600);
    QCOMPARE(unixMode(database.path()), 0700);
}

// The password works, and the user hears once that others can read it.
void TestQzHost::passwordInDbIsWarnedOnce() {
    const QString backend = DatabaseFixture::currentBackend();
    if (backend == u"sqlite")
        QSKIP("an SQLite file has no password");
    QTemporaryDir folder;
    const QString text = db::withPassword(m_fixture.connectionText(backend), "Secret99");
    QProcess* host =
        runHost({QStringLiteral("--db"), text, QStringLiteral("--user"), QStringLiteral("admin"),
                 QStringLiteral("--language"), QStringLiteral("en"), QStringLiteral("--screenshot"),
                 folder.filePath("shot.png")},
                QStringLiteral("admin123"));
    const QString errors = QString::fromUtf8(host->readAllStandardError());
    QVERIFY2(host->exitCode() == 0, qPrintable(errors));
    QCOMPARE(errors.count(QStringLiteral("can be seen by every user")), 1);
    QVERIFY(!errors.contains(QStringLiteral("Secret99")));
}

// The host's settings and data go to a private folder, not to the user's.
int main(int argc, char* argv[]) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    TestQzHost test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qzhost.moc"
