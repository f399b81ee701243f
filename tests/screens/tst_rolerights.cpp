// The rights screen on a real database: the role and menu trees, granting a menu path and
// subtree by the drop rules (all or nothing), the role dialog and the quick search.
#include "BoxAnswerer.h"
#include "BoxRecorder.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "ModalSteps.h"
#include "RawDatabase.h"
#include "TestKeys.h"
#include "TreePaths.h"
#include "controls/buttons/TgwxCustomButton.h"
#include "controls/editors/TgwxCheckBox.h"
#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDBRadioGroup.h"
#include "controls/editors/TgwxTextEdit.h"
#include "controls/grid/TgwxGridView.h"
#include "controls/lookups/LookupPanelControls.h"
#include "controls/lookups/TgwxDBLookupEdit.h"
#include "controls/lookups/TgwxLookupEditConfig.h"
#include "controls/tabs/TgwxPageControl.h"
#include "data/dataset/DataSetSupport.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "module/ControlPropertyRights.h"
#include "module/FormLoader.h"
#include "module/ModuleStart.h"
#include "platform/common/QzCommon.h"
#include "platform/common/TreeRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "platform/db/RowCache.h"
#include "screens/rights/RightsNodes.h"
#include "screens/rights/RightsOverview.h"
#include "screens/rights/TFrmsmRoleAdd.h"
#include "screens/rights/TFrmsmRoleRight.h"
#include "screens/rights/TfrmSetUserPassword.h"
#include "screens/rights/TfrmsmEditPropertys.h"
#include "screens/rights/TfrmsmRoleCompare.h"
#include "screens/rights/TfrmsmUserRightConflict.h"
#include "screens/rights/TfrmsmUserRights.h"
#include "screens/rights/UserListOperations.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace qz;
using namespace qz::screens;
using namespace qz::screens::rights;
using namespace qz::common;
using namespace Qt::StringLiterals;
using test::DatabaseFixture;
using test::itemOf;
using test::key;
using test::pathsOf;

namespace {

// The menu: 系统 > 用户 > 权限 > (角色, 成员), and 报表 beside it.
struct MenuRow {
    // Both the control's own key and its menu order come from this number, through key('C',
    // number) and iMenuOrder in init.
    int number;
    // Zero marks a top-level entry; init stores emptyKey as its parent key instead of key('C', 0).
    int parent;
    const char16_t* name;
};
// The six rows give 系统 (C1) > 用户 (C2) > 权限 (C3) > 角色 (C4) and 成员 (C5), with 报表 (C6) at the top
// level; the tests below refer to entries by these numbers.
constexpr MenuRow menuRows[] = {{1, 0, u"系统"}, {2, 1, u"用户"}, {3, 2, u"权限"},
                                {4, 3, u"角色"}, {5, 3, u"成员"}, {6, 0, u"报表"}};

} // namespace

// Each test runs on a database that init rebuilds: six menu entries, the roles admin (A1), user
// (A2) and gwxsoft (A3), and user u01 in the admin role. Tests that need a screen call openScreen,
// and cleanup drops it before the next test.
class tst_RoleRights : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows added in initTestCase_data are Qt's global test data, so every test below runs once for
    // each backend row the fixture adds.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void cleanup();

    void arrangeTree_data();
    void arrangeTree();
    void treesFromTheDatabase();
    void grantsPathAndSubtreeOnce();
    void dropOnARightGrantsToItsRole();
    void failingGrantLeavesEverythingAsItWas();
    void roleDialogSavesHostileTextsLiterally();
    void quickSearchMatchesLiterally_data();
    void quickSearchMatchesLiterally();
    void deleteRoleWithItsRights();
    void systemUserRules_data();
    void systemUserRules();
    void newUserNeedsAPassword();
    void employeeAndUserType();
    void deleteMarksThenRemoves();
    void passwordDialog();
    void memberships();
    void conflictCheck();
    void editRoleKeepsTheSystemCode();
    void searchKeys();
    void noCloseWhileRebuilding();
    void copyRoleWithItsRights();
    void roleDifferences();
    void effectiveRights();
    void overviewDialogs();
    void changesAreLogged();
    void propertyRights();
    void propertyRightsTakeEffect();

private:
    // Every statement in the tests goes through this connection, so the rows set up in init and
    // the screen's own writes meet in one database.
    db::Connection& db() { return m_fixture.current(); }
    // The count includes property rows, not only menu grants, so a role holding one grant and one
    // property row for the same entry counts 2.
    int rightsOf(const QString& role) {
        return db()
            .scalar(u"SELECT COUNT(*) FROM smRoleRight WHERE usmRoleGUID = :r"_s, {{"r", role}})
            .toInt();
    }
    void openScreen(bool system);
    // Grants menu entries to a role directly; `property` rows say "Enabled" = value.
    void grant(int role, const QList<int>& entries, const QString& enabled = {}) {
        // Keys come from role and entry, with 50 added for property rows, so a plain grant and a
        // property row for one entry get different keys: grant(2, {6}) writes R206 and grant(2,
        // {6}, "False") writes R256.
        for (const int entry : entries)
            db().execute(u"INSERT INTO smRoleRight (uGUID, usmRoleGUID, usmControlGUID, sProperty, "
                         "sPropertyValue) VALUES (:k, :r, :c, :p, :v)"_s,
                         {{"k", key('R', role * 100 + entry + (enabled.isEmpty() ? 0 : 50))},
                          {"r", key('A', role)},
                          {"c", key('C', entry)},
                          {"p", enabled.isEmpty() ? QVariant() : QVariant(u"Enabled"_s)},
                          {"v", enabled.isEmpty() ? QVariant() : QVariant(enabled)}});
    }

    // Only the schema is created here; init fills in the rows each test starts from.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    // Parsed once in initTestCase and attached to the host every time openScreen serves a new
    // screen.
    QDomDocument m_lookups;
    // Declared before m_screen, so m_screen is destroyed first; cleanup keeps the same order by
    // hand.
    std::unique_ptr<test::ServedMainForm> m_host;
    std::unique_ptr<TFrmsmRoleRight> m_screen;
};

// If the lookup file cannot be opened or parsed, QVERIFY stops initTestCase, and Qt then skips
// every test, because each lookup edit would lack its configuration.
void tst_RoleRights::initTestCase() {
    module::startModule();
    // Database changes made through the data layer are logged by this replacement log, which is
    // built with an empty name.
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
    QFile lookups(QStringLiteral(QZSM_HOST_LOOKUP_XML));
    QVERIFY(lookups.open(QIODevice::ReadOnly));
    QVERIFY(m_lookups.setContent(&lookups));
}

// Rights are deleted first and users last, so every test starts from the same rows whatever an
// earlier test added or left behind.
void tst_RoleRights::init() {
    for (const char* table : {"smRoleRight", "smRole", "smUserRoleRelation", "smControl", "smUser"})
        db().execute(u"DELETE FROM "_s + QLatin1String(table));
    // iMenuOrder equals the row number, so siblings sort as listed: 角色 (4) before 成员 (5), and 系统
    // (1) before 报表 (6).
    for (const MenuRow& row : menuRows)
        db().execute(u"INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlName, "
                     "iMenuOrder) VALUES (:k, :p, 'MainMenu', :n, :o)"_s,
                     {{"k", key('C', row.number)},
                      {"p", row.parent ? key('C', row.parent) : QString::fromUtf16(emptyKey)},
                      {"n", QString::fromUtf16(row.name)},
                      {"o", row.number}});
    // The system role gwxsoft is named 系统, the same as the top menu entry, so a path such as 系统
    // can name either tree's node and the tests pick the tree explicitly.
    db().execute(u"INSERT INTO smRole (uGUID, sRoleID, sRoleName) VALUES "
                 "(:a, 'admin', '管理员'), (:u, 'user', '一般用户'), (:g, 'gwxsoft', '系统')"_s,
                 {{"a", key('A', 1)}, {"u", key('A', 2)}, {"g", key('A', 3)}});
    // sPassWord is set here, so u01 can be saved by later edits that do not touch the password;
    // compare newUserNeedsAPassword.
    db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName, sPassWord, bUsable) VALUES "
                 "(:k, 'u01', '管理员', 'x', :b)"_s,
                 {{"k", key('U', 1)}, {"b", true}});
    // This single membership puts u01 only in the admin role until a test adds more.
    db().execute(u"INSERT INTO smUserRoleRelation (uGUID, sUserID, usmRoleGUID) VALUES "
                 "(:k, 'u01', :r)"_s,
                 {{"k", key('M', 1)}, {"r", key('A', 1)}});
}

// The screen goes before the host it was served from, so no screen outlives its host state.
void tst_RoleRights::cleanup() {
    m_screen.reset();
    m_host.reset();
}

// IsSystem must be set before InitForm, because InitForm builds the trees. Once the window is
// exposed, the two refresh calls load both trees, so every test starts from loaded data.
void tst_RoleRights::openScreen(bool system) {
    cleanup(); // the host state of an earlier screen goes before the new one is served
    m_host = std::make_unique<test::ServedMainForm>(db(), u"u01"_s);
    // The lookup configuration is attached before the screen exists, because InitForm builds its
    // lookup edits from the host.
    m_host->control().lookupXml = m_lookups.documentElement();
    m_screen = std::make_unique<TFrmsmRoleRight>();
    m_screen->IsSystem = system;
    m_screen->InitForm();
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    m_screen->btnFreshRoleClick(nullptr);
    m_screen->btnFreshMenuClick(nullptr);
}

// Each row is "key:parent", and an empty parent means none. Each place is "row-" for a top-level
// row or "row:parent", where parent is a position in the result list and not in the input.
void tst_RoleRights::arrangeTree_data() {
    QTest::addColumn<QStringList>("rows"); // key:parent
    QTest::addColumn<QString>("places");   // row index and parent place, in order
    QTest::newRow("children follow their parent, siblings keep order")
        << QStringList{u"b:a"_s, u"a:"_s, u"c:a"_s, u"d:"_s} << u"1- 0:0 2:0 3-"_s;
    QTest::newRow("own parent and unknown parent: top level")
        << QStringList{u"a:a"_s, u"b:z"_s} << u"0- 1-"_s;
    QTest::newRow("a circle of parents does not hang")
        << QStringList{u"a:b"_s, u"b:a"_s, u"c:"_s} << u"0- 1:0 2-"_s;
}

void tst_RoleRights::arrangeTree() {
    QFETCH(QStringList, rows);
    QList<TreeRow> treeRows;
    for (const QString& row : rows)
        treeRows.append({row.section(u':', 0, 0), row.section(u':', 1)});
    QStringList places;
    for (const TreePlace& place : common::arrangeTree(treeRows))
        places << (place.parent < 0 ? u"%1-"_s.arg(place.row)
                                    : u"%1:%2"_s.arg(place.row).arg(place.parent));
    QTEST(places.join(u' '), "places");
}

void tst_RoleRights::treesFromTheDatabase() {
    // In system mode the system role shows first and the menu tree lists all six entries in menu
    // order.
    openScreen(true);
    QCOMPARE(pathsOf(*m_screen->roleTree()), (QStringList{u"系统"_s, u"管理员"_s, u"一般用户"_s}));
    QCOMPARE(pathsOf(*m_screen->menuTree()),
             (QStringList{u"系统"_s, u"系统/用户"_s, u"系统/用户/权限"_s, u"系统/用户/权限/角色"_s,
                          u"系统/用户/权限/成员"_s, u"报表"_s}));
    // The screen is dropped before the grant is inserted, so the next screen reads it fresh.
    m_screen.reset();
    // Outside system mode the system role is hidden and only the user's own entries are offered.
    db().execute(u"INSERT INTO smRoleRight (uGUID, usmRoleGUID, usmControlGUID) VALUES "
                 "(:k, :r, :c)"_s,
                 {{"k", key('R', 1)}, {"r", key('A', 1)}, {"c", key('C', 6)}});
    // u01 belongs only to admin, and admin now holds only 报表 (C6), so the non-system menu tree
    // offers just that entry.
    openScreen(false);
    QCOMPARE(pathsOf(*m_screen->roleTree()), (QStringList{u"管理员"_s, u"一般用户"_s}));
    QCOMPARE(pathsOf(*m_screen->menuTree()), QStringList{u"报表"_s});
    QTreeWidgetItem* admin = itemOf(*m_screen->roleTree(), u"管理员"_s);
    // Loading a role's rights hangs its granted entries under the role node as children, which is
    // why 管理员/报表 appears.
    m_screen->LoadRoleRights(admin);
    QCOMPARE(pathsOf(*m_screen->roleTree()),
             (QStringList{u"管理员"_s, u"管理员/报表"_s, u"一般用户"_s}));
}

// A deep entry brings its path up and its subtree down; granting it again adds nothing.
void tst_RoleRights::grantsPathAndSubtreeOnce() {
    openScreen(true);
    QTreeWidget& menu = *m_screen->menuTree();
    QTreeWidget& roles = *m_screen->roleTree();
    menu.setCurrentItem(itemOf(menu, u"系统/用户/权限"_s));
    // With 权限 (C3) current in the menu, one grant writes its path 系统 and 用户 plus itself and its
    // children 角色 and 成员: 5 rows for role A2.
    QVERIFY(m_screen->GrantMenuEntry(itemOf(roles, u"一般用户"_s)));
    QCOMPARE(rightsOf(key('A', 2)), 5);
    const QStringList granted{u"一般用户"_s,
                              u"一般用户/系统"_s,
                              u"一般用户/系统/用户"_s,
                              u"一般用户/系统/用户/权限"_s,
                              u"一般用户/系统/用户/权限/角色"_s,
                              u"一般用户/系统/用户/权限/成员"_s};
    const QStringList shown = pathsOf(roles);
    for (const QString& path : granted)
        QVERIFY2(shown.contains(path), qPrintable(path));
    // A second grant of the same entry still reports success but writes nothing: the count stays 5
    // and the 权限 node is not duplicated.
    QVERIFY(m_screen->GrantMenuEntry(itemOf(roles, u"一般用户"_s)));
    QCOMPARE(rightsOf(key('A', 2)), 5);
    QCOMPARE(pathsOf(roles).count(u"一般用户/系统/用户/权限"_s), 1);
    // The tree as loaded again from the database is the same.
    m_screen->btnFreshRoleClick(nullptr);
    m_screen->LoadRoleRights(itemOf(roles, u"一般用户"_s));
    for (const QString& path : granted)
        QVERIFY2(pathsOf(roles).contains(path), qPrintable(path));
}

void tst_RoleRights::dropOnARightGrantsToItsRole() {
    openScreen(true);
    QTreeWidget& menu = *m_screen->menuTree();
    QTreeWidget& roles = *m_screen->roleTree();
    menu.setCurrentItem(itemOf(menu, u"系统/用户"_s));
    // Granting 用户 to admin stores 系统, 用户, 权限, 角色 and 成员, which makes 管理员/系统/用户/权限 exist as a drop
    // target.
    QVERIFY(m_screen->GrantMenuEntry(itemOf(roles, u"管理员"_s)));
    const int before = rightsOf(key('A', 1));
    menu.setCurrentItem(itemOf(menu, u"报表"_s));
    // The drop lands on a right node, not on a role node. The grant goes to the role at that
    // node's root (admin), adds exactly one row for 报表, and leaves 一般用户 at zero.
    QVERIFY(m_screen->GrantMenuEntry(itemOf(roles, u"管理员/系统/用户/权限"_s)));
    QCOMPARE(rightsOf(key('A', 1)), before + 1);
    QVERIFY(itemOf(roles, u"管理员/报表"_s));
    QCOMPARE(rightsOf(key('A', 2)), 0);
}

// The fourth row of a grant is refused by the server: no row of it stays, nor any node.
void tst_RoleRights::failingGrantLeavesEverythingAsItWas() {
    // C4 is 角色, a child of 权限, so granting 权限 writes rows for the path and the entry itself before
    // it reaches 角色.
    const QString refused = key('C', 4);
    const bool postgres = db().backend() == db::Backend::PostgreSQL;
    // Trigger bodies hold semicolons: they go through a plain driver connection.
    test::RawDatabase raw(m_fixture.connectionText(DatabaseFixture::currentBackend()));
    // If a statement fails, QVERIFY2 records the failure and returns only from this lambda, so the
    // test continues and the failure is reported.
    const auto run = [&raw](const QString& statement) {
        QSqlQuery query(raw.database());
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    };
    if (postgres) {
        // CREATE OR REPLACE lets the function be recreated on every run; only the trigger is
        // dropped afterwards.
        run(u"CREATE OR REPLACE FUNCTION refuse_right() RETURNS trigger AS $$ BEGIN "
            "IF NEW.usmControlGUID = '%1' THEN RAISE EXCEPTION 'refused'; END IF; "
            "RETURN NEW; END $$ LANGUAGE plpgsql"_s.arg(refused));
        run(u"CREATE TRIGGER refuse_right BEFORE INSERT ON smRoleRight FOR EACH ROW "
            "EXECUTE FUNCTION refuse_right()"_s);
    } else {
        // SQLite puts the condition in the trigger's WHEN clause and aborts the insert with RAISE.
        run(u"CREATE TRIGGER refuse_right BEFORE INSERT ON smRoleRight WHEN "
            "NEW.usmControlGUID = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(refused));
    }
    // The guard drops the trigger on every exit from this test, including an early return after a
    // failed check, so later tests can insert C4 again.
    const auto dropTrigger = qScopeGuard([&] {
        run(postgres ? u"DROP TRIGGER refuse_right ON smRoleRight"_s
                     : u"DROP TRIGGER refuse_right"_s);
    });
    openScreen(true);
    test::BoxRecorder boxes;
    QTreeWidget& menu = *m_screen->menuTree();
    QTreeWidget& roles = *m_screen->roleTree();
    menu.setCurrentItem(itemOf(menu, u"系统/用户/权限"_s));
    bool granted = true;
    // The refusal may come back as a false result or as an exception; either way the test counts
    // it as not granted.
    try {
        granted = m_screen->GrantMenuEntry(itemOf(roles, u"一般用户"_s));
    } catch (const std::exception&) {
        granted = false;
    }
    QVERIFY(!granted);
    // No row remains, the role tree has no new node, and the rights data set is back in browse
    // mode, so the screen can start the next edit.
    QCOMPARE(rightsOf(key('A', 2)), 0);
    QCOMPARE(pathsOf(roles), (QStringList{u"系统"_s, u"管理员"_s, u"一般用户"_s}));
    QCOMPARE(m_screen->dataSet(u"cdsMenuRoleRight"_s)->state(), data::TgwxDataSet::dsBrowse);
}

void tst_RoleRights::roleDialogSavesHostileTextsLiterally() {
    openScreen(true);
    // The code text carries SQL syntax; the role count of 4 afterwards shows that it was stored as
    // plain data and deleted nothing.
    const QString hostile = u"x'); DELETE FROM smRole; --"_s;
    test::whenModalShows<TFrmsmRoleAdd>([&hostile](TFrmsmRoleAdd& dialog) {
        dialog.codeEdit()->setText(hostile);
        dialog.nameEdit()->setText(u" 财务 "_s);
        dialog.accept();
    });
    m_screen->btnAddRoleClick(nullptr);
    // Three roles from init plus the new one.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smRole"_s).toInt(), 4);
    QCOMPARE(db().scalar(u"SELECT sRoleName FROM smRole WHERE sRoleID = :c"_s, {{"c", hostile}})
                 .toString(),
             u" 财务 "_s);
    // The stored name keeps its surrounding spaces, while the tree node is found under 财务.
    QVERIFY(itemOf(*m_screen->roleTree(), u"财务"_s));
    // An empty name saves nothing and says nothing.
    test::BoxRecorder boxes;
    test::whenModalShows<TFrmsmRoleAdd>([](TFrmsmRoleAdd& dialog) {
        dialog.codeEdit()->setText(u"empty"_s);
        dialog.accept();
    });
    m_screen->btnAddRoleClick(nullptr);
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smRole"_s).toInt(), 4);
    // Neither the role table nor the recorded boxes change when the dialog is accepted without a
    // name.
    QCOMPARE(boxes.shown(), QStringList());
}

void tst_RoleRights::quickSearchMatchesLiterally_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // Each wildcard or quote must match only users whose code holds that character. With "_" taken
    // as a wildcard, axb would match too.
    QTest::newRow("percent") << u"%"_s << QStringList{u"p50%"_s};
    QTest::newRow("underscore") << u"_"_s << QStringList{u"a_b"_s};
    QTest::newRow("apostrophe") << u"o'b"_s << QStringList{u"o'brien"_s};
    QTest::newRow("bracket") << u"[x"_s << QStringList{u"[x]"_s};
    QTest::newRow("by name") << u"管理"_s << QStringList{u"u01"_s};
    // Blank input returns all six users: u01 from init and the five added by the test.
    QTest::newRow("empty: the whole list")
        << u"  "_s << QStringList{u"[x]"_s, u"a_b"_s, u"axb"_s, u"o'brien"_s, u"p50%"_s, u"u01"_s};
}

void tst_RoleRights::quickSearchMatchesLiterally() {
    QFETCH(QString, typed);
    // The added users get keys U11 to U15 and use their code as their name too, so a match by name
    // finds the same rows as a match by code.
    int number = 10;
    for (const QString& code : {u"p50%"_s, u"a_b"_s, u"axb"_s, u"o'brien"_s, u"[x]"_s})
        db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName, bUsable) VALUES "
                     "(:k, :c, :c, :b)"_s,
                     {{"k", key('U', ++number)}, {"c", code}, {"b", true}});
    openScreen(true);
    // The screen must contain some line edit; the text then goes into the line edit of txeValue,
    // which the query button reads.
    auto* search = m_screen->findChild<QLineEdit*>();
    QVERIFY(search);
    m_screen->findChild<controls::TgwxTextEdit*>(u"txeValue"_s)->lineEdit()->setText(typed);
    m_screen->btnQueryClick(nullptr);
    data::TgwxDataSet* users = m_screen->dataSet(u"cdssmUser"_s);
    db::RowCache& cache = users->rowCache();
    QStringList found;
    for (int row = 0; row < cache.recordCount(); ++row)
        found << cache.valueAt(cache.visibleRow(row), cache.indexOf(u"sUserID"_s)).toString();
    found.sort();
    QTEST(found, "found");
}

// Deleting a role takes its granted entries with it, after the question; Cancel keeps all.
void tst_RoleRights::deleteRoleWithItsRights() {
    openScreen(true);
    QTreeWidget& menu = *m_screen->menuTree();
    QTreeWidget& roles = *m_screen->roleTree();
    menu.setCurrentItem(itemOf(menu, u"系统/用户"_s));
    // Granting 用户 stores 系统, 用户, 权限, 角色 and 成员: 5 rows.
    QVERIFY(m_screen->GrantMenuEntry(itemOf(roles, u"一般用户"_s)));
    QCOMPARE(rightsOf(key('A', 2)), 5);
    roles.setCurrentItem(itemOf(roles, u"一般用户"_s));
    {
        // Cancel is answered; the question's text and caption are checked, and no right is
        // removed.
        test::BoxAnswerer answer(QMessageBox::Cancel);
        m_screen->btnDelRoleRightClick(nullptr);
        QCOMPARE(answer.seen().text, u"确信要删除该[一般用户]节点吗？"_s);
        QCOMPARE(answer.seen().caption, u"提示"_s);
    }
    QCOMPARE(rightsOf(key('A', 2)), 5);
    // A granted entry goes with the entries below it.
    roles.setCurrentItem(itemOf(roles, u"一般用户/系统/用户/权限"_s));
    {
        test::BoxAnswerer answer(QMessageBox::Ok);
        m_screen->btnDelRoleRightClick(nullptr);
    }
    // Removing 权限 also removes 角色 and 成员 below it: 5 − 3 = 2 rows remain (系统 and 用户).
    QCOMPARE(rightsOf(key('A', 2)), 2);
    QVERIFY(!itemOf(roles, u"一般用户/系统/用户/权限"_s));
    roles.setCurrentItem(itemOf(roles, u"一般用户"_s));
    {
        test::BoxAnswerer answer(QMessageBox::Ok);
        // Deleting the role node removes the last two rights and the smRole row itself, leaving
        // only the two other roles in the tree.
        m_screen->btnDelRoleRightClick(nullptr);
    }
    QCOMPARE(rightsOf(key('A', 2)), 0);
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smRole WHERE uGUID = :k"_s, {{"k", key('A', 2)}})
                 .toInt(),
             0);
    QCOMPARE(pathsOf(roles), (QStringList{u"系统"_s, u"管理员"_s}));
}

void tst_RoleRights::systemUserRules_data() {
    QTest::addColumn<bool>("system");
    QTest::addColumn<bool>("editable");
    // Outside system mode the edit is refused; in system mode it is allowed.
    QTest::newRow("administrator: the system user is kept") << false << false;
    QTest::newRow("system mode: it may be edited") << true << true;
}

// Editing the system user is refused outside system mode, deleting it in every mode.
void tst_RoleRights::systemUserRules() {
    QFETCH(bool, system);
    QFETCH(bool, editable);
    // The system user gwxsoft is added on top of u01, with key U9.
    db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName, sPassWord, bUsable) VALUES "
                 "(:k, 'gwxsoft', '系统', 'x', :b)"_s,
                 {{"k", key('U', 9)}, {"b", true}});
    openScreen(system);
    data::TgwxDataSet* users = m_screen->dataSet(u"cdssmUser"_s);
    QVERIFY(locateRow(*users, u"sUserID"_s, {u"gwxsoft"_s}));
    try {
        // A refused edit aborts with DataSetAbort. It is caught so that isEditingRow shows the
        // result in both modes.
        users->Edit();
    } catch (const data::DataSetAbort&) {
    }
    QCOMPARE(users->isEditingRow(), editable);
    if (!editable)
        QCOMPARE(m_host->control().shownMessages.value(0), u"当前用户为系统用户,不能修改!"_s);
    else
        users->Cancel();
    // Deletion is refused in both modes; the row stays in the database and the host shows the
    // delete message.
    QVERIFY_THROWS_EXCEPTION(data::DataSetAbort, users->Delete());
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUser WHERE sUserID = 'gwxsoft'"_s).toInt(), 1);
    QVERIFY(m_host->control().shownMessages.contains(u"当前用户为系统用户,不能删除!"_s));
}

// A new user gets the report and export defaults, and is not saved without a password; while it
// is edited the code, the usable box and the password button open and the search closes.
void tst_RoleRights::newUserNeedsAPassword() {
    openScreen(true);
    data::TgwxDataSet* users = m_screen->dataSet(u"cdssmUser"_s);
    auto* password = m_screen->findChild<QWidget*>(u"btnPassword"_s);
    auto* search = m_screen->findChild<QWidget*>(u"txeValue"_s);
    // Outside editing the password button is off and the search is on; Append swaps both.
    QVERIFY(!password->isEnabled());
    QVERIFY(search->isEnabled());
    users->Append();
    // Append fills the new row with bDesignReport false and bAllowExport true.
    QCOMPARE(users->fieldValue(u"bDesignReport"_s).toBool(), false);
    QCOMPARE(users->fieldValue(u"bAllowExport"_s).toBool(), true);
    QVERIFY(password->isEnabled());
    QVERIFY(!search->isEnabled());
    users->setFieldValue(u"sUserID"_s, u"u02"_s);
    // Posting without a password aborts and keeps the row in edit mode, so no u02 row reaches the
    // database.
    QVERIFY_THROWS_EXCEPTION(data::DataSetAbort, users->Post());
    QVERIFY(users->isEditingRow());
    QVERIFY(m_host->control().shownMessages.contains(u"密码不能为空，请设置密码！"_s));
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUser WHERE sUserID = 'u02'"_s).toInt(), 0);
    // After Cancel the password button is off again, as it was before Append.
    users->Cancel();
    QVERIFY(!password->isEnabled());
}

// The employee picked from the lookup fills the employee's name and department and is stored by
// its key; the user type is stored as its number.
void tst_RoleRights::employeeAndUserType() {
    // Employees and departments are rebuilt so the lookup shows exactly two rows: E001 in 财务部 and
    // E002 with no department.
    db().execute(u"DELETE FROM hrEmployee"_s);
    db().execute(u"DELETE FROM hrDept"_s);
    db().execute(u"INSERT INTO hrDept (uGUID, sDeptName) VALUES (:d, '财务部')"_s,
                 {{"d", key('D', 1)}});
    db().execute(u"INSERT INTO hrEmployee (uGUID, sEmployeeNo, sEmployeeNameCN, uhrDeptGUID) "
                 "VALUES (:a, 'E001', '张三', :d), (:b, 'E002', '李四', NULL)"_s,
                 {{"a", key('E', 1)}, {"b", key('E', 2)}, {"d", key('D', 1)}});
    openScreen(true);
    // Loads every user so that u01 is in the data set.
    m_screen->LoadUserList(u"1=1"_s);
    data::TgwxDataSet* users = m_screen->dataSet(u"cdssmUser"_s);
    auto* employee = m_screen->findChild<controls::TgwxDBLookupEdit*>(u"edEmployeeNo"_s);
    auto* userType = m_screen->findChild<controls::TgwxDBRadioGroup*>(u"rgUserType"_s);
    m_screen->findChild<controls::TgwxPageControl*>(u"pcMain"_s)->setTabIndex(1);
    users->Edit();
    QVERIFY(employee->dropDown());
    controls::TgwxLookupEditConfig* popup = employee->properties()->config();
    QCOMPARE(popup->model().rowCount(), 2);
    // Choosing row 0 and then btSave copies the employee number, name and department into the user
    // row and shows E001 in the combo box.
    popup->view()->setCurrentIndex(popup->model().index(0, 1));
    QTest::mouseClick(popup->button(u"btSave"_s)->button(), Qt::LeftButton);
    QCOMPARE(users->fieldValue(u"sEmployeeNo"_s).toString(), u"E001"_s);
    QCOMPARE(users->fieldValue(u"sEmployeeNameCN"_s).toString(), u"张三"_s);
    QCOMPARE(users->fieldValue(u"sDeptName"_s).toString(), u"财务部"_s);
    QCOMPARE(employee->comboBox()->currentText(), u"E001"_s);
    // The second radio button stores user type 1.
    userType->buttons().at(1)->click();
    users->Post();
    // The database keeps the employee's key (E1), not its number E001.
    QCOMPARE(db().scalar(u"SELECT uhrEmployeeGUID FROM smUser WHERE sUserID = 'u01'"_s).toString(),
             key('E', 1));
    QCOMPARE(db().scalar(u"SELECT iUserType FROM smUser WHERE sUserID = 'u01'"_s).toInt(), 1);

    // Emptying the lookup forgets the employee and what came with it.
    users->Edit();
    QVERIFY(employee->dropDown());
    // btSetNull empties the lookup, which also clears the department that came with the employee;
    // after Post the stored key is NULL.
    QTest::mouseClick(popup->button(u"btSetNull"_s)->button(), Qt::LeftButton);
    QVERIFY(users->fieldValue(u"sDeptName"_s).isNull());
    users->Post();
    QVERIFY(db().scalar(u"SELECT uhrEmployeeGUID FROM smUser WHERE sUserID = 'u01'"_s).isNull());
    // One SaveSucceed per Post, and no other message.
    QCOMPARE(m_host->control().shownMessages, QStringList(2, u"SaveSucceed"_s));
}

// Deleting a usable user marks it unusable; deleting it again asks and removes the row.
void tst_RoleRights::deleteMarksThenRemoves() {
    db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName, sPassWord, bUsable) VALUES "
                 "(:k, 'u05', '五', 'x', :b)"_s,
                 {{"k", key('U', 5)}, {"b", true}});
    openScreen(true);
    data::TgwxDataSet* users = m_screen->dataSet(u"cdssmUser"_s);
    QVERIFY(locateRow(*users, u"sUserID"_s, {u"u05"_s}));
    {
        test::BoxAnswerer answer(QMessageBox::Ok);
        // The first delete of a usable user, answered Ok, keeps the row and sets bUsable to false.
        m_screen->btnDelRightClick(nullptr);
    }
    QCOMPARE(db().scalar(u"SELECT bUsable FROM smUser WHERE sUserID = 'u05'"_s).toBool(), false);
    // The list is reloaded so the grid shows the stored flag.
    m_screen->LoadUserList(u"1=1"_s);
    QVERIFY(locateRow(*users, u"sUserID"_s, {u"u05"_s}));
    // The unusable user's code shows on red, its name as usual; a usable user's code as usual.
    auto* view = m_screen->findChild<controls::TgwxGridView*>(u"tvUser"_s);
    const QAbstractItemModel& model = view->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const bool marked = model.index(row, 0).data().toString() == u"u05"_s;
        // Only column 0 (the code) of u05 is red; column 1 (the name) is never red, in any row.
        QCOMPARE(model.index(row, 0).data(Qt::BackgroundRole).value<QColor>() == QColor(Qt::red),
                 marked);
        QVERIFY(model.index(row, 1).data(Qt::BackgroundRole).value<QColor>() != QColor(Qt::red));
    }
    {
        // A second delete asks about permanent removal; Cancel keeps the row.
        test::BoxAnswerer answer(QMessageBox::Cancel);
        m_screen->btnDelRightClick(nullptr);
        QCOMPARE(answer.seen().text, u"当前用户已标识为不可用,确认执行永久删除吗?"_s);
    }
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUser WHERE sUserID = 'u05'"_s).toInt(), 1);
    {
        test::BoxAnswerer answer(QMessageBox::Ok);
        // Ok removes the row from the database and from the data set.
        m_screen->btnDelRightClick(nullptr);
    }
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUser WHERE sUserID = 'u05'"_s).toInt(), 0);
    QVERIFY(!locateRow(*users, u"sUserID"_s, {u"u05"_s}));
}

// Empty or different entries are refused with a warning; equal ones are stored scrambled with
// the password key.
void tst_RoleRights::passwordDialog() {
    openScreen(true);
    data::TgwxDataSet* users = m_screen->dataSet(u"cdssmUser"_s);
    QVERIFY(locateRow(*users, u"sUserID"_s, {u"u01"_s}));
    // The user row must be in edit mode before the dialog, because the dialog writes sPassWord
    // into it.
    users->Edit();
    QStringList warnings;
    test::whenModalShows<TfrmSetUserPassword>([&warnings](TfrmSetUserPassword& dialog) {
        test::BoxAnswerer* answering = nullptr;
        Q_UNUSED(answering)
        {
            test::BoxAnswerer answer(QMessageBox::Ok);
            // Confirming with both fields empty shows the empty-password warning.
            dialog.confirm();
            warnings << answer.seen().text;
        }
        // The fields differ, so the mismatch warning shows and the dialog stays open.
        dialog.passwordEdit()->setText(u" s3cret "_s);
        dialog.confirmEdit()->setText(u"other"_s);
        {
            test::BoxAnswerer answer(QMessageBox::Ok);
            dialog.confirm();
            warnings << answer.seen().text;
        }
        QVERIFY(dialog.isVisible());
        // " s3cret " in the first field and "s3cret" in the second are accepted, and the stored
        // value unscrambles to "s3cret", so both entries are compared and kept without their
        // surrounding spaces.
        dialog.confirmEdit()->setText(u"s3cret"_s);
        dialog.confirm();
    });
    m_screen->btnPasswordClick(nullptr);
    QCOMPARE(warnings, (QStringList{u"输入的密码不能为空！"_s, u"两次输入的密码不一致！"_s}));
    const QString stored = users->fieldValue(u"sPassWord"_s).toString();
    QVERIFY(stored != u"s3cret"_s);
    // Unscrambling with the same password key and false as the last argument recovers the typed
    // password.
    QCOMPARE(common::ScrambleText(stored, common::passwordKey(), false), u"s3cret"_s);
    // The scrambled value reaches the database unchanged through Post.
    users->Post();
    QCOMPARE(db().scalar(u"SELECT sPassWord FROM smUser WHERE sUserID = 'u01'"_s).toString(),
             stored);
}

// The membership tree: roles with their members; a drop adds the current user once; a member
// node is removed with its row.
void tst_RoleRights::memberships() {
    openScreen(true);
    QTreeWidget& tree = *m_screen->membershipTree();
    m_screen->btnFreshUserRoleClick(nullptr);
    // Under each role are the names of its members: u01, named 管理员, under the admin role.
    QCOMPARE(pathsOf(tree),
             (QStringList{u"系统"_s, u"管理员"_s, u"管理员/管理员"_s, u"一般用户"_s}));
    data::TgwxDataSet* users = m_screen->dataSet(u"cdssmUser"_s);
    QVERIFY(locateRow(*users, u"sUserID"_s, {u"u01"_s}));
    // Adding u01 to 一般用户 succeeds once; dropping on the member node just created refuses the
    // duplicate, so the role has one membership row.
    QVERIFY(m_screen->users().addMembership(itemOf(tree, u"一般用户"_s)));
    QVERIFY(!m_screen->users().addMembership(itemOf(tree, u"一般用户/管理员"_s)));
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUserRoleRelation WHERE usmRoleGUID = :r"_s,
                         {{"r", key('A', 2)}})
                 .toInt(),
             1);
    tree.setCurrentItem(itemOf(tree, u"一般用户/管理员"_s));
    {
        // The removal asks a question; Yes removes both the row and the node.
        test::BoxAnswerer answer(QMessageBox::Yes);
        QVERIFY(m_screen->users().removeMembership());
    }
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUserRoleRelation WHERE usmRoleGUID = :r"_s,
                         {{"r", key('A', 2)}})
                 .toInt(),
             0);
    QVERIFY(!itemOf(tree, u"一般用户/管理员"_s));
    // Following the current user shows only the user's roles.
    m_screen->findChild<controls::TgwxCheckBox*>(u"chkSyncRoleLst"_s)->checkBox()->setChecked(true);
    m_screen->btnFreshUserRoleClick(nullptr);
    QCOMPARE(pathsOf(tree), (QStringList{u"管理员"_s, u"管理员/管理员"_s}));
}

// Two roles set the same control property differently: their common members are shown one after
// the other from the current user on; stopping leaves the list on the user shown.
void tst_RoleRights::conflictCheck() {
    // One FormControl, btnSave (C9), receives Enabled True from admin and Enabled False from user;
    // this disagreement is the only conflict.
    db().execute(u"INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlName, "
                 "sControlCaption) VALUES (:k, :p, 'FormControl', 'btnSave', '保存')"_s,
                 {{"k", key('C', 9)}, {"p", key('C', 1)}});
    db().execute(u"INSERT INTO smRoleRight (uGUID, usmRoleGUID, usmControlGUID, sProperty, "
                 "sPropertyValue) VALUES (:a, :ra, :c, 'Enabled', 'True'), "
                 "(:b, :rb, :c, 'Enabled', 'False')"_s,
                 {{"a", key('R', 1)},
                  {"b", key('R', 2)},
                  {"ra", key('A', 1)},
                  {"rb", key('A', 2)},
                  {"c", key('C', 9)}});
    // Users u02 to u06 get keys U2 to U6.
    for (int user = 2; user <= 6; ++user)
        db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName, sPassWord, bUsable) VALUES "
                     "(:k, :c, :c, 'x', :b)"_s,
                     {{"k", key('U', user)}, {"c", u"u0%1"_s.arg(user)}, {"b", true}});
    int member = 10;
    // Only u02 and u06 join both roles (keys M11 to M14), so only they carry the conflict.
    for (const char* user : {"u02", "u06"})
        for (const int role : {1, 2})
            db().execute(u"INSERT INTO smUserRoleRelation (uGUID, sUserID, usmRoleGUID) VALUES "
                         "(:k, :u, :r)"_s,
                         {{"k", key('M', ++member)},
                          {"u", QString::fromLatin1(user)},
                          {"r", key('A', role)}});
    openScreen(true);
    data::TgwxDataSet* users = m_screen->dataSet(u"cdssmUser"_s);
    const auto current = [users] { return users->fieldValue(u"sUserID"_s).toString(); };
    QStringList shown;
    QStringList roles;
    int conflicts = 0;
    // Installs a handler for the next conflict dialog. It records the header, the role list and
    // the number of conflict rows, then accepts to continue or rejects to stop.
    const auto record = [&](bool goOn) {
        test::whenModalShows<TfrmsmUserRightConflict>([&, goOn](TfrmsmUserRightConflict& dialog) {
            shown << dialog.header();
            roles = QStringList();
            for (int row = 0; row < dialog.roleList()->count(); ++row)
                roles << dialog.roleList()->item(row)->text();
            conflicts = dialog.conflictGrid()->rowCount();
            goOn ? dialog.accept() : dialog.reject();
        });
    };
    // Starting from u05, the next conflicted user is u06. After Accept no later user conflicts, so
    // the list stays on u06.
    QVERIFY(locateRow(*users, u"sUserID"_s, {u"u05"_s}));
    record(true);
    m_screen->btnCheckRightClick(nullptr);
    QCOMPARE(shown, QStringList{u"u06【所在权限组】"_s});
    roles.sort();
    QCOMPARE(roles, (QStringList{u"一般用户"_s, u"管理员"_s}));
    QCOMPARE(conflicts, 1);
    QCOMPARE(current(), u"u06"_s);
    shown.clear();
    // Starting from u01, which belongs only to admin, the search finds u02; rejecting stops there
    // and the list stays on u02.
    QVERIFY(locateRow(*users, u"sUserID"_s, {u"u01"_s}));
    record(false);
    m_screen->btnCheckRightClick(nullptr);
    QCOMPARE(shown, QStringList{u"u02【所在权限组】"_s});
    QCOMPARE(current(), u"u02"_s);
}

// The editing button shows the role; the system role's code cannot be changed.
void tst_RoleRights::editRoleKeepsTheSystemCode() {
    openScreen(true);
    QTreeWidget& roles = *m_screen->roleTree();
    auto* editButton = m_screen->findChild<controls::TgwxCustomButton*>(u"btnEditRole"_s);
    roles.setCurrentItem(itemOf(roles, u"系统"_s));
    bool readOnly = false;
    test::whenModalShows<TFrmsmRoleAdd>([&readOnly](TFrmsmRoleAdd& dialog) {
        readOnly = dialog.codeEdit()->isReadOnly();
        dialog.nameEdit()->setText(u"系统权限组"_s);
        dialog.accept();
    });
    // Passing the edit button as sender opens the dialog for the selected role instead of a new
    // one. For the system role the code is read-only while the name can still be renamed.
    m_screen->btnAddRoleClick(editButton);
    QVERIFY(readOnly);
    QCOMPARE(db().scalar(u"SELECT sRoleName FROM smRole WHERE sRoleID = 'gwxsoft'"_s).toString(),
             u"系统权限组"_s);
    QVERIFY(itemOf(roles, u"系统权限组"_s));
    roles.setCurrentItem(itemOf(roles, u"一般用户"_s));
    // For an ordinary role the dialog shows the current code, uses the edit title and lets the
    // code change to users.
    test::whenModalShows<TFrmsmRoleAdd>([&readOnly](TFrmsmRoleAdd& dialog) {
        readOnly = dialog.codeEdit()->isReadOnly();
        QCOMPARE(dialog.codeEdit()->text(), u"user"_s);
        QCOMPARE(dialog.windowTitle(), u"修改权限组"_s);
        dialog.codeEdit()->setText(u"users"_s);
        dialog.accept();
    });
    m_screen->btnAddRoleClick(editButton);
    QVERIFY(!readOnly);
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smRole WHERE sRoleID = 'users'"_s).toInt(), 1);
}

// F2 reaches the quick search from anywhere in the screen; Enter in it runs the search.
void tst_RoleRights::searchKeys() {
    // zz1 is the only user matching zz, so the search result can be counted as 1.
    db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName, bUsable) VALUES "
                 "(:k, 'zz1', 'zz', :b)"_s,
                 {{"k", key('U', 7)}, {"b", true}});
    openScreen(true);
    // The window must be active for the key clicks to reach it.
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    m_screen->findChild<controls::TgwxPageControl*>(u"pcMain"_s)->setTabIndex(1);
    QLineEdit* search = m_screen->findChild<controls::TgwxTextEdit*>(u"txeValue"_s)->lineEdit();
    // Focus starts on the role tree, so F2 has to move it across the screen to the search.
    m_screen->roleTree()->setFocus();
    QTest::keyClick(m_screen.get(), Qt::Key_F2);
    // QTRY_COMPARE keeps polling the event loop until focus arrives or the wait times out.
    QTRY_COMPARE(QApplication::focusWidget(), search);
    QTest::keyClicks(search, u"zz"_s);
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(m_screen->dataSet(u"cdssmUser"_s)->rowCache().recordCount(), 1);
}

// Grants, role changes, memberships, passwords and user deletes reach the key-data log with who
// made them; a password never does.
void tst_RoleRights::changesAreLogged() {
    // The log is emptied so only this test's changes are counted.
    db().execute(u"DELETE FROM smLogKeyDataUpdate"_s);
    openScreen(true);
    QTreeWidget& menu = *m_screen->menuTree();
    QTreeWidget& roles = *m_screen->roleTree();
    menu.setCurrentItem(itemOf(menu, u"系统/用户"_s));
    // Granting 用户 logs five additions: 系统, 用户, 权限, 角色 and 成员.
    QVERIFY(m_screen->GrantMenuEntry(itemOf(roles, u"一般用户"_s)));
    roles.setCurrentItem(itemOf(roles, u"一般用户/系统/用户"_s));
    {
        test::BoxAnswerer answer(QMessageBox::Ok);
        // Deleting 一般用户/系统/用户 removes 用户 and everything below it.
        m_screen->btnDelRoleRightClick(nullptr);
    }
    QTreeWidget& members = *m_screen->membershipTree();
    m_screen->btnFreshUserRoleClick(nullptr);
    data::TgwxDataSet* users = m_screen->dataSet(u"cdssmUser"_s);
    QVERIFY(locateRow(*users, u"sUserID"_s, {u"u01"_s}));
    QVERIFY(m_screen->users().addMembership(itemOf(members, u"一般用户"_s)));
    users->Edit();
    test::whenModalShows<TfrmSetUserPassword>([](TfrmSetUserPassword& dialog) {
        dialog.passwordEdit()->setText(u"n3w"_s);
        dialog.confirmEdit()->setText(u"n3w"_s);
        dialog.confirm();
    });
    m_screen->btnPasswordClick(nullptr);
    users->Post();
    {
        test::BoxAnswerer answer(QMessageBox::Ok);
        // u01 is usable, so this delete only marks it, and the log records 1 to 0.
        m_screen->btnDelRightClick(nullptr);
    }
    db::Result rows = db().query(
        u"SELECT sTableName, sOperate, sOldValue, sNewValue, sKeyFieldValue, sContent, sUserID "
        "FROM smLogKeyDataUpdate ORDER BY tOperateTime, sContent"_s);
    QStringList logged;
    while (rows.next()) {
        QStringList values;
        // Six columns are collected, and the user column (6) is checked apart: every row must name
        // u01. No column may contain the typed password.
        for (int column = 0; column < 6; ++column)
            values << rows.value(column).toString();
        QCOMPARE(rows.value(6).toString(), u"u01"_s);
        QVERIFY(!values.join(u' ').contains(u"n3w"_s));
        logged << values.join(u'|');
    }
    const QStringList expected{
        u"smRoleRight|新增||系统|user|授予权限组[一般用户]菜单[系统]"_s,
        u"smRoleRight|新增||用户|user|授予权限组[一般用户]菜单[用户]"_s,
        u"smRoleRight|新增||权限|user|授予权限组[一般用户]菜单[权限]"_s,
        u"smRoleRight|新增||角色|user|授予权限组[一般用户]菜单[角色]"_s,
        u"smRoleRight|新增||成员|user|授予权限组[一般用户]菜单[成员]"_s,
        u"smRoleRight|删除|权限||user|收回权限组[一般用户]的菜单[权限]"_s,
        u"smUserRoleRelation|新增||一般用户|u01|用户[u01]加入权限组[一般用户]"_s,
        u"smUser|修改|******|******|u01|重设用户[u01]的登录密码"_s,
        u"smUser|修改|1|0|u01|停用用户[u01]"_s};
    for (const QString& row : expected)
        QVERIFY2(logged.contains(row), qPrintable(row + u"\n"_s + logged.join(u'\n')));
    // 5 additions, 4 deletes (用户, 权限, 角色, 成员), 1 membership, 1 password change and 1 disable make
    // 12.
    QCOMPARE(logged.size(), 12); // and the deletes of 用户's own row, 角色 and 成员
}

// A property dropped on the role's rights becomes a right row with the picked value; for the menu
// entry itself the entry's own right takes the property, and that right cannot be deleted here.
void tst_RoleRights::propertyRights() {
    const QString formClass = key('F', 1);
    // 权限 (C3) and the new btnSave (C9) share form class F1, so the property dialog lists both
    // controls.
    db().execute(u"UPDATE smControl SET usmFormClassGUID = :f WHERE uGUID = :c"_s,
                 {{"f", formClass}, {"c", key('C', 3)}});
    db().execute(u"INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlCode, "
                 "sControlName, usmFormClassGUID) VALUES (:k, :p, 'FormControl', 'btnSave', "
                 "'保存按钮', :f)"_s,
                 {{"k", key('C', 9)}, {"p", key('C', 3)}, {"f", formClass}});
    // C9 offers Enabled and C3 offers Visible, each with the value list True,False.
    db().execute(
        u"INSERT INTO smControlProperty (uGUID, usmControlGUID, sProperty, "
        "sPropertyValueList) VALUES (:a, :c9, 'Enabled', 'True,False'), "
        "(:b, :c3, 'Visible', 'True,False')"_s,
        {{"a", key('P', 1)}, {"b", key('P', 2)}, {"c9", key('C', 9)}, {"c3", key('C', 3)}});
    openScreen(true);
    QTreeWidget& menu = *m_screen->menuTree();
    QTreeWidget& roles = *m_screen->roleTree();
    menu.setCurrentItem(itemOf(menu, u"系统/用户/权限"_s));
    QVERIFY(m_screen->GrantMenuEntry(itemOf(roles, u"一般用户"_s)));
    roles.setCurrentItem(itemOf(roles, u"一般用户/系统/用户/权限"_s));
    QStringList offered;
    bool deleteRefused = false;
    // The handler works on the dialog while it is open. The checks inside fail the test without
    // closing the dialog, and the results read afterwards come out of it.
    test::whenModalShows<TfrmsmEditPropertys>([&](TfrmsmEditPropertys& shown) {
        TfrmsmEditPropertys* dialog = &shown;
        QCOMPARE(dialog->formControl()->FormName(), u"FrmsmParamEdit"_s);
        data::TgwxDataSet* controls = dialog->dataSet(u"cdssmControl"_s);
        data::TgwxDataSet* rights = dialog->dataSet(u"cdssmRoleRight"_s);
        QCOMPARE(controls->rowCache().recordCount(), 2);
        QCOMPARE(rights->rowCache().recordCount(), 1); // the entry's own grant
        QVERIFY(locateRow(*controls, u"sControlCode"_s, {u"btnSave"_s}));
        // Adding a property right puts the rights set in edit mode and disables the control grid
        // until the row is saved.
        dialog->addPropertyRight();
        QVERIFY(rights->isEditingRow());
        QVERIFY(!dialog->findChild<QWidget*>(u"grdControl"_s)->isEnabled());
        auto* values = dialog->findChild<controls::TgwxDBComboBox*>(u"cbPropertyValue"_s);
        // Opening and closing the popup fills the combo box with the values from
        // sPropertyValueList.
        QTest::mouseClick(values->comboBox(), Qt::LeftButton);
        values->comboBox()->hidePopup();
        for (int item = 0; item < values->comboBox()->count(); ++item)
            offered << values->comboBox()->itemText(item);
        rights->setFieldValue(u"sPropertyValue"_s, u"False"_s);
        dialog->btnSaveClick(nullptr);
        QVERIFY(locateRow(*controls, u"uGUID"_s, {key('C', 3)}));
        // On the menu entry's own control, the new property goes onto the entry's existing right
        // instead of a new row, so the rights count is 2 after both saves: C3's own right and C9's
        // new row.
        dialog->addPropertyRight();
        rights->setFieldValue(u"sPropertyValue"_s, u"False"_s);
        dialog->btnSaveClick(nullptr);
        QCOMPARE(rights->rowCache().recordCount(), 2);
        QVERIFY(locateRow(*rights, u"usmControlGuid"_s, {key('C', 3)}));
        const int before = rights->rowCache().recordCount();
        // Deleting C3's own right leaves the row count unchanged; the handler records the refusal.
        dialog->btnDeleteClick(nullptr);
        deleteRefused = rights->rowCache().recordCount() == before;
    });
    m_screen->btnPropertyClick(nullptr);
    QCOMPARE(offered, (QStringList{u"True"_s, u"False"_s}));
    QVERIFY(deleteRefused);
    QCOMPARE(db().scalar(u"SELECT sPropertyValue FROM smRoleRight WHERE usmRoleGUID = :r AND "
                         "usmControlGUID = :c AND sProperty = 'Enabled'"_s,
                         {{"r", key('A', 2)}, {"c", key('C', 9)}})
                 .toString(),
             u"False"_s);
    QCOMPARE(db().scalar(u"SELECT sProperty FROM smRoleRight WHERE usmRoleGUID = :r AND "
                         "usmControlGUID = :c"_s,
                         {{"r", key('A', 2)}, {"c", key('C', 3)}})
                 .toString(),
             u"Visible"_s);
}

// A screen opened for a user gets the properties its roles set on its controls; where two roles
// disagree on a Boolean, False wins.
void tst_RoleRights::propertyRightsTakeEffect() {
    // Control and property names are matched without regard to case, so btnA/Enabled and
    // BTNA/enabled resolve to one entry, and btnB's two Captions to another: 2 in total.
    QCOMPARE(module::resolvePropertyRights({{u"btnA"_s, u"Enabled"_s, u"True"_s, u"a"_s},
                                            {u"BTNA"_s, u"enabled"_s, u"False"_s, u"b"_s},
                                            {u"btnB"_s, u"Caption"_s, u"甲"_s, u"a"_s},
                                            {u"btnB"_s, u"Caption"_s, u"乙"_s, u"b"_s}})
                 .size(),
             2);
    db().execute(
        u"INSERT INTO smFormClass (uGUID, sFormClassName) VALUES (:k, 'TFrmsmRoleRight')"_s,
        {{"k", key('F', 2)}});
    // Both controls name themselves as parent and belong to the form class registered for
    // TFrmsmRoleRight.
    db().execute(u"INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlName, "
                 "usmFormClassGUID) VALUES (:k, :k, 'FormControl', 'btnClose', :f), "
                 "(:q, :q, 'FormControl', 'btnQuery', :f)"_s,
                 {{"k", key('C', 8)}, {"q", key('C', 7)}, {"f", key('F', 2)}});
    // u01 now belongs to both admin and user, so both roles' rows apply to it.
    db().execute(u"INSERT INTO smUserRoleRelation (uGUID, sUserID, usmRoleGUID) VALUES "
                 "(:k, 'u01', :r)"_s,
                 {{"k", key('M', 2)}, {"r", key('A', 2)}});
    // btnClose gets True from admin and False from user, and False must win. btnQuery gets a
    // caption plus a property it lacks, and loading the form must still succeed.
    db().execute(u"INSERT INTO smRoleRight (uGUID, usmRoleGUID, usmControlGUID, sProperty, "
                 "sPropertyValue) VALUES (:a, :admin, :close, 'Enabled', 'True'), "
                 "(:b, :user, :close, 'Enabled', 'False'), (:c, :admin, :query, 'Caption', "
                 "'查找'), (:d, :admin, :query, 'NoSuchProperty', 'x')"_s,
                 {{"a", key('R', 1)},
                  {"b", key('R', 2)},
                  {"c", key('R', 3)},
                  {"d", key('R', 4)},
                  {"admin", key('A', 1)},
                  {"user", key('A', 2)},
                  {"close", key('C', 8)},
                  {"query", key('C', 7)}});
    // No screen is served here; the form is loaded as the module would load it for u01.
    cleanup();
    m_host = std::make_unique<test::ServedMainForm>(db(), u"u01"_s);
    const host::HostApplication host{this, &m_host->form, {}};
    QPointer<QWidget> form = module::loadForm(host, u"TFrmsmRoleRight"_s, {}, 2);
    QVERIFY(form);
    // QPointer becomes null if the form is already gone, and deleting null does nothing.
    const auto release = qScopeGuard([&form] { delete form; });
    QVERIFY(!form->findChild<QWidget*>(u"btnClose"_s)->isEnabled());
    QCOMPARE(form->findChild<QWidget*>(u"btnQuery"_s)->property("Caption").toString(), u"查找"_s);
    // Another user's roles set nothing.
    m_host->control().user.userId = u"nobody"_s;
    QPointer<QWidget> other = module::loadForm(host, u"TFrmsmRoleRight"_s, {}, 2);
    QVERIFY(other);
    const auto releaseOther = qScopeGuard([&other] { delete other; });
    QVERIFY(other->findChild<QWidget*>(u"btnClose"_s)->isEnabled());
}

// The screen cannot close while its trees are rebuilt (its base panel is off meanwhile).
void tst_RoleRights::noCloseWhileRebuilding() {
    openScreen(true);
    // The base panel is switched off as it would be during a rebuild; close must refuse and the
    // window must stay visible.
    m_screen->basePanel()->setEnabled(false);
    QVERIFY(!m_screen->close());
    QVERIFY(m_screen->isVisible());
    // Switched back on, so the screen can close in cleanup.
    m_screen->basePanel()->setEnabled(true);
}

// A copied role holds every right and property right of its original under keys of its own.
void tst_RoleRights::copyRoleWithItsRights() {
    openScreen(true);
    QTreeWidget& menu = *m_screen->menuTree();
    QTreeWidget& roles = *m_screen->roleTree();
    menu.setCurrentItem(itemOf(menu, u"系统/用户/权限"_s));
    // Granting 权限 gives 一般用户 5 rows.
    QVERIFY(m_screen->GrantMenuEntry(itemOf(roles, u"一般用户"_s)));
    // An extra Enabled property row on 报表 brings the role to 6 rows; the copy must bring it along
    // too.
    db().execute(u"INSERT INTO smRoleRight (uGUID, usmRoleGUID, usmControlGUID, sProperty, "
                 "sPropertyValue) VALUES (:k, :r, :c, 'Enabled', 'False')"_s,
                 {{"k", key('R', 9)}, {"r", key('A', 2)}, {"c", key('C', 6)}});
    // A right node below the role is selected; the copy still starts from its role, whose name
    // fills the dialog.
    roles.setCurrentItem(itemOf(roles, u"一般用户/系统/用户"_s));
    test::whenModalShows<TFrmsmRoleAdd>([](TFrmsmRoleAdd& dialog) {
        QCOMPARE(dialog.windowTitle(), u"复制权限组"_s);
        QCOMPARE(dialog.nameEdit()->text(), u"一般用户"_s);
        dialog.codeEdit()->setText(u"user2"_s);
        dialog.nameEdit()->setText(u"一般用户二"_s);
        dialog.accept();
    });
    m_screen->copyRoleClick();
    const QString copy =
        db().scalar(u"SELECT uGUID FROM smRole WHERE sRoleID = 'user2'"_s).toString();
    QVERIFY(!copy.isEmpty());
    QCOMPARE(rightsOf(copy), rightsOf(key('A', 2)));
    QCOMPARE(rightsOf(copy), 6);
    QCOMPARE(db().scalar(u"SELECT sPropertyValue FROM smRoleRight WHERE usmRoleGUID = :r AND "
                         "sProperty = 'Enabled'"_s,
                         {{"r", copy}})
                 .toString(),
             u"False"_s);
    // Twelve distinct keys: the 6 original rows plus 6 copies, each with a key of its own.
    QCOMPARE(db().scalar(u"SELECT COUNT(DISTINCT uGUID) FROM smRoleRight"_s).toInt(), 12);
    QTreeWidgetItem* copied = itemOf(roles, u"一般用户二"_s);
    QVERIFY(copied);
    m_screen->LoadRoleRights(copied);
    QVERIFY(itemOf(roles, u"一般用户二/系统/用户/权限/成员"_s));
}

// Entries granted by exactly one role, in menu order with their paths; property rows and grants
// of other controls make no difference.
void tst_RoleRights::roleDifferences() {
    // A non-menu button under 用户; admin's grant of it must not show as a difference.
    db().execute(u"INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlName) "
                 "VALUES (:k, :p, 'Button', 'btnSave')"_s,
                 {{"k", key('C', 90)}, {"p", key('C', 2)}});
    // admin holds 系统, 用户, 权限 and the button; user holds 用户 and 报表, plus a property row on 用户 with
    // key R252.
    grant(1, {1, 2, 3, 90});
    grant(2, {2, 6});
    grant(2, {2}, u"False"_s);
    QStringList found;
    for (const RoleDifference& difference :
         screens::rights::roleDifferences(db(), key('A', 1), key('A', 2)))
        found << difference.path + (difference.grantedByFirst ? u" <"_s : u" >"_s);
    // 用户 is held by both; 系统 and 权限 only by admin (<); 报表 only by user (>). They come in menu
    // order, with their paths.
    QCOMPARE(found, (QStringList{u"系统 <"_s, u"系统/用户/权限 <"_s, u"报表 >"_s}));
    // A role compared with itself has no differences.
    QVERIFY(screens::rights::roleDifferences(db(), key('A', 2), key('A', 2)).isEmpty());
}

// The menu a user sees: granted entries with their roles, an entry without its granted parent
// at the top level, disabled entries; everything for super users and system members.
void tst_RoleRights::effectiveRights() {
    // u01 now belongs to both admin and user.
    db().execute(u"INSERT INTO smUserRoleRelation (uGUID, sUserID, usmRoleGUID) VALUES "
                 "(:k, 'u01', :r)"_s,
                 {{"k", key('M', 2)}, {"r", key('A', 2)}});
    // admin grants 用户 and 权限; user grants 权限 and 报表 and sets Enabled False on 报表. 系统 is never
    // granted, so 用户 shows at the top level, marked orphan, with 权限 one level down, naming both
    // roles.
    grant(1, {2, 3});
    grant(2, {3, 6});
    grant(2, {6}, u"False"_s);
    EffectiveRights rights = screens::rights::effectiveRights(db(), u"u01"_s);
    QCOMPARE(rights.scope, EffectiveRights::Scope::Granted);
    QStringList shown;
    for (const EffectiveEntry& entry : rights.entries)
        shown << u"%1%2 [%3]%4%5"_s.arg(QString(entry.depth, u'-'), entry.caption,
                                        entry.roles.join(u','), entry.enabled ? u""_s : u" off"_s,
                                        entry.parentHidden ? u" orphan"_s : u""_s);
    QCOMPARE(shown, (QStringList{u"用户 [管理员] orphan"_s, u"-权限 [管理员,一般用户]"_s,
                                 u"报表 [一般用户] off"_s}));

    // User type 1 makes u01 a super user, who sees all six entries.
    db().execute(u"UPDATE smUser SET iUserType = 1 WHERE sUserID = 'u01'"_s);
    rights = screens::rights::effectiveRights(db(), u"u01"_s);
    QCOMPARE(rights.scope, EffectiveRights::Scope::SuperUser);
    QCOMPARE(rights.entries.size(), 6);
    db().execute(u"UPDATE smUser SET iUserType = 0 WHERE sUserID = 'u01'"_s);
    // Membership in the system role (A3) gives the SystemRole scope, once the user type is back to
    // 0.
    db().execute(u"INSERT INTO smUserRoleRelation (uGUID, sUserID, usmRoleGUID) VALUES "
                 "(:k, 'u01', :r)"_s,
                 {{"k", key('M', 3)}, {"r", key('A', 3)}});
    QCOMPARE(screens::rights::effectiveRights(db(), u"u01"_s).scope,
             EffectiveRights::Scope::SystemRole);
    // A user code carrying a quoted condition matches no user.
    QCOMPARE(screens::rights::effectiveRights(db(), u"u01' OR '1'='1"_s).scope,
             EffectiveRights::Scope::NoSuchUser);
}

// The comparison starts from the selected role and follows the chosen roles; the user's menu
// opens from the user page for the current user.
void tst_RoleRights::overviewDialogs() {
    // admin grants 系统 and 用户; user grants 报表. The comparison of the two lists three entries, with
    // 报表 last, credited to 一般用户.
    grant(1, {1, 2});
    grant(2, {6});
    openScreen(true);
    QTreeWidget& roles = *m_screen->roleTree();
    roles.setCurrentItem(itemOf(roles, u"管理员"_s));
    test::whenModalShows<TfrmsmRoleCompare>([](TfrmsmRoleCompare& dialog) {
        QCOMPARE(dialog.firstRole()->currentText(), u"管理员(admin)"_s);
        QCOMPARE(dialog.differences()->topLevelItemCount(), 3);
        QCOMPARE(dialog.differences()->topLevelItem(2)->text(1), u"一般用户"_s);
        // Picking the same role twice clears the list and asks for two different roles.
        dialog.secondRole()->setCurrentIndex(dialog.firstRole()->currentIndex());
        QCOMPARE(dialog.differences()->topLevelItemCount(), 0);
        QCOMPARE(dialog.summary(), u"请选择两个不同的权限组"_s);
        // The system role grants nothing, so only admin's two entries differ.
        dialog.secondRole()->setCurrentText(u"系统(gwxsoft)"_s);
        QCOMPARE(dialog.summary(), u"2 项菜单只由其中一个权限组授予"_s);
        dialog.accept();
    });
    m_screen->compareRolesClick();

    // The user rights button is used from the user page; u01 belongs only to admin here, so its
    // menu is 系统 and 系统/用户, both from 管理员.
    m_screen->findChild<controls::TgwxPageControl*>(u"pcMain"_s)->setTabIndex(1);
    bool shown = false;
    test::whenModalShows<TfrmsmUserRights>([&shown](TfrmsmUserRights& dialog) {
        shown = true;
        QCOMPARE(dialog.header(), u"u01 能看到的菜单共 2 项"_s);
        QCOMPARE(pathsOf(*dialog.menuTree()), (QStringList{u"系统"_s, u"系统/用户"_s}));
        QCOMPARE(dialog.menuTree()->topLevelItem(0)->text(1), u"管理员"_s);
        dialog.accept();
    });
    m_screen->findChild<controls::TgwxCustomButton*>(u"btnUserRights"_s)->Click();
    QVERIFY(shown);
}

QTEST_MAIN(tst_RoleRights)
#include "tst_rolerights.moc"
