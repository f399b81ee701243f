// The menu screen on both backends: the data-aware tree, moves, new entries, copies, deletes,
// renumbering and the update script.
#include "BoxAnswerer.h"
#include "BoxRecorder.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "ModalSteps.h"
#include "RawDatabase.h"
#include "TestKeys.h"
#include "TreePaths.h"
#include "controls/common/SaveFileChooser.h"
#include "controls/multivalue/TgwxCheckComboBoxEx.h"
#include "controls/trees/NodeDropTree.h"
#include "controls/trees/TgwxDBTreeView.h"
#include "data/dataset/DataSetSupport.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "module/ModuleStart.h"
#include "platform/codec/GbkCodec.h"
#include "platform/db/Connection.h"
#include "platform/db/Result.h"
#include "platform/db/RowCache.h"
#include "platform/db/ScriptRunner.h"
#include "platform/db/SequentialGuid.h"
#include "screens/formclass/TFrmsmFormClass.h"
#include "screens/formclass/TFrmsmParamEdit.h"
#include "screens/formclass/TfrmsmComponentProperty.h"
#include "screens/formclass/TfrmsmSelectParams.h"
#include "screens/menu/MenuEntryOperations.h"
#include "screens/menu/MenuScript.h"
#include "screens/menu/TFrmsmMenuManage.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using namespace qz;
using namespace qz::screens::menu;
using namespace Qt::StringLiterals;
using test::DatabaseFixture;
using test::itemOf;
using test::key;
using test::pathsOf;

namespace {

// The menu: 系统 > (用户 > 权限, 日志), and 报表 beside it, whose parent is its own key.
struct MenuRow {
    // The number gives the row's key as key('C', number), its code as "M" plus the number and its
    // menu order, so row 3 becomes code M3 with order 3.
    int number;
    int parent; // 0: the empty key; the row's own number: itself
    const char16_t* name;
    // Only a row with this set gets usmFormClassGUID key('K', 1); the others store null there. In
    // the table below that is 权限 alone.
    bool withClass;
};
// Menu order equals the number, so under 系统 the child 用户 (order 2) comes before 日志 (order 5). 报表
// has parent 4, its own key, which puts it on the top level.
constexpr MenuRow menuRows[] = {{1, 0, u"系统", false},
                                {2, 1, u"用户", false},
                                {3, 2, u"权限", true},
                                {4, 4, u"报表", false},
                                {5, 1, u"日志", false}};

} // namespace

// Because initTestCase_data supplies global data rows, Qt runs every test function once per
// backend row. The fixture's current() connection then points at that backend.
class tst_MenuManage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row added here names one database backend, and the whole suite repeats for each row.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    // Runs before every test function, so each test starts from the same seeded rows whatever the
    // previous test changed.
    void init();
    // Closes the screen and its host after each test, so no window or dataset outlives a test.
    void cleanup();

    void treeFollowsTheRows();
    void arrowMoves_data();
    void arrowMoves();
    void dropsMoveUnderOrBefore();
    void newEntryUnderTheSelection();
    void copyAllCopiesTheSubtree();
    void deleteRefusesAsksAndRemovesDependants();
    void failedDeleteKeepsEverything();
    void renumberThroughTheWholeTree();
    void scriptOfADeepEntry();
    void scriptOfATopLevelEntry();
    void scriptFile();
    void scriptInstallsTheEntryElsewhere_data();
    void scriptInstallsTheEntryElsewhere();
    void parameterValuesOfAnEntry();
    void deletingAParameter_data();
    void deletingAParameter();
    void readingParametersFromTheClass();
    void deletingAFormClass_data();
    void deletingAFormClass();
    void controlsAndPropertiesOfAClass();

private:
    // The connection of the backend row that is running now.
    db::Connection& db() { return m_fixture.current(); }
    // Opens a fresh menu screen over a new host and loads the tree with the refresh button.
    void openScreen();
    // The parameter dialog for the form class, in entry mode with `entry` (0: class mode).
    std::unique_ptr<screens::formclass::TFrmsmParamEdit> openParameters(int entry);
    // Makes the server refuse every delete on `table`; the returned step takes that back.
    std::function<void()> refuseDeletesOn(const QString& table);
    // The plain tree widget inside the screen's data-aware menu tree. Tests select nodes and read
    // paths through it.
    QTreeWidget& tree() { return *m_screen->menuTree()->treeWidget(); }
    // Reads the stored parent key of entry `entry`, looked up by key('C', entry). A top-level
    // entry written by a move shows its own key here.
    QString parentOf(int entry) {
        return db()
            .scalar(u"SELECT usmControlGUID FROM smControl WHERE uGUID = :k"_s,
                    {{"k", key('C', entry)}})
            .toString();
    }
    // Counts the rows of `table` that point at entry `entry` through usmControlGUID. The table
    // name is pasted into the SQL text, so callers pass only fixed table names.
    int countOf(const QString& table, int entry) {
        return db()
            .scalar(u"SELECT COUNT(*) FROM "_s + table + u" WHERE usmControlGUID = :k"_s,
                    {{"k", key('C', entry)}})
            .toInt();
    }

    // Opened with the schema only; init fills in every row the tests need.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    // The main form the screens run under, opened on db() for the user "admin". openScreen
    // replaces it and cleanup destroys it.
    std::unique_ptr<test::ServedMainForm> m_host;
    // Destroyed before m_host in cleanup, which is the reverse of the order openScreen creates
    // them.
    std::unique_ptr<TFrmsmMenuManage> m_screen;
};

// Starts the module once for the whole run and swaps in an SQL log built from an empty string.
void tst_MenuManage::initTestCase() {
    module::startModule();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

void tst_MenuManage::init() {
    // The list takes in every table a test writes to, so leftover rows from a copy, a new entry or
    // a read parameter never reach the next test.
    for (const char* table : {"smControl", "smFormClass", "smFileManage", "smFormclassParameter",
                              "smControlParameterValue", "smRoleRight", "smRole", "smUser",
                              "smUserRoleRelation", "smControlProperty", "pbFlowChartNodeMenu"})
        db().execute(u"DELETE FROM "_s + QLatin1String(table));
    // Writes the five menu rows. A parent of 0 becomes db::EmptyKey, and any other parent becomes
    // key('C', parent), which for 报表 is its own key. Each row uses its name for both the name and
    // the caption.
    for (const MenuRow& row : menuRows)
        db().execute(u"INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlCode, "
                     "sControlName, sControlCaption, iFormShowModel, usmFormClassGUID, "
                     "iMenuOrder, sCreator, tCreateTime) VALUES (:k, :p, 'MainMenu', :c, :n, :n, "
                     "0, :f, :o, 'admin', '2026-01-02 03:04:05')"_s,
                     {{"k", key('C', row.number)},
                      {"p", row.parent ? key('C', row.parent) : db::EmptyKey},
                      {"c", u"M%1"_s.arg(row.number)},
                      {"n", QString::fromUtf16(row.name)},
                      {"f", row.withClass ? QVariant(key('K', 1)) : QVariant()},
                      {"o", row.number}});
    // The file's stored time is the one the exported script sets back by a day.
    db().execute(u"INSERT INTO smFileManage (uGUID, sFileName, tFileTime) VALUES "
                 "(:k, 'qzsm.dll', '2026-03-05 10:00:00')"_s,
                 {{"k", key('F', 1)}});
    // The one form class, marked usable and linked to the file above. Entry 3 refers to it.
    db().execute(u"INSERT INTO smFormClass (uGUID, sFormClassName, sFormClassCaption, "
                 "usmFileManageGUID, bUsable, sCreator, tCreateTime) VALUES (:k, 'TFrmDemo', "
                 "'演示', :f, 1, 'admin', '2026-01-02 03:04:05')"_s,
                 {{"k", key('K', 1)}, {"f", key('F', 1)}});
    // A list parameter of the class whose allowed values are True and False.
    db().execute(u"INSERT INTO smFormclassParameter (uGUID, usmFormClassGUID, sParameterName, "
                 "sValueType, sValueList, bUsable) VALUES (:k, :c, 'IsSystem', 'List', "
                 "'True,False', 1)"_s,
                 {{"k", key('P', 1)}, {"c", key('K', 1)}});
    // Entry 3 stores True for that parameter. The parameter and delete tests read and change this
    // row.
    db().execute(u"INSERT INTO smControlParameterValue (uGUID, usmControlGUID, "
                 "usmFormClassParameterGUID, sParameterValue) VALUES (:k, :c, :p, 'True')"_s,
                 {{"k", key('V', 1)}, {"c", key('C', 3)}, {"p", key('P', 1)}});
    db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName, sPassWord, bUsable) VALUES "
                 "(:k, 'gwxsoft', '系统', 'x', 1)"_s,
                 {{"k", key('U', 1)}});
    // Two roles. R1 belongs to gwxsoft and is the system role whose rights the script exports; R2
    // is a second role that the script must leave out.
    db().execute(u"INSERT INTO smRole (uGUID, sRoleID, sRoleName) VALUES (:s, 'gwxsoft', '系统'), "
                 "(:o, 'clerk', '文员')"_s,
                 {{"s", key('R', 1)}, {"o", key('R', 2)}});
    // Links the user gwxsoft to role R1.
    db().execute(u"INSERT INTO smUserRoleRelation (uGUID, sUserID, usmRoleGUID) VALUES "
                 "(:k, 'gwxsoft', :r)"_s,
                 {{"k", key('M', 1)}, {"r", key('R', 1)}});
    // Numbers the right keys G1 to G3: R1 on entry 1, R1 on entry 3 and R2 on entry 3. So entry 3
    // has two rights and entry 1 has one.
    int right = 0;
    for (const auto& [role, entry] : {std::pair{1, 1}, {1, 3}, {2, 3}})
        db().execute(u"INSERT INTO smRoleRight (uGUID, usmRoleGUID, usmControlGUID) VALUES "
                     "(:k, :r, :c)"_s,
                     {{"k", key('G', ++right)}, {"r", key('R', role)}, {"c", key('C', entry)}});
    // Entry 3's control property and the flow-chart link below are the dependants that a delete of
    // entry 3 must also remove.
    db().execute(u"INSERT INTO smControlProperty (uGUID, usmControlGUID, sProperty, "
                 "sPropertyValueList) VALUES (:k, :c, 'Enabled', 'True,False')"_s,
                 {{"k", key('Q', 1)}, {"c", key('C', 3)}});
    db().execute(u"INSERT INTO pbFlowChartNodeMenu (uGUID, usmControlGUID) VALUES (:k, :c)"_s,
                 {{"k", key('W', 1)}, {"c", key('C', 3)}});
}

// The screen goes first because openScreen creates it after the host.
void tst_MenuManage::cleanup() {
    m_screen.reset();
    m_host.reset();
}

// Calling cleanup first lets a test open the screen more than once, as openParameters does, and
// always get a new host and screen.
void tst_MenuManage::openScreen() {
    cleanup();
    m_host = std::make_unique<test::ServedMainForm>(db(), u"admin"_s);
    m_screen = std::make_unique<TFrmsmMenuManage>();
    m_screen->InitForm();
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    QCOMPARE(tree().topLevelItemCount(), 0); // empty until refreshed
    // Loads the rows, which builds the tree.
    m_screen->btnRefreshClick(nullptr);
}

// A row stands under its parent's node, on the top level when its parent is the empty key or
// its own key; siblings by menu order; the current node and row follow each other.
void tst_MenuManage::treeFollowsTheRows() {
    openScreen();
    // pathsOf walks the tree depth first, so each child follows its parent and siblings keep menu
    // order.
    QCOMPARE(pathsOf(tree()), (QStringList{u"系统"_s, u"系统/用户"_s, u"系统/用户/权限"_s,
                                           u"系统/日志"_s, u"报表"_s}));
    // The screen's dataset of menu entries, which the tree is bound to.
    data::TgwxDataSet& entries = *m_screen->entries();
    // Selecting a node moves the dataset to that node's row.
    tree().setCurrentItem(itemOf(tree(), u"报表"_s));
    QCOMPARE(entries.fieldValue(u"sControlName"_s).toString(), u"报表"_s);
    // The link also works the other way: locating the row makes its node current.
    QVERIFY(entries.Locate(u"uGUID"_s, {key('C', 3)}));
    QCOMPARE(tree().currentItem(), itemOf(tree(), u"系统/用户/权限"_s));
    // The row carries the class name and the file name joined through usmFormClassGUID.
    QCOMPARE(entries.fieldValue(u"sFormClassName"_s).toString(), u"TFrmDemo"_s);
    QCOMPARE(entries.fieldValue(u"sFileName"_s).toString(), u"qzsm.dll"_s);
}

// Each row names a button slot, the path of the node to select, the expected tree afterwards,
// which entry's parent to check and what that parent must be.
void tst_MenuManage::arrowMoves_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("moved");  // 0: nothing moved
    QTest::addColumn<int>("parent"); // the moved entry's parent afterwards; its own for the top
    // 日志, the second child of 系统, swaps with 用户 and stays under entry 1.
    QTest::newRow("< goes before the previous sibling")
        << "btnUp"
        << "系统/日志" << QStringList{"系统", "系统/日志", "系统/用户", "系统/用户/权限", "报表"}
        << 5 << 1;
    // With 0 for moved, no parent is checked, and the tree must be unchanged.
    QTest::newRow("< of a first child does nothing")
        << "btnUp"
        << "系统/用户" << QStringList{"系统", "系统/用户", "系统/用户/权限", "系统/日志", "报表"}
        << 0 << 0;
    // On 用户, the next sibling 日志 is the one that moves, so entry 5 is checked and keeps parent 1.
    QTest::newRow("> puts the next sibling before")
        << "btnDown"
        << "系统/用户" << QStringList{"系统", "系统/日志", "系统/用户", "系统/用户/权限", "报表"}
        << 5 << 1;
    QTest::newRow("> of a last child does nothing")
        << "btnDown"
        << "报表" << QStringList{"系统", "系统/用户", "系统/用户/权限", "系统/日志", "报表"} << 0
        << 0;
    // 权限 leaves 用户 and lands just before it under 系统, so its parent becomes entry 1.
    QTest::newRow("<< goes before its parent")
        << "btnOut"
        << "系统/用户/权限" << QStringList{"系统", "系统/权限", "系统/用户", "系统/日志", "报表"}
        << 3 << 1;
    // 用户 leaves 系统 and goes before it on the top level with its subtree. Its stored parent becomes
    // its own key, 2.
    QTest::newRow("<< to the top level writes the own key")
        << "btnOut"
        << "系统/用户" << QStringList{"用户", "用户/权限", "系统", "系统/日志", "报表"} << 2 << 2;
    QTest::newRow("<< on the top level does nothing")
        << "btnOut"
        << "报表" << QStringList{"系统", "系统/用户", "系统/用户/权限", "系统/日志", "报表"} << 0
        << 0;
    // The next sibling of 系统 is 报表, so 系统 and its whole subtree go under entry 4.
    QTest::newRow(">> becomes the first child of the next sibling")
        << "btnIn"
        << "系统"
        << QStringList{"报表", "报表/系统", "报表/系统/用户", "报表/系统/用户/权限",
                       "报表/系统/日志"}
        << 1 << 4;
}

// Calls the slot named after the button, for example btnUpClick, through the meta-object with a
// null sender. The QVERIFY fails when no such invokable slot exists.
void tst_MenuManage::arrowMoves() {
    QFETCH(QString, button);
    QFETCH(QString, selected);
    QFETCH(QStringList, paths);
    QFETCH(int, moved);
    QFETCH(int, parent);
    openScreen();
    tree().setCurrentItem(itemOf(tree(), selected));
    QVERIFY(QMetaObject::invokeMethod(m_screen.get(), (button + u"Click"_s).toLatin1().constData(),
                                      Q_ARG(QObject*, nullptr)));
    // The tree must show the expected order at once, without a refresh.
    QCOMPARE(pathsOf(tree()), paths);
    if (moved)
        QCOMPARE(parentOf(moved), key('C', parent));
    // The moved node stays current; it is compared by the last part of its path.
    QVERIFY(tree().currentItem());
    QCOMPARE(tree().currentItem()->text(0), selected.section(u'/', -1));
    // The order numbers wait for the renumbering.
    QCOMPARE(
        db().scalar(u"SELECT iMenuOrder FROM smControl WHERE uGUID = :k"_s, {{"k", key('C', 5)}})
            .toInt(),
        5);
}

// A drop makes the node the target's last child; with Shift it goes just before the target.
// While dragging, the tree marks the place and refuses a drop into the node's own subtree.
void tst_MenuManage::dropsMoveUnderOrBefore() {
    openScreen();
    // Without a modifier, 报表 becomes the last child of 用户, after 权限, and its stored parent changes
    // from its own key to entry 2.
    m_screen->tvMenuDropped(itemOf(tree(), u"报表"_s), itemOf(tree(), u"系统/用户"_s),
                            Qt::NoModifier);
    QCOMPARE(pathsOf(tree()), (QStringList{u"系统"_s, u"系统/用户"_s, u"系统/用户/权限"_s,
                                           u"系统/用户/报表"_s, u"系统/日志"_s}));
    QCOMPARE(parentOf(4), key('C', 2));
    // With Shift, 日志 goes just before 用户 as its sibling under 系统.
    m_screen->tvMenuDropped(itemOf(tree(), u"系统/日志"_s), itemOf(tree(), u"系统/用户"_s),
                            Qt::ShiftModifier);
    QCOMPARE(pathsOf(tree()), (QStringList{u"系统"_s, u"系统/日志"_s, u"系统/用户"_s,
                                           u"系统/用户/权限"_s, u"系统/用户/报表"_s}));

    // The tree widget is used as a NodeDropTree to reach the drag-state helpers without a real
    // mouse drag.
    auto& drops = static_cast<controls::NodeDropTree&>(tree());
    // Marks 用户 as the node being dragged, so dropPlaceAt judges targets against its subtree.
    drops.setDraggedNode(itemOf(tree(), u"系统/用户"_s));
    // 权限 lies inside the dragged node's subtree, so a drop there yields no target.
    const QPoint own = drops.visualItemRect(itemOf(tree(), u"系统/用户/权限"_s)).center();
    QVERIFY(!drops.dropPlaceAt(own, Qt::NoModifier).target);
    const QPoint other = drops.visualItemRect(itemOf(tree(), u"系统/日志"_s)).center();
    // 日志 is outside that subtree, and with Shift the place is before it.
    QCOMPARE(drops.dropPlaceAt(other, Qt::ShiftModifier).target, itemOf(tree(), u"系统/日志"_s));
    QVERIFY(drops.dropPlaceAt(other, Qt::ShiftModifier).before);
    // Clears the drag state so the tree does not keep it after the test.
    drops.setDraggedNode(nullptr);
}

// A new entry goes under the selected one, numbered after its children, or first on the top
// level; once saved it has its node and the property "Enabled". The tree and the structure
// buttons rest while the entry is edited.
void tst_MenuManage::newEntryUnderTheSelection() {
    openScreen();
    data::TgwxDataSet& entries = *m_screen->entries();
    tree().setCurrentItem(itemOf(tree(), u"系统"_s));
    // Adds under 系统 because it is the selected node.
    m_screen->btnAddClick(nullptr);
    QVERIFY(entries.isEditingRow());
    QCOMPARE(entries.fieldValue(u"usmControlGUID"_s).toString(), key('C', 1));
    // 系统 has two children, so the new entry is expected as the third one.
    QCOMPARE(entries.fieldValue(u"iMenuOrder"_s).toInt(), 3);
    // The tree and the delete button are off while the row is being edited, so the structure
    // cannot change under an unsaved row.
    QVERIFY(!tree().isEnabled());
    QVERIFY(!m_screen->findChild<QWidget*>(u"btnDelete"_s)->isEnabled());
    entries.setFieldValue(u"sControlName"_s, u"新菜单"_s);
    entries.Post();
    QVERIFY(tree().isEnabled());
    QVERIFY(itemOf(tree(), u"系统/新菜单"_s));
    // The key is read after Post, once the saved row has one.
    const QString added = entries.fieldValue(u"uGUID"_s).toString();
    QCOMPARE(db().scalar(u"SELECT sPropertyValueList FROM smControlProperty WHERE "
                         "usmControlGUID = :k AND sProperty = 'Enabled'"_s,
                         {{"k", added}})
                 .toString(),
             u"True,False"_s);
    // A second edit and save of the same row must not add the Enabled property again.
    entries.Edit();
    entries.Post(); // saving again adds no second property
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smControlProperty WHERE usmControlGUID = :k"_s,
                         {{"k", added}})
                 .toInt(),
             1);

    // With nothing selected, the new row goes to the top level with the empty key as its parent
    // and order 1.
    tree().setCurrentItem(nullptr);
    m_screen->btnAddClick(nullptr);
    QCOMPARE(entries.fieldValue(u"usmControlGUID"_s).toString(), db::EmptyKey);
    QCOMPARE(entries.fieldValue(u"iMenuOrder"_s).toInt(), 1);
    // Discards the unsaved top-level row so nothing of it is written.
    entries.Cancel();
}

// "全部复制" copies the entry and everything below it, each level renamed, the copied children
// under the copies, with their parameter values.
void tst_MenuManage::copyAllCopiesTheSubtree() {
    openScreen();
    tree().setCurrentItem(itemOf(tree(), u"系统/用户"_s));
    // Copies 用户 and everything below it.
    m_screen->copyAllClick();
    // Each copied level gets a prefix on its name. The original subtree stays as it was.
    QVERIFY(itemOf(tree(), u"系统/复制用户/复制权限"_s));
    QVERIFY(itemOf(tree(), u"系统/用户/权限"_s));
    // Codes get the prefix too: COPYM3 is the copy of 权限 (M3).
    const QString copy =
        db().scalar(u"SELECT uGUID FROM smControl WHERE sControlCode = 'COPYM3'"_s).toString();
    QVERIFY(!copy.isEmpty());
    // The parent of COPYM3 has the code COPYM2, so the copied child hangs under the copied parent
    // and not under the original 用户.
    QCOMPARE(db().scalar(u"SELECT sControlCode FROM smControl WHERE uGUID = (SELECT "
                         "usmControlGUID FROM smControl WHERE uGUID = :k)"_s,
                         {{"k", copy}})
                 .toString(),
             u"COPYM2"_s);
    // The copied 权限 also carries its parameter value True.
    QCOMPARE(db().scalar(u"SELECT sParameterValue FROM smControlParameterValue WHERE "
                         "usmControlGUID = :k"_s,
                         {{"k", copy}})
                 .toString(),
             u"True"_s);
    // A single copy stays beside the entry and leaves the children alone; the copy of a top-level
    // entry filed under its own key goes to the top level, not under the entry.
    tree().setCurrentItem(itemOf(tree(), u"报表"_s));
    // Copying 报表, whose parent is its own key, must give exactly one path 复制报表, on the top level.
    m_screen->btnCopyClick(nullptr);
    QCOMPARE(pathsOf(tree()).filter(u"复制报表"_s), QStringList{u"复制报表"_s});
}

// An entry with children is refused, Cancel keeps it, OK removes it with its rights, parameter
// values, flow-chart links and control properties.
void tst_MenuManage::deleteRefusesAsksAndRemovesDependants() {
    openScreen();
    {
        // 系统 has children, so the delete is refused with a message. BoxAnswerer answers the box
        // and keeps its text.
        tree().setCurrentItem(itemOf(tree(), u"系统"_s));
        test::BoxAnswerer box(QMessageBox::Ok);
        m_screen->btnDeleteClick(nullptr);
        QCOMPARE(box.seen().text, u"有子节点，不能删除！"_s);
    }
    tree().setCurrentItem(itemOf(tree(), u"系统/用户/权限"_s));
    {
        // Cancel on the question leaves the entry and its node in place.
        test::BoxAnswerer box(QMessageBox::Cancel);
        m_screen->btnDeleteClick(nullptr);
        QCOMPARE(box.seen().text, u"此操作将删除与[权限]功能相关的权限设置，是否继续？"_s);
    }
    QVERIFY(itemOf(tree(), u"系统/用户/权限"_s));
    {
        // Ok on the same question performs the delete.
        test::BoxAnswerer box(QMessageBox::Ok);
        m_screen->btnDeleteClick(nullptr);
    }
    QVERIFY(!itemOf(tree(), u"系统/用户/权限"_s));
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smControl WHERE uGUID = :k"_s, {{"k", key('C', 3)}})
                 .toInt(),
             0);
    // Each dependent table loses every row that pointed at entry 3.
    for (const char* table :
         {"smRoleRight", "smControlParameterValue", "pbFlowChartNodeMenu", "smControlProperty"})
        QCOMPARE(countOf(QLatin1String(table), 3), 0);
    // Entry 1's right is left alone, so the delete removes only what belongs to the deleted entry.
    QCOMPARE(countOf(u"smRoleRight"_s, 1), 1);
}

// Installs a trigger named refuse_delete that raises an error before any row of `table` is
// deleted. The returned step drops it again.
std::function<void()> tst_MenuManage::refuseDeletesOn(const QString& table) {
    const bool postgres = db().backend() == db::Backend::PostgreSQL;
    // Trigger statements run on a separate driver connection to the same database as the current
    // backend.
    const QString connectionText = m_fixture.connectionText(DatabaseFixture::currentBackend());
    // Trigger bodies hold semicolons: they go through a plain driver connection.
    const auto run = [connectionText](const QString& statement) {
        // Each statement opens its own connection. Any failure stops the whole run through qFatal
        // instead of leaving a trigger in place.
        test::RawDatabase raw(connectionText);
        QSqlQuery query(raw.database());
        if (!query.exec(statement))
            qFatal("%s", qPrintable(query.lastError().text()));
    };
    if (postgres) {
        // PostgreSQL needs a trigger function first. CREATE OR REPLACE lets a later test install
        // it again.
        run(u"CREATE OR REPLACE FUNCTION refuse_delete() RETURNS trigger AS $$ BEGIN "
            "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"_s);
        run(u"CREATE TRIGGER refuse_delete BEFORE DELETE ON %1 FOR EACH ROW "
            "EXECUTE FUNCTION refuse_delete()"_s.arg(table));
    } else {
        // SQLite puts the raising SELECT directly in the trigger body.
        run(u"CREATE TRIGGER refuse_delete BEFORE DELETE ON %1 BEGIN "
            "SELECT RAISE(ABORT, 'refused'); END"_s.arg(table));
    }
    // The step copies run, table and the backend flag, so it still works after this function has
    // returned. SQLite drops the trigger by name alone, while PostgreSQL also needs the table.
    return [run, table, postgres] {
        run(postgres ? u"DROP TRIGGER refuse_delete ON %1"_s.arg(table)
                     : u"DROP TRIGGER refuse_delete"_s);
    };
}

// The fourth dependent delete fails on the server: the entry and everything else stay.
void tst_MenuManage::failedDeleteKeepsEverything() {
    // The scope guard drops the trigger even when a check fails part way through the test.
    const auto dropTrigger = qScopeGuard(refuseDeletesOn(u"smControlProperty"_s));
    openScreen();
    tree().setCurrentItem(itemOf(tree(), u"系统/用户/权限"_s));
    // Records every box shown during the delete and answers each one with Ok.
    test::BoxRecorder boxes(QMessageBox::Ok);
    m_screen->btnDeleteClick(nullptr);
    QCOMPARE(boxes.shown(), (QStringList{u"此操作将删除与[权限]功能相关的权限设置，是否继续？"_s,
                                         u"删除失败！"_s}));
    // The entry row is still there.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smControl WHERE uGUID = :k"_s, {{"k", key('C', 3)}})
                 .toInt(),
             1);
    // Both of entry 3's rights and its parameter value survive, so the dependent deletes that ran
    // before the refused one are not kept either.
    QCOMPARE(countOf(u"smRoleRight"_s, 3), 2);
    QCOMPARE(countOf(u"smControlParameterValue"_s, 3), 1);
    // The node stays in the tree after the failed delete.
    QVERIFY(itemOf(tree(), u"系统/用户/权限"_s));
}

// Order numbers are places in the whole tree from 0, written only by the order button; without
// a selection it changes nothing and still reports.
void tst_MenuManage::renumberThroughTheWholeTree() {
    openScreen();
    // With no selection, the order button must not renumber anything.
    tree().setCurrentItem(nullptr);
    {
        test::BoxAnswerer box(QMessageBox::Ok);
        m_screen->btnOrderClick(nullptr);
        QCOMPARE(box.seen().text, u"顺序重排执行完毕！"_s);
    }
    // The smallest order is still 1 from the seed, so nothing was written.
    QCOMPARE(db().scalar(u"SELECT MIN(iMenuOrder) FROM smControl"_s).toInt(), 1);
    tree().setCurrentItem(itemOf(tree(), u"系统/日志"_s));
    // Moves 日志 before 用户. This changes the tree only, and the renumbering below writes the orders.
    m_screen->btnUpClick(nullptr);
    {
        test::BoxAnswerer box(QMessageBox::Ok);
        m_screen->btnOrderClick(nullptr);
    }
    QStringList orders;
    db::Result rows = db().query(u"SELECT sControlName FROM smControl ORDER BY iMenuOrder"_s);
    while (rows.next())
        orders << rows.value(0).toString();
    // Sorting by the new numbers gives the depth-first tree order.
    QCOMPARE(orders, (QStringList{u"系统"_s, u"日志"_s, u"用户"_s, u"权限"_s, u"报表"_s}));
    // Counting places from 0 gives 系统 0, 日志 1, 用户 2, 权限 3, 报表 4, so 报表 gets 4.
    QCOMPARE(
        db().scalar(u"SELECT iMenuOrder FROM smControl WHERE uGUID = :k"_s, {{"k", key('C', 4)}})
            .toInt(),
        4);
    // The renumbering keeps the current node.
    QCOMPARE(tree().currentItem(), itemOf(tree(), u"系统/日志"_s));
}

// The file, class and parameters first, then the ancestors from the top down with their
// system-role rights, then the entry with its values and rights: six lines a row.
void tst_MenuManage::scriptOfADeepEntry() {
    // The script for 权限, which sits three levels deep.
    const QStringList lines = menuEntryScript(db(), key('C', 3));
    // Every row is written as a block of six lines: the existence check, BEGIN, INSERT, VALUES,
    // END and GO.
    QCOMPARE(lines.size() % 6, 0);
    QStringList tables;
    for (qsizetype line = 2; line < lines.size(); line += 6)
        tables << lines[line].section(u' ', 2, 2);
    // Nine blocks: the file, the class and the parameter, then 系统 with R1's right on it, 用户
    // without rights, and 权限 with its value and R1's right.
    QCOMPARE(tables, (QStringList{u"smFileManage"_s, u"smFormClass"_s, u"smFormclassParameter"_s,
                                  u"smControl"_s, u"smRoleRight"_s, u"smControl"_s, u"smControl"_s,
                                  u"smControlParameterValue"_s, u"smRoleRight"_s}));
    // The file's time goes one day back, and its null description is left out.
    QCOMPARE(lines.mid(0, 6),
             (QStringList{u"IF NOT EXISTS (SELECT * FROM smFileManage WITH(NOLOCK) WHERE uGUID = "
                          "'%1')"_s.arg(key('F', 1)),
                          u"BEGIN"_s, u"INSERT INTO smFileManage (uGUID,sFileName,tFileTime)"_s,
                          u"VALUES ('%1','qzsm.dll','2026-03-04 10:00:00')"_s.arg(key('F', 1)),
                          u"END"_s, u"GO"_s}));
    // Index 9 is the VALUES line of the class block, the second block.
    QVERIFY2(lines[9].endsWith(u"-1,'admin','2026-01-02 03:04:05')"_s), qPrintable(lines[9]));
    // Block 5 is 用户. Its INSERT leaves out usmFormClassGUID because that column is null for this
    // row.
    QCOMPARE(lines.mid(30, 6),
             (QStringList{u"IF NOT EXISTS (SELECT * FROM smControl WITH(NOLOCK) WHERE uGUID = "
                          "'%1')"_s.arg(key('C', 2)),
                          u"BEGIN"_s,
                          u"INSERT INTO smControl (uGUID,usmControlGUID,sControlType,sControlCode,"
                          "sControlName,sControlCaption,iFormShowModel,iMenuOrder,sCreator,"
                          "tCreateTime)"_s,
                          u"VALUES ('%1','%2','MainMenu','M2','用户','用户',0,2,'admin',"
                          "'2026-01-02 03:04:05')"_s.arg(key('C', 2), key('C', 1)),
                          u"END"_s, u"GO"_s}));
    // R2 also has a right on 权限, but R2's key appears nowhere in the script.
    QVERIFY(!lines.join(u'\n').contains(key('R', 2))); // only the system role's rights
    // An unknown key makes the script fail with MenuScriptError.
    QVERIFY_THROWS_EXCEPTION(MenuScriptError, menuEntryScript(db(), key('C', 99)));
}

// A top-level entry without a form class brings only its own row.
void tst_MenuManage::scriptOfATopLevelEntry() {
    // 报表 has its own key as parent and no class, so the script brings no ancestor, class or file
    // blocks.
    const QStringList lines = menuEntryScript(db(), key('C', 4));
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines[2].startsWith(u"INSERT INTO smControl "_s));
}

// The file is GBK with CR LF line ends under the default name; Cancel writes nothing and an
// empty dataset is refused.
void tst_MenuManage::scriptFile() {
    // The default name is DBUPDATE, then the date as yyyyMMdd, then the entry's caption.
    QCOMPARE(defaultScriptFileName(QDate(2026, 12, 16), u"权限"_s), u"DBUPDATE20261216权限"_s);
    openScreen();
    QTemporaryDir folder;
    QString proposed;
    QString answer = folder.filePath(u"menu.sql"_s);
    // Replaces the save dialog with a function that records the proposed name and returns
    // `answer`. The previous chooser is returned so it can be put back.
    const auto previous = controls::setSaveFileChooser(
        [&](QWidget*, const QString& fileName, const QString&, const QString&) {
            proposed = fileName;
            return answer;
        });
    // Puts the real chooser back even if a check fails.
    const auto restore = qScopeGuard([&] { controls::setSaveFileChooser(previous); });
    // Makes 权限 the current entry, so the script button exports it.
    m_screen->entries()->Locate(u"uGUID"_s, {key('C', 3)});
    m_screen->btnScriptClick(nullptr);
    // The proposed name uses today's date, since the screen calls the name builder with the
    // current date.
    QCOMPARE(proposed, u"DBUPDATE"_s + QDate::currentDate().toString(u"yyyyMMdd"_s) + u"权限"_s);
    QFile file(answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file holds the same lines the script function returns, encoded as GBK, each ending in CR
    // LF including the last.
    QCOMPARE(bytes, codec::toGbk(menuEntryScript(db(), key('C', 3)).join(u"\r\n"_s) + u"\r\n"_s));

    // An empty answer works like Cancel in the save dialog.
    answer.clear();
    m_screen->btnScriptClick(nullptr);
    // After the cancel, the folder still holds only the first file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"menu.sql"_s});
}

// Two rows, each with a flag for the native script and for the script through the runner.
void tst_MenuManage::scriptInstallsTheEntryElsewhere_data() {
    QTest::addColumn<bool>("native");
    QTest::newRow("the backend's own script") << true;
    QTest::newRow("the SQL Server script through the runner") << false;
}

// A script exported from one database and run twice on a fresh one installs the entry three
// levels deep with its ancestors, class, file, parameters, values and system-role rights, and
// nothing twice.
void tst_MenuManage::scriptInstallsTheEntryElsewhere() {
    const bool postgres = db().backend() == db::Backend::PostgreSQL;
    // Builds the rows for 权限 and renders them in the dialect of the current backend.
    const QStringList lines =
        scriptLines(menuEntryRows(db(), key('C', 3)),
                    postgres ? ScriptDialect::PostgreSQL : ScriptDialect::SQLite);
    // A second, empty database of the same backend that receives the script.
    DatabaseFixture fresh{DatabaseFixture::Contents::Schema};
    db::Connection& target = fresh.current();
    target.executeScript(lines.join(u'\n'));
    // Running the same script a second time must add nothing, because every block first checks
    // whether its key exists.
    target.executeScript(lines.join(u'\n'));
    const auto count = [&target](const QString& table) {
        return target.scalar(u"SELECT COUNT(*) FROM "_s + table).toInt();
    };
    // Three menu rows arrive: 系统, 用户 and 权限.
    QCOMPARE(count(u"smControl"_s), 3);
    QCOMPARE(count(u"smFileManage"_s), 1);
    QCOMPARE(count(u"smFormClass"_s), 1);
    QCOMPARE(count(u"smFormclassParameter"_s), 1);
    QCOMPARE(count(u"smControlParameterValue"_s), 1);
    // Two rights arrive, R1 on entry 1 and R1 on entry 3; R2's right stays behind.
    QCOMPARE(count(u"smRoleRight"_s), 2);
    QCOMPARE(
        target
            .scalar(u"SELECT sControlName FROM smControl WHERE uGUID = :k"_s, {{"k", key('C', 2)}})
            .toString(),
        u"用户"_s);
    QCOMPARE(target.scalar(u"SELECT bUsable FROM smFormClass"_s).toInt(), 1);
    // The file time arrives one day earlier than the stored one, as the script writes it.
    QCOMPARE(target.scalar(u"SELECT tFileTime FROM smFileManage"_s).toDateTime(),
             QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    QCOMPARE(
        target.scalar(u"SELECT tCreateTime FROM smControl WHERE uGUID = :k"_s, {{"k", key('C', 1)}})
            .toDateTime(),
        QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
}

// Opens the menu screen first, then the parameter dialog for class K1. An empty entry key gives
// class mode.
std::unique_ptr<screens::formclass::TFrmsmParamEdit> tst_MenuManage::openParameters(int entry) {
    openScreen();
    auto dialog = std::make_unique<screens::formclass::TFrmsmParamEdit>();
    dialog->prepare(key('K', 1), entry ? key('C', entry) : QString());
    // Opens the dialog's form-control data before the dialog is shown.
    dialog->formControl()->SetActive(true);
    dialog->show();
    return dialog;
}

// In entry mode the entry's stored value shows ticked; opening the editor offers the list or the
// rows of the SQL source (value=text for two columns); saving stores the cleaned value.
void tst_MenuManage::parameterValuesOfAnEntry() {
    const auto dialog = openParameters(3);
    // The checked combo box that edits an entry's value.
    controls::TgwxCheckComboBoxEx& editor = *dialog->valueEditor();
    data::TgwxDataSet& parameters = *dialog->parameters();
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.editValue().toString(), u"True"_s);
    QVERIFY(!editor.isEnabled()); // only while the parameter is edited
    // Fills the editor from the parameter's list True,False and keeps the stored value ticked.
    dialog->offerValues();
    QCOMPARE(editor.checkProperties()->captions(), (QStringList{u"True"_s, u"False"_s}));
    QCOMPARE(editor.editValue().toString(), u"True"_s);
    // Editing the parameter row enables the editor.
    parameters.Edit();
    QVERIFY(editor.isEnabled());
    editor.setEditValue(u"False"_s);
    // Saves False over the stored True. The check below reads the value row by entry and
    // parameter.
    dialog->btnSaveClick(nullptr);
    const auto stored = [this] {
        return db()
            .scalar(u"SELECT sParameterValue FROM smControlParameterValue WHERE usmControlGUID = "
                    ":c AND usmFormClassParameterGUID = :p"_s,
                    {{"c", key('C', 3)}, {"p", key('P', 1)}})
            .toString();
    };
    QCOMPARE(stored(), u"False"_s);

    parameters.Edit();
    // Switches the parameter to an SQL source. Two columns turn each row into value=text.
    parameters.setFieldValue(u"sValueType"_s, u"SQL"_s);
    parameters.setFieldValue(u"sValueSQL"_s, u"SELECT 'A', '甲' UNION ALL SELECT 'B', '乙'"_s);
    dialog->offerValues();
    QCOMPARE(editor.checkProperties()->captions(),
             (QStringList{u"True"_s, u"False"_s, u"A=甲"_s, u"B=乙"_s})); // none removed
    // Ticking A=甲 is stored as A alone, without the text after the equals sign.
    editor.setEditValue(u"A=甲"_s);
    dialog->btnSaveClick(nullptr);
    QCOMPARE(stored(), u"A"_s);
    // Another entry has no value yet: saving one inserts it.
    const auto other = openParameters(2);
    // Entry 2 has no value row, so the editor shows nothing or an empty string.
    QVERIFY(!other->valueEditor()->editValue().isValid() ||
            other->valueEditor()->editValue().toString().isEmpty());
    other->parameters()->Edit();
    other->valueEditor()->setEditValue(u"True"_s);
    other->btnSaveClick(nullptr);
    // Saving inserts the one value row for entry 2.
    QCOMPARE(countOf(u"smControlParameterValue"_s, 2), 1);
}

// entry 0 opens class mode, and valuesLeft is how many value rows of entry 3 remain.
void tst_MenuManage::deletingAParameter_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("valuesLeft");
    QTest::newRow("class mode keeps the entries' values") << 0 << 1;
    QTest::newRow("entry mode deletes this entry's value") << 3 << 0;
}

void tst_MenuManage::deletingAParameter() {
    QFETCH(int, entry);
    QFETCH(int, valuesLeft);
    const auto dialog = openParameters(entry);
    // The value editor shows only in entry mode.
    QCOMPARE(dialog->valueEditor()->isVisible(), entry != 0);
    {
        // Answers Yes to the delete question.
        test::BoxRecorder boxes(QMessageBox::Yes);
        dialog->btnDeleteClick(nullptr);
    }
    // Both modes delete the parameter row itself.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smFormclassParameter"_s).toInt(), 0);
    QCOMPARE(countOf(u"smControlParameterValue"_s, 3), valuesLeft);
}

// The class's own list: stored parameters it no longer names may go, and ticked items that are
// not stored yet are added with their allowed values; a host that cannot tell, or an empty list,
// is reported.
void tst_MenuManage::readingParametersFromTheClass() {
    // A stored parameter that the class's list will not name, so the read offers to delete it.
    db().execute(u"INSERT INTO smFormclassParameter (uGUID, usmFormClassGUID, sParameterName) "
                 "VALUES (:k, :c, 'Old')"_s,
                 {{"k", key('P', 2)}, {"c", key('K', 1)}});
    const auto dialog = openParameters(0);
    {
        test::BoxRecorder boxes(QMessageBox::Ok);
        // The host has no parameter list for K1 yet, so the read reports that it cannot read one.
        dialog->btnReadClick(nullptr);
        QCOMPARE(boxes.shown(), QStringList{u"不能读取到FORM参数信息!"_s});
    }
    // An empty list for K1 is reported as a class without parameters.
    m_host->control().classParameters.insert(key('K', 1), {});
    {
        test::BoxRecorder boxes(QMessageBox::Ok);
        dialog->btnReadClick(nullptr);
        QCOMPARE(boxes.shown(), QStringList{u"FORM没有相关参数!"_s});
    }
    // A comma-separated list in which a quoted item holds a name, an equals sign and its
    // comma-separated allowed values.
    m_host->control().classParameters.insert(key('K', 1),
                                             u"\"IsSystem=True,False\",Level,\"Mode=A,B\""_s);
    QStringList offered;
    // When the selection dialog opens modally, this notes each offered item, ticks them all and
    // accepts.
    test::whenModalShows<screens::formclass::TfrmsmSelectParams>(
        [&offered](screens::formclass::TfrmsmSelectParams& select) {
            for (int row = 0; row < select.itemList()->count(); ++row) {
                offered << select.itemList()->item(row)->text();
                select.itemList()->item(row)->setCheckState(Qt::Checked);
            }
            select.accept();
        });
    // Yes answers the question about deleting Old.
    test::BoxRecorder boxes(QMessageBox::Yes);
    dialog->btnReadClick(nullptr);
    QCOMPARE(boxes.shown(), QStringList{u"以下参数在FORM中未发现，是否删除？\nOld"_s});
    // Items are offered as written in the list, without their quotes.
    QCOMPARE(offered, (QStringList{u"IsSystem=True,False"_s, u"Level"_s, u"Mode=A,B"_s}));
    QStringList names;
    db::Result rows = db().query(u"SELECT sParameterName, sValueType, sValueList FROM "
                                 "smFormclassParameter ORDER BY sParameterName"_s);
    while (rows.next())
        names << rows.value(0).toString() + u':' + rows.value(1).toString() + u':' +
                     rows.value(2).toString();
    // Old is gone, each ticked item is stored as a List parameter, and Level, which names no
    // values, gets an empty list.
    QCOMPARE(names,
             (QStringList{u"IsSystem:List:True,False"_s, u"Level:List:"_s, u"Mode:List:A,B"_s}));
}

void tst_MenuManage::deletingAFormClass_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("marked unusable, parameters gone") << false;
    QTest::newRow("parameters refused: the class stays") << true;
}

void tst_MenuManage::deletingAFormClass() {
    QFETCH(bool, refused);
    // A no-op unless the row asks for the refusal, so the guard below always has something to
    // call.
    std::function<void()> allowAgain = [] {};
    if (refused)
        allowAgain = refuseDeletesOn(u"smFormclassParameter"_s);
    const auto allow = qScopeGuard([&] { allowAgain(); });
    openScreen();
    // The form class screen, opened on the host from openScreen.
    screens::formclass::TFrmsmFormClass screen;
    screen.InitForm();
    screen.show();
    data::TgwxDataSet& classes = *screen.formClasses();
    QVERIFY(classes.Locate(u"uGUID"_s, {key('K', 1)}));
    test::BoxRecorder boxes(QMessageBox::Ok);
    // A refused delete ends the dataset's Delete with DataSetAbort. Catching it lets the checks
    // below run.
    try {
        classes.Delete();
    } catch (const data::DataSetAbort&) {
    }
    // A successful delete shows no box at all.
    QCOMPARE(boxes.shown(), refused ? QStringList{u"删除失败！"_s} : QStringList{});
    // The class row is kept either way: a successful delete clears bUsable, while a refused one
    // leaves it at 1.
    QCOMPARE(
        db().scalar(u"SELECT bUsable FROM smFormClass WHERE uGUID = :k"_s, {{"k", key('K', 1)}})
            .toInt(),
        refused ? 1 : 0);
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smFormclassParameter"_s).toInt(), refused ? 1 : 0);
    // The parameters open for the current class only while it is not edited.
    auto* parameters = screen.findChild<QWidget*>(u"btnParams"_s);
    // A new unsaved class row disables the parameter button, and cancelling it enables the button
    // again.
    classes.Append();
    QVERIFY(!parameters->isEnabled());
    classes.Cancel();
    QVERIFY(parameters->isEnabled());
}

// The controls follow the current class; a saved control is a form control of that class, and
// a new property belongs to the current control.
void tst_MenuManage::controlsAndPropertiesOfAClass() {
    // A second class, K2, with one form control whose parent is the empty key.
    db().execute(u"INSERT INTO smFormClass (uGUID, sFormClassName, bUsable) VALUES (:k, "
                 "'TFrmOther', 1)"_s,
                 {{"k", key('K', 2)}});
    db().execute(u"INSERT INTO smControl (uGUID, usmControlGUID, sControlType, sControlName, "
                 "usmFormClassGUID) VALUES (:k, :p, 'FormControl', 'btnOther', :c)"_s,
                 {{"k", key('C', 20)}, {"p", db::EmptyKey}, {"c", key('K', 2)}});
    openScreen();
    screens::formclass::TfrmsmComponentProperty screen;
    screen.InitForm();
    screen.show();
    // The screen's three datasets, looked up by their names.
    data::TgwxDataSet& classes = *screen.dataSet("cdsFormClass");
    data::TgwxDataSet& controls = *screen.dataSet("cdssmControl");
    data::TgwxDataSet& properties = *screen.dataSet("cdssmControlProperty");
    // On K2, the control list shows just btnOther.
    QVERIFY(classes.Locate(u"uGUID"_s, {key('K', 2)}));
    QCOMPARE(controls.rowCache().recordCount(), 1);
    // Entry 3 also names K1, but it is a MainMenu row, and the list for K1 stays empty.
    QVERIFY(classes.Locate(u"uGUID"_s, {key('K', 1)}));
    QVERIFY(controls.isEmpty());
    // A new control saved while K1 is current.
    controls.Append();
    controls.setFieldValue(u"sControlName"_s, u"btnSave"_s);
    controls.Post();
    const QString control = controls.fieldValue(u"uGUID"_s).toString();
    db::Result row = db().query(u"SELECT sControlType, usmControlGUID, usmFormClassGUID FROM "
                                "smControl WHERE uGUID = :k"_s,
                                {{"k", control}});
    QVERIFY(row.next());
    // The saved control gets the type FormControl, the empty key as its parent and the current
    // class.
    QCOMPARE(row.value(0).toString(), u"FormControl"_s);
    QCOMPARE(row.value(1).toString(), db::EmptyKey);
    QCOMPARE(row.value(2).toString(), key('K', 1));
    // The new property is linked through usmControlGUID to the control saved above, which is still
    // current.
    properties.Append();
    properties.setFieldValue(u"sProperty"_s, u"Enabled"_s);
    properties.Post();
    QCOMPARE(db().scalar(u"SELECT usmControlGUID FROM smControlProperty WHERE uGUID = :k"_s,
                         {{"k", properties.fieldValue(u"uGUID"_s)}})
                 .toString(),
             control);
}

// Builds the application object and runs every test function for each backend row. The moc include
// below is needed because the class with Q_OBJECT is declared in this file.
QTEST_MAIN(tst_MenuManage)
#include "tst_menumanage.moc"
