// The message screens on both backends: groups, items and factors with their rules, the
// factor menu and its test, and the subscriptions.
#include "BoxRecorder.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "TestKeys.h"
#include "controls/editors/TgwxDBTextEdit.h"
#include "controls/editors/TgwxMemo.h"
#include "controls/grid/TgwxGrid.h"
#include "controls/multivalue/TgwxCheckComboBoxEx.h"
#include "controls/tabs/TgwxPageControl.h"
#include "controls/tabs/TgwxTabSheet.h"
#include "controls/trees/TgwxDBTreeView.h"
#include "data/dataset/DataSetSupport.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "hostapi/HostMessageEvent.h"
#include "hostapi/HostMessages.h"
#include "module/ModuleStart.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCache.h"
#include "screens/messages/FactorText.h"
#include "screens/messages/MsgNodes.h"
#include "screens/messages/TFactorMenu.h"
#include "screens/messages/TfrmMsgGroupAdd.h"
#include "screens/messages/TfrmMsgUserRelation.h"
#include "screens/messages/TfrmsmMsgSet.h"

#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace qz;
using namespace qz::screens::messages;
using namespace Qt::StringLiterals;
using test::DatabaseFixture;
using test::key;

// Registers FactorMenuMode with the meta-type system so that QTest::addColumn<FactorMenuMode> and
// QFETCH can carry it as a data column in testStatements and factorMenus.
Q_DECLARE_METATYPE(qz::screens::messages::FactorMenuMode)

namespace {

// Item key given to the factors Today and Who in init. Neither item row inserted there has this
// key, yet factorMenus and valueMenuOfANewFactor expect both factors in the menus of MSG1.
const QString sharedItem = u"{00000000-0000-0000-0000-000000000000}"_s;

// Records the window messages the host's main form receives.
class HostMessages : public QObject {
public:
    // One recorded copy-data message: the sender taken from wParam, and the block copied by value,
    // so nothing keeps the pointer that came in lParam.
    struct CopyData {
        qintptr sender;
        host::CopyDataBlock block;
    };

    // The filter stays on the main form for this object's lifetime. Qt drops it on its own when
    // the object is destroyed, which is why serverConfiguration can keep one on the stack.
    explicit HostMessages(QWidget* mainForm) { mainForm->installEventFilter(this); }
    QList<CopyData> copyData;

protected:
    // Only host message events whose number is the copy-data message are recorded. lParam is read
    // as a CopyDataBlock pointer and dereferenced at once. Returning true consumes the event, so
    // the main form never handles it. Every other event goes on unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (const auto* message = host::HostMessageEvent::from(event);
            message && message->message().number == host::WM_COPYDATA_MESSAGE) {
            const auto* block =
                reinterpret_cast<const host::CopyDataBlock*>(message->message().lParam);
            copyData << CopyData{message->message().wParam, *block};
            return true;
        }
        return false;
    }
};

} // namespace

// initTestCase_data makes a global data table, so QtTest runs every test function below once for
// each backend row. init clears and reseeds the tables before each function and before each of its
// data rows.
class tst_MsgSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void cleanup();

    // Checks of the factor text helpers on their own, with no window. Only testStatements touches
    // the database, and only to try the statement it builds.
    void testStatements_data();
    void testStatements();
    void destructiveWords_data();
    void destructiveWords();
    void menuTexts();

    // Tests of the message-set screen: items by group, item and group order, the group dialog,
    // deletion, drag to a group, and the factor page with its menus.
    void itemsFollowTheGroup();
    void newItemJoinsTheSelectedGroup();
    void itemOrder_data();
    void itemOrder();
    void groupOrder();
    void groupDialog_data();
    void groupDialog();
    void groupDeleteTakesItsItems_data();
    void groupDeleteTakesItsItems();
    void dragItemToGroup_data();
    void dragItemToGroup();
    void factorPage();
    void factorRules_data();
    void factorRules();
    void factorMenus_data();
    void factorMenus();
    void valueMenuOfANewFactor();
    void menuInsertsAtTheCursor();
    void menuTest_data();
    void menuTest();

    // Tests of the subscription screen, which joins users to message items.
    void subscriptionTree();
    void subscribeByDragging();
    void subscriptionDefaults();
    void subscriptionLists();
    void serverConfiguration();

private:
    // The connection of the backend row being run. It is used both to seed and to check rows
    // behind the screens' backs.
    db::Connection& db() { return m_fixture.current(); }
    // Every screen opens under a fresh host. Host-side records such as shownMessages therefore
    // start empty, and factorPage relies on that.
    void serve();
    void openMsgSet();
    void openRelations();
    QStringList itemCodes();
    QStringList groupOrderOf();
    // Returns null when no node matches, and selectGroup verifies against that.
    QTreeWidgetItem* groupNode(const QString& name);
    void selectGroup(const QString& name);
    void showFactorPage();
    // Separators become "-", so a test can compare a whole menu layout as a single string list.
    QStringList menuCaptions(const TFactorMenu& menu) const;
    // Returns the first action whose text matches exactly, or null when none does.
    QAction* menuAction(const TFactorMenu& menu, const QString& caption) const;

    // The fixture starts from the schema only. init supplies every row the tests read.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    // Parsed once in initTestCase, then handed to each new host in serve.
    QDomDocument m_lookups;
    std::unique_ptr<test::ServedMainForm> m_host;
    std::unique_ptr<TfrmsmMsgSet> m_msgSet;
    std::unique_ptr<TfrmMsgUserRelation> m_relations;
};

// Runs once before all backend rows. A lookup file that can't be opened or parsed fails here, and
// QtTest then skips every test function.
void tst_MsgSet::initTestCase() {
    module::startModule();
    // Replaces the module's SQL log before any screen can write to it.
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
    QFile lookups(QStringLiteral(QZSM_HOST_LOOKUP_XML));
    QVERIFY(lookups.open(QIODevice::ReadOnly));
    QVERIFY(m_lookups.setContent(&lookups));
}

// Two groups; the first has two items, the second one. Item 1 has its own factors, and two
// factors are shared by all items. User 1 has item 1 under a condition.
void tst_MsgSet::init() {
    // Emptying all six tables first makes every test function and data row start from the same
    // rows, whatever the previous one wrote or deleted.
    for (const char* table :
         {"smMsgGroup", "smMsgItems", "smMsgFactor", "smMsgUserRelation", "smUser", "smControl"})
        db().execute(u"DELETE FROM "_s + QLatin1String(table));
    // Groups G1 and G2, named 组1 and 组2, with show orders 1 and 2 and keys key('A', 1) and
    // key('A', 2).
    for (int group = 1; group <= 2; ++group)
        db().execute(u"INSERT INTO smMsgGroup (uGUID, sGroupID, sGroupName, iShowOrder) "
                     "VALUES (:k, :c, :n, :o)"_s,
                     {{"k", key('A', group)},
                      {"c", u"G%1"_s.arg(group)},
                      {"n", u"组%1"_s.arg(group)},
                      {"o", group}});
    // Each tuple is (item, group, show order). MSG1 and MSG2 sit in group 1 at orders 1 and 2, and
    // MSG3 sits in group 2 at order 1. All three are usable TEXT items with empty content.
    const QList<std::tuple<int, int, int>> items{{1, 1, 1}, {2, 1, 2}, {3, 2, 1}};
    for (const auto& [item, group, order] : items)
        db().execute(u"INSERT INTO smMsgItems (uGUID, usmMsgGroupGUID, sMsgItemID, sTitle, "
                     "sContentType, sSendContent, iShowOrder, bUsable) "
                     "VALUES (:k, :g, :c, :t, 'TEXT', '', :o, 1)"_s,
                     {{"k", key('B', item)},
                      {"g", key('A', group)},
                      {"c", u"MSG%1"_s.arg(item)},
                      {"t", u"消息%1"_s.arg(item)},
                      {"o", order}});
    // One factor row: n picks its key('C', n), item is the owning item key, order goes into iOrder
    // and usable into bUsable.
    struct Factor {
        int n;
        QString item;
        QString code;
        QString type;
        QString dataType;
        int order;
        int usable;
    };
    // Today and Sys are the only SYSTEM factors, and factorRules checks that count stays at 2. Who
    // and Off are not usable. FContent is the factor the rules treat specially. Other belongs to
    // MSG2, so no menu of MSG1 lists it. Today's order 0 and Who's order 10 put them first and
    // last in the menus.
    const QList<Factor> factors{{1, sharedItem, u"Today"_s, u"SYSTEM"_s, u"DATE"_s, 0, 1},
                                {2, sharedItem, u"Who"_s, u"TEXT"_s, u"STR"_s, 10, 0},
                                {3, key('B', 1), u"Cnt"_s, u"SQL"_s, u"INT"_s, 1, 1},
                                {4, key('B', 1), u"Rate"_s, u"TEXT"_s, u"FLOAT"_s, 2, 1},
                                {5, key('B', 1), u"Later"_s, u"TEXT"_s, u"STR"_s, 3, 1},
                                {6, key('B', 1), u"Off"_s, u"TEXT"_s, u"STR"_s, 4, 0},
                                {7, key('B', 1), u"FContent"_s, u"TEXT"_s, u"STR"_s, 5, 1},
                                {8, key('B', 1), u"Sys"_s, u"SYSTEM"_s, u"INT"_s, 6, 1},
                                {9, key('B', 2), u"Other"_s, u"TEXT"_s, u"INT"_s, 1, 1}};
    // Factor names are 因子 followed by the code. This yields captions such as "[Today] - 因子Today -
    // DATE", which factorMenus expects first in each menu.
    for (const Factor& factor : factors)
        db().execute(u"INSERT INTO smMsgFactor (uGUID, usmMsgItemsGUID, sFactorID, sFactorName, "
                     "sFactorType, sDataType, iOrder, bUsable) VALUES (:k, :i, :c, :n, :t, :d, "
                     ":o, :u)"_s,
                     db::Params{{u"k"_s, key('C', factor.n)},
                                {u"i"_s, factor.item},
                                {u"c"_s, factor.code},
                                {u"n"_s, QString(u"因子"_s + factor.code)},
                                {u"t"_s, factor.type},
                                {u"d"_s, factor.dataType},
                                {u"o"_s, factor.order},
                                {u"u"_s, factor.usable}});
    // Users u1 and u2 named 用户1 and 用户2. menuTest counts these names afterwards to prove that a
    // tried UPDATE changed nothing.
    for (int user = 1; user <= 2; ++user)
        db().execute(
            u"INSERT INTO smUser (uGUID, sUserID, sUserName) VALUES (:k, :c, :n)"_s,
            {{"k", key('D', user)}, {"c", u"u%1"_s.arg(user)}, {"n", u"用户%1"_s.arg(user)}});
    // The only subscription: u1 to MSG1 with a padded condition. The condition menu is expected to
    // list it as "[Cnt] > 1", without the outer spaces.
    db().execute(u"INSERT INTO smMsgUserRelation (uGUID, usmUserGUID, usmMsgItemsGUID, "
                 "sSendType, sShowType, sSendCondition) VALUES (:k, :u, :i, 'SYS', 'WIN', "
                 "' [Cnt] > 1 ')"_s,
                 {{"k", key('E', 1)}, {"u", key('D', 1)}, {"i", key('B', 1)}});
}

// The screens are released before the host they were opened under. serve calls this too, so
// opening a second screen in one test replaces everything.
void tst_MsgSet::cleanup() {
    m_msgSet.reset();
    m_relations.reset();
    m_host.reset();
}

// A new host serving the current connection as "admin", with the lookup XML root attached to its
// control.
void tst_MsgSet::serve() {
    cleanup();
    m_host = std::make_unique<test::ServedMainForm>(db(), u"admin"_s);
    m_host->control().lookupXml = m_lookups.documentElement();
}

// InitForm runs after show, and the helper then waits until the window is exposed, before the test
// drives it.
void tst_MsgSet::openMsgSet() {
    serve();
    m_msgSet = std::make_unique<TfrmsmMsgSet>();
    m_msgSet->show();
    m_msgSet->InitForm();
    QVERIFY(QTest::qWaitForWindowExposed(m_msgSet.get()));
}

void tst_MsgSet::openRelations() {
    serve();
    m_relations = std::make_unique<TfrmMsgUserRelation>();
    m_relations->show();
    m_relations->InitForm();
    QVERIFY(QTest::qWaitForWindowExposed(m_relations.get()));
}

// Walks the visible rows by moving the dataset's current row with GotoBookmark. The current item
// therefore ends on the last visible row, so callers check the current item before they call this.
QStringList tst_MsgSet::itemCodes() {
    QStringList codes;
    data::TgwxDataSet* set = m_msgSet->items();
    db::RowCache& rows = set->rowCache();
    for (int row = 0; row < rows.recordCount(); ++row) {
        set->GotoBookmark(rows.visibleRow(row));
        codes << set->fieldValue(u"sMsgItemID"_s).toString();
    }
    return codes;
}

// Reads the saved order from the table rather than from the tree, breaking equal show orders by
// name.
QStringList tst_MsgSet::groupOrderOf() {
    QStringList names;
    db::Result rows =
        db().query(u"SELECT sGroupName FROM smMsgGroup ORDER BY iShowOrder, sGroupName"_s);
    while (rows.next())
        names << rows.value(0).toString();
    return names;
}

// Without Qt::MatchRecursive, findItems searches only top-level nodes in column 0. Group names
// match, and item titles never do.
QTreeWidgetItem* tst_MsgSet::groupNode(const QString& name) {
    const auto found = m_msgSet->groupTree()->treeWidget()->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Setting the tree's current item is what makes the screen switch groups. itemsFollowTheGroup
// shows the item list following it.
void tst_MsgSet::selectGroup(const QString& name) {
    QTreeWidgetItem* node = groupNode(name);
    QVERIFY(node);
    m_msgSet->groupTree()->treeWidget()->setCurrentItem(node);
}

// Changing pages through the page control lets the screen run its own page-change handling.
// factorPage shows that handling can refuse and keep the items page.
void tst_MsgSet::showFactorPage() {
    auto* pages = m_msgSet->findChild<controls::TgwxPageControl*>(u"pcMain"_s);
    pages->setActivePage(m_msgSet->findChild<controls::TgwxTabSheet*>(u"tsFactors"_s));
}

QStringList tst_MsgSet::menuCaptions(const TFactorMenu& menu) const {
    QStringList captions;
    for (const QAction* action : menu.actions())
        captions << (action->isSeparator() ? u"-"_s : action->text());
    return captions;
}

QAction* tst_MsgSet::menuAction(const TFactorMenu& menu, const QString& caption) const {
    for (QAction* action : menu.actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// Each row gives the text, the menu mode and the content type; the statement factorTestStatement
// must build; and whether a read-only try of it should succeed.
void tst_MsgSet::testStatements_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<FactorMenuMode>("mode");
    QTest::addColumn<QString>("valueType");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("runs");
    using enum FactorMenuMode;
    // The INT factor Cnt is matched without regard to case, since [cnt] is replaced too, and each
    // token becomes 0. TEXT content loses its outer spaces and is prefixed with "select ".
    QTest::newRow("TEXT content, INT tokens as 0") << " [Cnt] + [cnt] * 2 " << Content << "TEXT"
                                                   << "select 0 + 0 * 2" << true;
    // The type "sql" in lower case still counts as SQL, so the text is kept as a statement. Only
    // the DATE and GUID tokens are replaced with quoted literals.
    QTest::newRow("SQL content, date and key")
        << "SELECT COUNT(*) FROM smLogLogin WHERE tLoginTime < [Day] AND uGUID <> [Key]" << Content
        << "sql"
        << "SELECT COUNT(*) FROM smLogLogin WHERE tLoginTime < '2060-01-01 00:00:00' AND uGUID "
           "<> '{00000000-0000-0000-0000-000000000000}'"
        << true;
    // Blank TEXT content becomes "select ''", which runs.
    QTest::newRow("empty TEXT content") << "  " << Content << "TEXT"
                                        << "select ''" << true;
    // Empty SQL content becomes the bare literal '', which fails when tried.
    QTest::newRow("empty SQL content") << "" << Content << "SQL"
                                       << "''" << false;
    // A STR token becomes the quoted word None.
    QTest::newRow("TEXT factor value, string") << "[name]" << FactorValue << "TEXT"
                                               << "select 'None'" << true;
    QTest::newRow("SQL factor value, float") << "select [Rate] * 2" << FactorValue << "SQL"
                                             << "select 0 * 2" << true;
    // An empty condition still yields a statement that runs, through "where 1=1".
    QTest::newRow("empty condition") << "" << Condition << ""
                                     << "select 1 where 1=1" << true;
    QTest::newRow("condition with tokens") << "[Cnt] > 5 AND [Name] <> 'x'" << Condition << ""
                                           << "select 1 where 0 > 5 AND 'None' <> 'x'" << true;
    // A token naming no listed factor is left as it is. The bracketed name then makes the
    // statement fail.
    QTest::newRow("unknown token stays") << "[Other] > 1" << Condition << ""
                                         << "select 1 where [Other] > 1" << false;
    // UPDATE is not refused when the statement is built. The read-only try throws instead, and the
    // check at the end of testStatements proves the row was kept.
    QTest::newRow("an UPDATE is tried and fails")
        << "UPDATE smUser SET sUserName = [Name]" << Content << "SQL"
        << "UPDATE smUser SET sUserName = 'None'" << false;
}

// Tokens become test values by data type, the statement is framed by mode, and trying it never
// changes data.
void tst_MsgSet::testStatements() {
    QFETCH(QString, text);
    QFETCH(FactorMenuMode, mode);
    QFETCH(QString, valueType);
    QFETCH(QString, statement);
    QFETCH(bool, runs);
    // Cnt's data type is given as lower-case "int", and its token still becomes 0 as the rows
    // expect. Each tuple's last value is its order.
    const QList<TMsgFactorRec> factors{{u"Cnt"_s, u"SQL"_s, u"int"_s, {}, 1},
                                       {u"Day"_s, u"SYSTEM"_s, u"DATE"_s, {}, 2},
                                       {u"Key"_s, u"TEXT"_s, u"GUID"_s, {}, 3},
                                       {u"Name"_s, u"TEXT"_s, u"STR"_s, {}, 4},
                                       {u"Rate"_s, u"TEXT"_s, u"FLOAT"_s, {}, 5}};
    const QString made = factorTestStatement(text, factors, mode, valueType);
    QCOMPARE(made, statement);
    // No statement built from these rows contains a destructive word, so each one reaches the
    // read-only try.
    QVERIFY(!hasDestructiveWord(made));
    // One known user row, renamed by nothing, lets the last comparison detect any write the try
    // made.
    db().execute(u"DELETE FROM smUser"_s);
    db().execute(u"INSERT INTO smUser (uGUID, sUserID, sUserName) VALUES "
                 "('{00000000-0000-0000-0000-0000000000C1}', 'u1', 'kept')"_s);
    bool ran = true;
    try {
        // A DbError counts as "did not run". Any other exception would end the test.
        db().tryReadOnly(made);
    } catch (const db::DbError&) {
        ran = false;
    }
    QCOMPARE(ran, runs);
    QCOMPARE(db().scalar(u"SELECT sUserName FROM smUser"_s).toString(), u"kept"_s);
}

void tst_MsgSet::destructiveWords_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("refused");
    QTest::newRow("plain select") << "select 1" << false;
    QTest::newRow("drop") << "drop table smUser" << true;
    QTest::newRow("truncate, lower case") << "truncate table smLogLogin" << true;
    // The match works on substrings, so bIsDeleted is refused.
    QTest::newRow("inside a longer word") << "select bIsDeleted from smUser" << true;
    // UPDATE is not among the refused words. Keeping it out of the database rests on the read-only
    // try alone.
    QTest::newRow("an UPDATE is no such word") << "update smUser set sUserName = ''" << false;
}

void tst_MsgSet::destructiveWords() {
    QFETCH(QString, statement);
    QFETCH(bool, refused);
    QCOMPARE(hasDestructiveWord(statement), refused);
}

// A caption is "[code] - name - data type". The operator list keeps its exact spacing:
// one-character operators and AND/OR are padded with spaces, while >=, <= and <> are not.
void tst_MsgSet::menuTexts() {
    QCOMPARE(factorCaption({u"LoginCount"_s, u"SQL"_s, u"INT"_s, {}, 1}, u"登录次数"_s),
             u"[LoginCount] - 登录次数 - INT"_s);
    QCOMPARE(factorOperators(),
             (QStringList{u" + "_s, u" - "_s, u" * "_s, u" / "_s, u" > "_s, u">="_s, u" < "_s,
                          u"<="_s, u"<>"_s, u" AND "_s, u" OR "_s}));
}

// On opening, the first group is current, so MSG1 and MSG2 show. Selecting 组2 narrows the list to
// MSG3, and reselecting 组1 brings both back.
void tst_MsgSet::itemsFollowTheGroup() {
    openMsgSet();
    QCOMPARE(itemCodes(), (QStringList{u"MSG1"_s, u"MSG2"_s}));
    selectGroup(u"组2"_s);
    QCOMPARE(itemCodes(), QStringList{u"MSG3"_s});
    selectGroup(u"组1"_s);
    QCOMPARE(itemCodes(), (QStringList{u"MSG1"_s, u"MSG2"_s}));
}

// A new item goes last in the selected group, and the group stays put while it is edited; with
// no group selected it is not saved.
void tst_MsgSet::newItemJoinsTheSelectedGroup() {
    // Group 1's highest show order is 2, so the appended item must get 3. While the row is being
    // inserted, the group panel and the up button are disabled.
    openMsgSet();
    selectGroup(u"组1"_s);
    data::TgwxDataSet* set = m_msgSet->items();
    auto* groupPanel = m_msgSet->findChild<QWidget*>(u"pnlGroup"_s);
    set->Append();
    QVERIFY(!groupPanel->isEnabled());
    QVERIFY(!m_msgSet->findChild<QWidget*>(u"btnItemUp"_s)->isEnabled());
    QCOMPARE(set->fieldValue(u"iShowOrder"_s).toInt(), 3);
    set->setFieldValue(u"sMsgItemID"_s, u"MSG9"_s);
    set->Post();
    QVERIFY(groupPanel->isEnabled());
    db::Result row = db().query(
        u"SELECT usmMsgGroupGUID, iShowOrder FROM smMsgItems WHERE sMsgItemID = 'MSG9'"_s);
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), key('A', 1));
    QCOMPARE(row.value(1).toInt(), 3);

    // With no current group, Post throws DataSetAbort and the row stays in insert state. Cancel is
    // needed before the table can be checked for MSG10.
    m_msgSet->groupTree()->treeWidget()->setCurrentItem(nullptr);
    set->Append();
    set->setFieldValue(u"sMsgItemID"_s, u"MSG10"_s);
    QVERIFY_THROWS_EXCEPTION(data::DataSetAbort, set->Post());
    set->Cancel();
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smMsgItems WHERE sMsgItemID = 'MSG10'"_s).toInt(),
             0);
}

// Moves at either end leave both rows as they were. The "order" row first spreads orders apart,
// and renumbering must close the gaps.
void tst_MsgSet::itemOrder_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QList<int>>("orders"); // MSG1, MSG2 afterwards
    QTest::newRow("up at the first row") << "MSG1"
                                         << "up" << QStringList{"MSG1", "MSG2"} << QList<int>{1, 2};
    QTest::newRow("down from the first row")
        << "MSG1"
        << "down" << QStringList{"MSG2", "MSG1"} << QList<int>{2, 1};
    QTest::newRow("up from the second row")
        << "MSG2"
        << "up" << QStringList{"MSG2", "MSG1"} << QList<int>{2, 1};
    QTest::newRow("down at the last row")
        << "MSG2"
        << "down" << QStringList{"MSG1", "MSG2"} << QList<int>{1, 2};
    QTest::newRow("renumbered after gaps")
        << "MSG2"
        << "order" << QStringList{"MSG1", "MSG2"} << QList<int>{1, 2};
}

// The moved row stays current; other groups' items keep their numbers.
void tst_MsgSet::itemOrder() {
    QFETCH(QString, current);
    QFETCH(QString, button);
    QFETCH(QStringList, codes);
    QFETCH(QList<int>, orders);
    // Multiplying by 7 gives MSG1 7, MSG2 14 and MSG3 7. Renumbering group 1 must bring back 1 and
    // 2.
    if (button == u"order"_s)
        db().execute(u"UPDATE smMsgItems SET iShowOrder = iShowOrder * 7"_s);
    openMsgSet();
    data::TgwxDataSet* set = m_msgSet->items();
    QVERIFY(set->Locate(u"sMsgItemID"_s, {current}));
    if (button == u"up"_s)
        m_msgSet->btnItemUpClick(nullptr);
    else if (button == u"down"_s)
        m_msgSet->btnItemDownClick(nullptr);
    else
        m_msgSet->btnItemOrderClick(nullptr);
    // Checked before itemCodes, because itemCodes moves the current row to the last one.
    QCOMPARE(set->fieldValue(u"sMsgItemID"_s).toString(), current);
    QCOMPARE(itemCodes(), codes);
    for (int item = 1; item <= 2; ++item)
        QCOMPARE(db().scalar(u"SELECT iShowOrder FROM smMsgItems WHERE uGUID = :k"_s,
                             {{"k", key('B', item)}})
                     .toInt(),
                 orders[item - 1]);
    // MSG3 is in group 2 and must keep its number: 1 after a plain move, 7 after the
    // multiplication, since renumbering touches only the current group.
    QCOMPARE(
        db().scalar(u"SELECT iShowOrder FROM smMsgItems WHERE uGUID = :k"_s, {{"k", key('B', 3)}})
            .toInt(),
        button == u"order"_s ? 7 : 1);
}

// 组1 already has the first show order, so moving it up changes nothing. Moving 组2 up swaps the
// two; 组2 stays current, leads the tree and shows its own item. Moving it down restores the first
// order.
void tst_MsgSet::groupOrder() {
    openMsgSet();
    selectGroup(u"组1"_s);
    m_msgSet->btnGroupUpClick(nullptr);
    QCOMPARE(groupOrderOf(), (QStringList{u"组1"_s, u"组2"_s}));
    selectGroup(u"组2"_s);
    m_msgSet->btnGroupUpClick(nullptr);
    QCOMPARE(groupOrderOf(), (QStringList{u"组2"_s, u"组1"_s}));
    QCOMPARE(m_msgSet->groups()->fieldValue(u"sGroupName"_s).toString(), u"组2"_s);
    QCOMPARE(m_msgSet->groupTree()->treeWidget()->topLevelItem(0)->text(0), u"组2"_s);
    QCOMPARE(itemCodes(), QStringList{u"MSG3"_s});
    m_msgSet->btnGroupDownClick(nullptr);
    QCOMPARE(groupOrderOf(), (QStringList{u"组1"_s, u"组2"_s}));
}

// Editing renames 组1 to 新组 in place, keeping its show order of 1. An added group comes after the
// other two.
void tst_MsgSet::groupDialog_data() {
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("added") << true << true << QStringList{u"组1"_s, u"组2"_s, u"新组"_s};
    QTest::newRow("adding cancelled") << true << false << QStringList{u"组1"_s, u"组2"_s};
    QTest::newRow("edited") << false << true << QStringList{u"新组"_s, u"组2"_s};
    QTest::newRow("editing cancelled") << false << false << QStringList{u"组1"_s, u"组2"_s};
}

// The dialog writes the group row; cancelling leaves every group as it was.
void tst_MsgSet::groupDialog() {
    QFETCH(bool, adding);
    QFETCH(bool, saved);
    QFETCH(QStringList, groups);
    openMsgSet();
    selectGroup(u"组1"_s);
    QString caption;
    // btnGroupAddClick and btnGroupEditClick block while the dialog is modal. This zero-time timer
    // fires from that modal loop, fills the dialog and closes it. caption is captured by reference
    // and read after the click returns.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<TfrmMsgGroupAdd*>(QApplication::activeModalWidget());
        if (!dialog) { // no dialog: the caption check below fails instead of waiting for ever
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        caption = dialog->windowTitle();
        dialog->nameEdit()->setText(u"新组"_s);
        dialog->codeEdit()->setText(u"GN"_s);
        // accept saves and reject cancels. Both end the modal run, so the click call returns.
        saved ? dialog->accept() : dialog->reject();
    });
    adding ? m_msgSet->btnGroupAddClick(nullptr) : m_msgSet->btnGroupEditClick(nullptr);
    // Adding and editing use different dialog titles, which proves which path ran.
    QCOMPARE(caption, adding ? u"增加消息组"_s : u"修改消息组"_s);
    // After either answer the group row must not be left in edit or insert state.
    QVERIFY(!m_msgSet->groups()->isEditingRow());
    QCOMPARE(groupOrderOf(), groups);
    QCOMPARE(m_msgSet->groupTree()->treeWidget()->topLevelItemCount(), groups.size());
}

// BoxRecorder answers each box with the given button and records its text. OK removes 组1 along
// with its two items, leaving one item. Cancel leaves all three.
void tst_MsgSet::groupDeleteTakesItsItems_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<int>("items");
    QTest::newRow("OK") << QMessageBox::Ok << QStringList{u"组2"_s} << 1;
    QTest::newRow("Cancel") << QMessageBox::Cancel << QStringList{u"组1"_s, u"组2"_s} << 3;
}

void tst_MsgSet::groupDeleteTakesItsItems() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, groups);
    QFETCH(int, items);
    openMsgSet();
    selectGroup(u"组1"_s);
    test::BoxRecorder boxes(answer);
    m_msgSet->btnGroupDeleteClick(nullptr);
    QCOMPARE(boxes.shown(), QStringList{u"此删除将清除其下的所有消息项目,是否继续?"_s});
    QCOMPARE(groupOrderOf(), groups);
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smMsgItems"_s).toInt(), items);
}

// target is the group node the item is dropped on, group is the key MSG1 must end up with, and
// shown is the list of 组1 afterwards.
void tst_MsgSet::dragItemToGroup_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("onto another group") << u"组2"_s << key('A', 2) << QStringList{u"MSG2"_s};
    QTest::newRow("onto its own group")
        << u"组1"_s << key('A', 1) << QStringList{u"MSG1"_s, u"MSG2"_s};
}

// The item moves; the list keeps showing the group it came from.
void tst_MsgSet::dragItemToGroup() {
    QFETCH(QString, target);
    QFETCH(QString, group);
    QFETCH(QStringList, shown);
    openMsgSet();
    selectGroup(u"组1"_s);
    QVERIFY(m_msgSet->items()->Locate(u"sMsgItemID"_s, {u"MSG1"_s}));
    // The item moved is the current row of the item dataset, which is MSG1 after the Locate.
    m_msgSet->dropItemOnGroup(groupNode(target));
    QCOMPARE(db().scalar(u"SELECT usmMsgGroupGUID FROM smMsgItems WHERE uGUID = :k"_s,
                         {{"k", key('B', 1)}})
                 .toString(),
             group);
    QCOMPARE(m_msgSet->groups()->fieldValue(u"sGroupName"_s).toString(), u"组1"_s);
    QCOMPARE(itemCodes(), shown);
}

// The factor page lists the current item's own factors; without items it does not open.
void tst_MsgSet::factorPage() {
    // After opening, MSG1 is current. Its page must list only its own factors by iOrder, the
    // unusable Off included. The shared Today and Who and MSG2's Other are left out.
    openMsgSet();
    showFactorPage();
    QStringList codes;
    data::TgwxDataSet* set = m_msgSet->factors();
    QVERIFY(set->active());
    for (int row = 0; row < set->rowCache().recordCount(); ++row) {
        set->GotoBookmark(set->rowCache().visibleRow(row));
        codes << set->fieldValue(u"sFactorID"_s).toString();
    }
    QCOMPARE(codes,
             (QStringList{u"Cnt"_s, u"Rate"_s, u"Later"_s, u"Off"_s, u"FContent"_s, u"Sys"_s}));

    // Removing MSG3 leaves 组2 empty. The test switches back to the items page first, so that
    // showing the factor page is a real page change.
    db().execute(u"DELETE FROM smMsgItems WHERE uGUID = :k"_s, {{"k", key('B', 3)}});
    auto* pages = m_msgSet->findChild<controls::TgwxPageControl*>(u"pcMain"_s);
    pages->setActivePage(m_msgSet->findChild<controls::TgwxTabSheet*>(u"tsItems"_s));
    selectGroup(u"组2"_s);
    showFactorPage();
    // The refusal goes through the host as exactly one message, and the page stays on the item
    // list.
    QCOMPARE(m_host->control().shownMessages, QStringList{u"没有记录，不能定义计算因子"_s});
    QCOMPARE(pages->activePage()->objectName(), u"tsItems"_s);
}

// SYSTEM factors can be neither edited nor deleted. FContent can be edited with its code
// read-only, but cannot be deleted. Saving another factor as SYSTEM is refused. codeReadOnly is
// checked after the action.
void tst_MsgSet::factorRules_data() {
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("codeReadOnly");
    QTest::newRow("edit a system factor") << "Sys"
                                          << "edit" << true << false;
    QTest::newRow("edit the content factor") << "FContent"
                                             << "edit" << false << true;
    QTest::newRow("edit another factor") << "Cnt"
                                         << "edit" << false << false;
    QTest::newRow("delete the content factor") << "FContent"
                                               << "delete" << true << false;
    QTest::newRow("delete a system factor") << "Sys"
                                            << "delete" << true << false;
    QTest::newRow("delete another factor") << "Cnt"
                                           << "delete" << false << false;
    QTest::newRow("save as a system factor") << "Cnt"
                                             << "post SYSTEM" << true << false;
}

void tst_MsgSet::factorRules() {
    QFETCH(QString, factor);
    QFETCH(QString, action);
    QFETCH(bool, refused);
    QFETCH(bool, codeReadOnly);
    openMsgSet();
    showFactorPage();
    data::TgwxDataSet* set = m_msgSet->factors();
    QVERIFY(set->Locate(u"sFactorID"_s, {factor}));
    // A refusal shows up as DataSetAbort, from Edit, Delete or Post depending on the action.
    bool wasRefused = false;
    try {
        if (action == u"edit"_s) {
            set->Edit();
        } else if (action == u"delete"_s) {
            set->Delete();
        } else {
            set->Edit();
            set->setFieldValue(u"sFactorType"_s, u"SYSTEM"_s);
            set->Post();
        }
    } catch (const data::DataSetAbort&) {
        wasRefused = true;
    }
    QCOMPARE(wasRefused, refused);
    auto* code = m_msgSet->findChild<controls::TgwxDBTextEdit*>(u"edFactorID"_s);
    QCOMPARE(code->readOnly(), codeReadOnly);
    // A refused Post leaves the row in edit state, and so does an allowed Edit. Cancelling stops
    // the count check and cleanup from meeting a pending row.
    if (set->isEditingRow())
        set->Cancel();
    // Exactly two SYSTEM rows, Today and Sys, prove that no refused delete or type change reached
    // the table.
    QCOMPARE(
        db().scalar(u"SELECT COUNT(*) FROM smMsgFactor WHERE sFactorType = 'SYSTEM'"_s).toInt(), 2);
}

// Listed in menu order, which follows iOrder: Today 0, Cnt 1, Rate 2, Later 3, FContent 5, Sys 6,
// Who 10. The content menu leaves out FContent and the unusable Who and Off. The value menu of
// Later (order 3) offers only own factors below 3. The condition menu keeps Who.
void tst_MsgSet::factorMenus_data() {
    QTest::addColumn<FactorMenuMode>("mode");
    QTest::addColumn<QStringList>("factors");
    using enum FactorMenuMode;
    QTest::newRow("content: shared and own usable factors, no FContent")
        << Content << QStringList{"Today", "Cnt", "Rate", "Later", "Sys"};
    QTest::newRow("value of the third factor: own ones before it, every shared one")
        << FactorValue << QStringList{"Today", "Cnt", "Rate", "Who"};
    QTest::newRow("condition: every shared one, own usable ones")
        << Condition << QStringList{"Today", "Cnt", "Rate", "Later", "FContent", "Sys", "Who"};
}

// Each menu is built anew from the current row: factors, operators, the item's conditions in
// the condition menu, and the test last.
void tst_MsgSet::factorMenus() {
    QFETCH(FactorMenuMode, mode);
    QFETCH(QStringList, factors);
    TFactorMenu* menu = nullptr;
    controls::TgwxDBMemo* editor = nullptr;
    // The condition menu belongs to the subscription screen. Its only subscription is u1–MSG1, so
    // it works from MSG1's factors as the other two modes do.
    if (mode == FactorMenuMode::Condition) {
        openRelations();
        menu = m_relations->conditionMenu();
        editor = m_relations->conditionEditor();
    } else {
        openMsgSet();
        QVERIFY(m_msgSet->items()->Locate(u"sMsgItemID"_s, {u"MSG1"_s}));
        menu = mode == FactorMenuMode::Content ? m_msgSet->contentMenu() : m_msgSet->valueMenu();
        editor =
            mode == FactorMenuMode::Content ? m_msgSet->contentEditor() : m_msgSet->valueEditor();
        // Later is the factor whose value is edited, so the value menu is limited to factors
        // ordered before it.
        if (mode == FactorMenuMode::FactorValue) {
            showFactorPage();
            QVERIFY(m_msgSet->factors()->Locate(u"sFactorID"_s, {u"Later"_s}));
        }
    }
    QVERIFY(menu && menu->mode() == mode);
    // The menu is rebuilt from the editor's current row before anything is read.
    menu->rebuildFor(editor);
    QStringList codes;
    for (const TMsgFactorRec& factor : menu->factorItems())
        codes << factor.factorId;
    QCOMPARE(codes, factors);
    const QStringList captions = menuCaptions(*menu);
    QCOMPARE(captions.first(), u"[Today] - 因子Today - DATE"_s);
    QStringList expectedTail{u"-"_s};
    expectedTail << factorOperators();
    if (mode == FactorMenuMode::Condition)
        expectedTail << u"-"_s << u"[Cnt] > 1"_s;
    expectedTail << u"-"_s << u"测试语句"_s;
    // Factor captions come first, one for each factor. Then come a separator with the operators;
    // in condition mode a separator with the item's condition; and last a separator with the test
    // action.
    QCOMPARE(captions.mid(factors.size()), expectedTail);
}

// A factor not saved yet is offered the factors placed before it.
void tst_MsgSet::valueMenuOfANewFactor() {
    // The new row gets order 3 without being posted. It must see the same factors as Later: Today,
    // Cnt and Rate, plus Who, which is shared.
    openMsgSet();
    QVERIFY(m_msgSet->items()->Locate(u"sMsgItemID"_s, {u"MSG1"_s}));
    showFactorPage();
    data::TgwxDataSet* set = m_msgSet->factors();
    set->Append();
    set->setFieldValue(u"iOrder"_s, 3);
    m_msgSet->valueMenu()->rebuildFor(m_msgSet->valueEditor());
    QStringList codes;
    for (const TMsgFactorRec& factor : m_msgSet->valueMenu()->factorItems())
        codes << factor.factorId;
    QCOMPARE(codes, (QStringList{u"Today"_s, u"Cnt"_s, u"Rate"_s, u"Who"_s}));
    // Cancel drops the unsaved factor, so nothing reaches the table.
    set->Cancel();
}

// A chosen item goes in at the cursor, over a selection, and the field takes the whole text;
// outside editing nothing changes.
void tst_MsgSet::menuInsertsAtTheCursor() {
    openMsgSet();
    data::TgwxDataSet* set = m_msgSet->items();
    QVERIFY(set->Locate(u"sMsgItemID"_s, {u"MSG1"_s}));
    // The row is put into edit first; the insertions are then expected in the field, and the last
    // step checks that nothing is inserted once the row is posted.
    set->Edit();
    set->setFieldValue(u"sSendContent"_s, u"ab"_s);
    QPlainTextEdit* memo = m_msgSet->contentEditor()->memo();
    QCOMPARE(memo->toPlainText(), u"ab"_s);
    QTextCursor cursor = memo->textCursor();
    // Cursor between "a" and "b": inserting "[Cnt]" gives "a[Cnt]b".
    cursor.setPosition(1);
    memo->setTextCursor(cursor);
    TFactorMenu* menu = m_msgSet->contentMenu();
    menu->rebuildFor(m_msgSet->contentEditor());
    menuAction(*menu, u"[Cnt] - 因子Cnt - INT"_s)->trigger();
    QCOMPARE(set->fieldValue(u"sSendContent"_s).toString(), u"a[Cnt]b"_s);
    cursor.setPosition(1);
    // The selection covers positions 1 to 6, exactly the five characters of "[Cnt]". " AND "
    // replaces it, giving "a AND b".
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    // The menu is rebuilt before each trigger, as factorMenus shows it is built anew from the
    // current row.
    menu->rebuildFor(m_msgSet->contentEditor());
    menuAction(*menu, u" AND "_s)->trigger();
    QCOMPARE(set->fieldValue(u"sSendContent"_s).toString(), u"a AND b"_s);
    // Once posted, the row is no longer being edited, so " OR " must leave the memo text
    // unchanged.
    set->Post();
    menu->rebuildFor(m_msgSet->contentEditor());
    menuAction(*menu, u" OR "_s)->trigger();
    QCOMPARE(memo->toPlainText(), u"a AND b"_s);
}

// Each row gives the item's content type, the editor text, and the start of the single box the
// test must show: success, a destructive-word warning, or failure.
void tst_MsgSet::menuTest_data() {
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box"); // the box's text starts so
    QTest::newRow("TEXT content with an INT token") << "TEXT"
                                                    << "[Cnt] + 1"
                                                    << "测试成功!";
    QTest::newRow("SQL content with a string token")
        << "sql"
        << "select count(*) from smUser where sUserID <> [Later]"
        << "测试成功!";
    // bDeleted contains a destructive word, so the warning box is shown in place of a try.
    QTest::newRow("a destructive word inside a name")
        << "SQL"
        << "select 1 as bDeleted"
        << "注意测试时语句中不能包含破坏数据库的关键字,否则后果自负！";
    // [Later] is a STR factor, so the statement gets 'None'. The read-only try fails, and the name
    // count at the end shows that nothing was renamed.
    QTest::newRow("an UPDATE fails and changes nothing") << "SQL"
                                                         << "update smUser set sUserName = [Later]"
                                                         << "测试失败!";
}

void tst_MsgSet::menuTest() {
    QFETCH(QString, contentType);
    QFETCH(QString, text);
    QFETCH(QString, box);
    // Every item gets the row's content type before the screen opens, so MSG1 is loaded with it.
    db().execute(u"UPDATE smMsgItems SET sContentType = :t"_s, {{"t", contentType}});
    openMsgSet();
    QVERIFY(m_msgSet->items()->Locate(u"sMsgItemID"_s, {u"MSG1"_s}));
    // The text goes straight into the editor, without the item row being put into edit, and the
    // test action is expected to work from that text.
    m_msgSet->contentEditor()->memo()->setPlainText(text);
    TFactorMenu* menu = m_msgSet->contentMenu();
    menu->rebuildFor(m_msgSet->contentEditor());
    test::BoxRecorder boxes(QMessageBox::Ok);
    menuAction(*menu, u"测试语句"_s)->trigger();
    // BoxRecorder answers OK, and exactly one box must appear for each case.
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.shown().first().startsWith(box), qPrintable(boxes.shown().first()));
    // Both seeded users keep their 用户 names.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smUser WHERE sUserName LIKE '用户%'"_s).toInt(), 2);
}

// Groups are top-level nodes and their items are children, in show order. messageNodeOf marks
// groups as not items. For an item it carries its key, its group's key, its code and its name, and
// the node shows the item's title.
void tst_MsgSet::subscriptionTree() {
    openRelations();
    QTreeWidget* tree = m_relations->messageTree();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* first = tree->topLevelItem(0);
    QCOMPARE(first->text(0), u"组1"_s);
    QVERIFY(!messageNodeOf(first).isItem);
    QCOMPARE(first->childCount(), 2);
    const TMsgNode item = messageNodeOf(first->child(1));
    QVERIFY(item.isItem);
    QCOMPARE(item.key, key('B', 2));
    QCOMPARE(item.parentKey, key('A', 1));
    QCOMPARE(item.code, u"MSG2"_s);
    QCOMPARE(item.name, u"消息2"_s);
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), u"消息3"_s);
}

// A pair is added once, by either drag, only for items and only while nothing is edited.
void tst_MsgSet::subscribeByDragging() {
    // count reads the table, so it sees only posted subscriptions.
    openRelations();
    QTreeWidget* tree = m_relations->messageTree();
    data::TgwxDataSet* set = m_relations->subscriptions();
    const auto count = [this] {
        return db().scalar(u"SELECT COUNT(*) FROM smMsgUserRelation"_s).toInt();
    };
    QVERIFY(m_relations->users()->Locate(u"sUserID"_s, {u"u1"_s}));
    // u1 already has MSG1, so no row is opened. A group node opens none either.
    m_relations->subscribe(tree->topLevelItem(0)->child(0)); // u1 has MSG1 already
    QVERIFY(!set->isEditingRow());
    m_relations->subscribe(tree->topLevelItem(0)); // a group
    QVERIFY(!set->isEditingRow());
    QVERIFY(m_relations->users()->Locate(u"sUserID"_s, {u"u2"_s}));
    // u2 with MSG2 is new, so an insert opens holding both keys. A further subscribe while it is
    // open is ignored.
    m_relations->subscribe(tree->topLevelItem(0)->child(1));
    QCOMPARE(set->state(), data::TgwxDataSet::dsInsert);
    QCOMPARE(set->fieldValue(u"usmUserGUID"_s).toString(), key('D', 2));
    QCOMPARE(set->fieldValue(u"usmMsgItemsGUID"_s).toString(), key('B', 2));
    m_relations->subscribe(tree->topLevelItem(1)->child(0)); // while editing: nothing
    QCOMPARE(set->fieldValue(u"usmMsgItemsGUID"_s).toString(), key('B', 2));
    set->Post();
    QCOMPARE(count(), 2);
    // Once the pair is posted, repeating it opens nothing.
    m_relations->subscribe(tree->topLevelItem(0)->child(1));
    QVERIFY(!set->isEditingRow());

    // An item dropped on the first user's row.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    // The grid's inner view supplies the viewport point at the centre of row 0, which is u1's row.
    auto* view =
        m_relations->findChild<controls::TgwxGrid*>(u"grdUser"_s)->findChild<QAbstractItemView*>();
    // Dropping there makes u1 the current user and opens an insert for the tree's current item,
    // MSG3. Posting it brings the count to 3.
    m_relations->dropItemOnUserAt(view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(m_relations->users()->fieldValue(u"sUserID"_s).toString(), u"u1"_s);
    QCOMPARE(set->fieldValue(u"usmMsgItemsGUID"_s).toString(), key('B', 3));
    set->Post();
    QCOMPARE(count(), 3);
}

// A new subscription is a system prompt shown as "Work", and so is one whose show types are
// all cleared.
void tst_MsgSet::subscriptionDefaults() {
    // Append fills in SYS and Work.
    openRelations();
    data::TgwxDataSet* set = m_relations->subscriptions();
    set->Append();
    QCOMPARE(set->fieldValue(u"sSendType"_s).toString(), u"SYS"_s);
    QCOMPARE(set->fieldValue(u"sShowType"_s).toString(), u"Work"_s);
    // After the show type is cleared, opening and closing the popup must put Work back.
    set->setFieldValue(u"sShowType"_s, QString());
    auto* box = m_relations->findChild<controls::TgwxDBCheckComboBoxEx*>(u"cbShowType"_s);
    box->comboBox()->showPopup();
    box->comboBox()->hidePopup();
    QCOMPARE(set->fieldValue(u"sShowType"_s).toString(), u"Work"_s);
    // Cancel leaves the seeded table as it was.
    set->Cancel();
}

// The list starts with all subscriptions, the single seeded row.
void tst_MsgSet::subscriptionLists() {
    openRelations();
    data::TgwxDataSet* set = m_relations->subscriptions();
    QCOMPARE(set->rowCache().recordCount(), 1);
    QVERIFY(m_relations->users()->Locate(u"sUserID"_s, {u"u2"_s}));
    // Filtering by the current user leaves u2 with none and u1 with one.
    m_relations->showUserSubscriptions();
    QCOMPARE(set->rowCache().recordCount(), 0);
    QVERIFY(m_relations->users()->Locate(u"sUserID"_s, {u"u1"_s}));
    m_relations->showUserSubscriptions();
    QCOMPARE(set->rowCache().recordCount(), 1);
    QTreeWidget* tree = m_relations->messageTree();
    // MSG2 has no subscriptions. A group node leaves the list as it was, still empty. MSG1 shows
    // u1's row, joined with the user's name and the item's title.
    m_relations->showItemSubscriptions(tree->topLevelItem(0)->child(1));
    QCOMPARE(set->rowCache().recordCount(), 0);
    m_relations->showItemSubscriptions(tree->topLevelItem(0)); // a group: nothing
    QCOMPARE(set->rowCache().recordCount(), 0);
    m_relations->showItemSubscriptions(tree->topLevelItem(0)->child(0));
    QCOMPARE(set->rowCache().recordCount(), 1);
    QCOMPARE(set->fieldValue(u"sUserName"_s).toString(), u"用户1"_s);
    QCOMPARE(set->fieldValue(u"sTitle"_s).toString(), u"消息1"_s);
    // A refresh must not change the count shown.
    m_relations->btnRefreshClick(nullptr);
    QCOMPARE(set->rowCache().recordCount(), 1);
}

// The filter is installed on the host's main form. The update button must send it exactly one
// copy-data message.
void tst_MsgSet::serverConfiguration() {
    openRelations();
    HostMessages received(&m_host->form);
    m_relations->btnUpdateServerClick(nullptr);
    QCOMPARE(received.copyData.size(), 1);
    const HostMessages::CopyData& sent = received.copyData.first();
    // wParam carries the relations window's own address as the sender.
    QCOMPARE(sent.sender, reinterpret_cast<qintptr>(m_relations.get()));
    // dwData and cbData both carry MessageServiceUpdate, and lpData carries no data.
    QCOMPARE(sent.block.dwData, host::MessageServiceUpdate);
    QCOMPARE(sent.block.cbData, quint32(host::MessageServiceUpdate));
    QCOMPARE(sent.block.lpData, nullptr);
}

// QTEST_MAIN supplies main, creates the application the screens need, and runs tst_MsgSet.
QTEST_MAIN(tst_MsgSet)
#include "tst_msgset.moc"
