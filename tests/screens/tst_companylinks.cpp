// The company and link address screens on both backends.
#include "BoxRecorder.h"
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "TestKeys.h"
#include "controls/trees/TgwxDBTreeView.h"
#include "data/dataset/DataSetSupport.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "module/ModuleStart.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "screens/company/TfrmLocalCompany.h"
#include "screens/links/TfrmsmLinkAddress.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace qz;
using namespace Qt::StringLiterals;
using screens::company::TfrmLocalCompany;
using screens::links::TfrmsmLinkAddress;
using test::DatabaseFixture;
using test::key;

// Exercises the local company screen and the link address tree screen against a schema-only
// database. Each test fills its own rows through company() and link().
class tst_CompanyLinks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt runs every test function once for each backend row added here.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void initTestCase();
    void init();
    void cleanup();

    void newCompanyNumber_data();
    void newCompanyNumber();
    void duplicateNames_data();
    void duplicateNames();
    void duplicateCodeIsPointedOut();
    void lastCompanyStays();
    void defaultCompany();

    void newLink_data();
    void newLink();
    void linkCode_data();
    void linkCode();
    void linkMoves();
    void deleteLink();
    void renumberStopsAtARefusedLink();
    void editingRestsTheTree();

private:
    // Every query and insert in a test goes to the fixture's current connection.
    db::Connection& db() { return m_fixture.current(); }
    void serve();
    TfrmLocalCompany* openCompanies();
    TfrmsmLinkAddress* openLinks();
    void company(int n, const QString& name, bool usable, bool isDefault = false);
    void link(int n, int parent, int order);
    QTreeWidgetItem* linkNode(const QString& name);
    // Returns the stored parent key of link n.
    QString parentOf(int n) {
        return db()
            .scalar(u"SELECT usmLinkAddressGUID FROM smLinkAddress WHERE uGUID = :k"_s,
                    {{"k", key('L', n)}})
            .toString();
    }

    // The screens are declared after the host and reset before it in cleanup, so a screen never
    // outlives the host it was opened under.
    DatabaseFixture m_fixture{DatabaseFixture::Contents::Schema};
    std::unique_ptr<test::ServedMainForm> m_host;
    std::unique_ptr<TfrmLocalCompany> m_companies;
    std::unique_ptr<TfrmsmLinkAddress> m_links;
};

void tst_CompanyLinks::initTestCase() {
    module::startModule();
    // The SQL log is replaced by one built with an empty string before any screen opens.
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
}

// Only rows are removed here, and the schema stays. Each test therefore starts with both tables
// empty and sees only the rows it inserts.
void tst_CompanyLinks::init() {
    db().execute(u"DELETE FROM smLocalCompany"_s);
    db().execute(u"DELETE FROM smLinkAddress"_s);
}

void tst_CompanyLinks::cleanup() {
    m_companies.reset();
    m_links.reset();
    m_host.reset();
}

// cleanup() runs first, so opening a screen a second time in one test drops the earlier screen and
// host. The host signs in as "admin", which the creator checks expect.
void tst_CompanyLinks::serve() {
    cleanup();
    m_host = std::make_unique<test::ServedMainForm>(db(), u"admin"_s);
}

TfrmLocalCompany* tst_CompanyLinks::openCompanies() {
    serve();
    m_companies = std::make_unique<TfrmLocalCompany>();
    m_companies->show();
    m_companies->InitForm();
    return m_companies.get();
}

// The refresh loads the tree from the table, and expanding it makes every node visible before the
// tests select or move nodes.
TfrmsmLinkAddress* tst_CompanyLinks::openLinks() {
    serve();
    m_links = std::make_unique<TfrmsmLinkAddress>();
    m_links->show();
    m_links->InitForm();
    m_links->btnRefreshClick(nullptr);
    m_links->linkTree()->treeWidget()->expandAll();
    return m_links.get();
}

// Company n gets the code "C<n>" and the full name made from the short name plus "有限公司". For
// example, company(1, "甲") gives C1 and "甲有限公司", which the duplicate rows below collide with.
void tst_CompanyLinks::company(int n, const QString& name, bool usable, bool isDefault) {
    db().execute(u"INSERT INTO smLocalCompany (uGUID, iCompanyID, sCompanyCode, sCompanyName, "
                 "sCNCompanyFullName, bUsable, bDefault) VALUES (:k, :n, :c, :s, :f, :u, :d)"_s,
                 db::Params{{u"k"_s, key('C', n)},
                            {u"n"_s, n},
                            {u"c"_s, u"C%1"_s.arg(n)},
                            {u"s"_s, name},
                            {u"f"_s, QString(name + u"有限公司"_s)},
                            {u"u"_s, usable},
                            {u"d"_s, isDefault}});
}

// Link n is named "链接n" with the code Ln; parent 0 is the top level (the empty key).
void tst_CompanyLinks::link(int n, int parent, int order) {
    db().execute(u"INSERT INTO smLinkAddress (uGUID, usmLinkAddressGUID, sLinkCode, sLinkName, "
                 "iOrderNo) VALUES (:k, :p, :c, :n, :o)"_s,
                 db::Params{{u"k"_s, key('L', n)},
                            {u"p"_s, parent == 0 ? u"{00000000-0000-0000-0000-000000000000}"_s
                                                 : key('L', parent)},
                            {u"c"_s, u"L%1"_s.arg(n)},
                            {u"n"_s, u"链接%1"_s.arg(n)},
                            {u"o"_s, order}});
}

// Link names are unique in these tests, so the first exact match anywhere in the tree is the node.
// Null means the name is not shown.
QTreeWidgetItem* tst_CompanyLinks::linkNode(const QString& name) {
    const auto found =
        m_links->linkTree()->treeWidget()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void tst_CompanyLinks::newCompanyNumber_data() {
    QTest::addColumn<bool>("others");
    QTest::addColumn<int>("number");
    QTest::newRow("the first company") << false << 1;
    // Companies 1 and 2 are usable and 7 is not, so the new number is 2 + 1 = 3.
    QTest::newRow("after the highest usable one") << true << 3;
}

// One above the highest usable company; the one made unusable does not count.
void tst_CompanyLinks::newCompanyNumber() {
    QFETCH(bool, others);
    QFETCH(int, number);
    if (others) {
        company(1, u"甲"_s, true);
        company(2, u"乙"_s, true);
        company(7, u"丙"_s, false);
    }
    TfrmLocalCompany* screen = openCompanies();
    data::TgwxDataSet* set = screen->companies();
    // Append alone fills the number, bUsable, both user fields and a new key before any field is
    // typed.
    set->Append();
    QCOMPARE(set->fieldValue(u"iCompanyID"_s).toInt(), number);
    QVERIFY(set->fieldValue(u"bUsable"_s).toBool());
    QCOMPARE(set->fieldValue(u"sCreator"_s).toString(), u"admin"_s);
    QCOMPARE(set->fieldValue(u"sUpdateMan"_s).toString(), u"admin"_s);
    QVERIFY(!set->fieldValue(u"uGUID"_s).toString().isEmpty());
    set->setFieldValue(u"sCompanyName"_s, u"新"_s);
    set->setFieldValue(u"sCNCompanyFullName"_s, u"新公司"_s);
    // Post writes the row, and the query then checks that the number was kept in the database.
    set->Post();
    QCOMPARE(
        db().scalar(u"SELECT iCompanyID FROM smLocalCompany WHERE sCompanyName = '新'"_s).toInt(),
        number);
}

void tst_CompanyLinks::duplicateNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("message");
    // Both refusing rows clash with company 1 ("甲", "甲有限公司"). A null message marks the row that
    // must save.
    QTest::newRow("short name taken")
        << u"甲"_s << u"新公司"_s << u"相同的公司简称已存在,请重新输入"_s;
    QTest::newRow("Chinese name taken")
        << u"新"_s << u"甲有限公司"_s << u"相同的公司中文名已存在,请重新输入"_s;
    QTest::newRow("both free") << u"新"_s << u"新公司"_s << QString();
}

void tst_CompanyLinks::duplicateNames() {
    QFETCH(QString, name);
    QFETCH(QString, fullName);
    QFETCH(QString, message);
    company(1, u"甲"_s, true);
    TfrmLocalCompany* screen = openCompanies();
    data::TgwxDataSet* set = screen->companies();
    set->Append();
    set->setFieldValue(u"sCompanyName"_s, name);
    set->setFieldValue(u"sCNCompanyFullName"_s, fullName);
    // A refused Post throws DataSetAbort rather than returning.
    bool refused = false;
    try {
        set->Post();
    } catch (const data::DataSetAbort&) {
        refused = true;
    }
    QCOMPARE(refused, !message.isNull());
    const QStringList& told = m_host->control().shownMessages;
    if (message.isNull()) {
        // On success no "已存在" message may appear, though other messages are allowed.
        QVERIFY2(!told.join(u'|').contains(u"已存在"_s), qPrintable(told.join(u'|')));
    } else {
        QCOMPARE(told, QStringList{message});
    }
    // The refused row is still being appended, so it is cancelled before another row can be
    // located.
    if (refused)
        set->Cancel();
    // A company keeps its own names when edited.
    QVERIFY(set->Locate(u"uGUID"_s, {key('C', 1)}));
    set->Edit();
    set->setFieldValue(u"sRemark"_s, u"改"_s);
    set->Post();
}

// Leaving the code for another editor points out a taken code; leaving it for cancel does not.
void tst_CompanyLinks::duplicateCodeIsPointedOut() {
    company(1, u"甲"_s, true);
    company(2, u"乙"_s, true);
    TfrmLocalCompany* screen = openCompanies();
    data::TgwxDataSet* set = screen->companies();
    QVERIFY(set->Locate(u"uGUID"_s, {key('C', 2)}));
    set->Edit();
    // C1 already belongs to company 1, so company 2 now holds a taken code.
    set->setFieldValue(u"sCompanyCode"_s, u"C1"_s);
    auto* code = screen->findChild<QWidget*>(u"edCompanyCode"_s)->findChild<QLineEdit*>();
    auto* name = screen->findChild<QWidget*>(u"edCompanyName"_s)->findChild<QLineEdit*>();
    auto* cancel = screen->findChild<QWidget*>(u"btnCancel"_s);
    QVERIFY(code && name && cancel);
    // Focus changes only take effect in the active window, so the test waits for activation before
    // moving focus.
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    {
        test::BoxRecorder boxes(QMessageBox::Ok);
        code->setFocus();
        QTRY_VERIFY(code->hasFocus());
        name->setFocus();
        // Moving focus from the code to the name triggers the check. QTRY waits for the box to be
        // recorded.
        QTRY_COMPARE(boxes.shown(), QStringList{u"公司代码:C1 已存在,请重新输入!"_s});
        // The window may be inactive after the box: its focus child is the code again.
        QTRY_COMPARE(screen->focusWidget(), code);
    }
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    code->setFocus();
    QTRY_VERIFY(code->hasFocus());
    test::BoxRecorder boxes(QMessageBox::Ok);
    cancel->setFocus();
    // The short wait gives any box time to appear before asserting that none did.
    QTest::qWait(50);
    QCOMPARE(boxes.shown(), QStringList());
    set->Post(); // a code in use is pointed out, not refused
    QCOMPARE(
        db().scalar(u"SELECT COUNT(*) FROM smLocalCompany WHERE sCompanyCode = 'C1'"_s).toInt(), 2);
}

// With one usable company, delete only shows the keep-one message and leaves bUsable at 1. With
// two, deleting the current one sets its bUsable to 0 and keeps the row.
void tst_CompanyLinks::lastCompanyStays() {
    company(1, u"甲"_s, true);
    TfrmLocalCompany* screen = openCompanies();
    {
        test::BoxRecorder boxes(QMessageBox::Yes);
        screen->btnDeleteClick(nullptr);
        QCOMPARE(boxes.shown(), QStringList{u"请保留一条记录为系统使用！"_s});
    }
    QCOMPARE(db().scalar(u"SELECT bUsable FROM smLocalCompany"_s).toInt(), 1);
    // The first screen and host are dropped so the reopened screen reads both companies.
    cleanup();
    company(2, u"乙"_s, true);
    screen = openCompanies();
    QVERIFY(screen->companies()->Locate(u"uGUID"_s, {key('C', 2)}));
    // Yes answers the box opened by the second delete.
    test::BoxRecorder boxes(QMessageBox::Yes);
    screen->btnDeleteClick(nullptr);
    QCOMPARE(
        db().scalar(u"SELECT bUsable FROM smLocalCompany WHERE uGUID = :k"_s, {{"k", key('C', 2)}})
            .toInt(),
        0);
}

// Every other company stops being the default, also one made unusable that shares the new
// default's number.
void tst_CompanyLinks::defaultCompany() {
    company(1, u"甲"_s, true, true);
    company(2, u"乙"_s, true, true);
    company(3, u"丙"_s, true);
    company(4, u"丁"_s, false, true);
    // Company 4 is unusable but now shares the number 3 with company 3, which the default update
    // must still reach.
    db().execute(u"UPDATE smLocalCompany SET iCompanyID = 3 WHERE uGUID = :k"_s,
                 {{"k", key('C', 4)}});
    TfrmLocalCompany* screen = openCompanies();
    QVERIFY(screen->companies()->Locate(u"uGUID"_s, {key('C', 3)}));
    test::BoxRecorder boxes(QMessageBox::Ok);
    screen->btnDefaultClick(nullptr);
    QCOMPARE(boxes.shown(), QStringList{u"设置成功!"_s});
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smLocalCompany WHERE bDefault = 1"_s).toInt(), 1);
    QCOMPARE(db().scalar(u"SELECT uGUID FROM smLocalCompany WHERE bDefault = 1"_s).toString(),
             key('C', 3));
    // After setting the default, the screen stays on company 3.
    QCOMPARE(screen->companies()->fieldValue(u"uGUID"_s).toString(), key('C', 3));
}

void tst_CompanyLinks::newLink_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("order");
    // Link 1's children have orders 1 and 2, giving 3 under it. At the top only link 1 sits, with
    // order 0, giving 1: one above the highest sibling order.
    QTest::newRow("under the selected link") << u"链接1"_s << key('L', 1) << 3;
    QTest::newRow("at the top without a selection")
        << QString() << u"{00000000-0000-0000-0000-000000000000}"_s << 1;
}

void tst_CompanyLinks::newLink() {
    QFETCH(QString, selected);
    QFETCH(QString, parent);
    QFETCH(int, order);
    link(1, 0, 0);
    link(2, 1, 1);
    link(3, 1, 2);
    TfrmsmLinkAddress* screen = openLinks();
    QTreeWidget* tree = screen->linkTree()->treeWidget();
    // A null selection clears the current item, so the new link goes to the top level.
    tree->setCurrentItem(selected.isNull() ? nullptr : linkNode(selected));
    screen->btnAddClick(nullptr);
    data::TgwxDataSet* set = screen->links();
    QCOMPARE(set->fieldValue(u"usmLinkAddressGUID"_s).toString(), parent);
    QCOMPARE(set->fieldValue(u"iOrderNo"_s).toInt(), order);
    set->setFieldValue(u"sLinkCode"_s, u"NEW"_s);
    set->setFieldValue(u"sLinkName"_s, u"新链接"_s);
    set->Post();
    QCOMPARE(
        db().scalar(u"SELECT sCreator FROM smLinkAddress WHERE sLinkCode = 'NEW'"_s).toString(),
        u"admin"_s);
}

void tst_CompanyLinks::linkCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("box");
    // Codes are trimmed before both checks: "  " counts as blank, and " L1 " clashes with L1,
    // whose message shows the trimmed code.
    QTest::newRow("blank") << u"  "_s << u"链接代码不能为空!"_s;
    QTest::newRow("taken") << u" L1 "_s << u"相同的链接代码[L1]已存在,请重新输入!"_s;
    QTest::newRow("free") << u"L9"_s << QString();
}

void tst_CompanyLinks::linkCode() {
    QFETCH(QString, code);
    QFETCH(QString, box);
    link(1, 0, 0);
    link(2, 0, 1);
    TfrmsmLinkAddress* screen = openLinks();
    data::TgwxDataSet* set = screen->links();
    // Link 2 is edited, so L1 belongs to a different link.
    QVERIFY(set->Locate(u"uGUID"_s, {key('L', 2)}));
    set->Edit();
    set->setFieldValue(u"sLinkCode"_s, code);
    test::BoxRecorder boxes(QMessageBox::Ok);
    bool refused = false;
    try {
        set->Post();
    } catch (const data::DataSetAbort&) {
        refused = true;
    }
    QCOMPARE(refused, !box.isNull());
    // A saved code shows no box at all.
    QCOMPARE(boxes.shown(), box.isNull() ? QStringList() : QStringList{box});
}

// The arrows and a drop write the new parents; renumbering follows the tree.
void tst_CompanyLinks::linkMoves() {
    link(1, 0, 0);
    link(2, 1, 1);
    link(3, 1, 2);
    link(4, 0, 3);
    TfrmsmLinkAddress* screen = openLinks();
    QTreeWidget* tree = screen->linkTree()->treeWidget();
    tree->setCurrentItem(linkNode(u"链接3"_s));
    screen->btnUpClick(nullptr); // before 链接2
    QCOMPARE(linkNode(u"链接1"_s)->child(0)->text(0), u"链接3"_s);
    screen->btnOutClick(nullptr); // out of 链接1, just before it
    QCOMPARE(parentOf(3), key('L', 3));
    QCOMPARE(tree->topLevelItem(0)->text(0), u"链接3"_s);
    screen->btnInClick(nullptr); // first child of the next sibling, 链接1
    QCOMPARE(parentOf(3), key('L', 1));
    // Dropping 链接3 onto 链接4 makes 链接4 its parent.
    screen->tvMenuDropped(linkNode(u"链接3"_s), linkNode(u"链接4"_s), Qt::NoModifier);
    QCOMPARE(parentOf(3), key('L', 4));
    tree->setCurrentItem(linkNode(u"链接1"_s));
    test::BoxRecorder boxes(QMessageBox::Ok);
    // Renumbering walks the tree in order: 链接1, its child 链接2, then 链接4 and its child 链接3, so the
    // orders sort as L1, L2, L4, L3.
    screen->btnOrderClick(nullptr);
    QCOMPARE(boxes.shown(), QStringList{u"顺序重排执行完毕！"_s});
    QStringList order;
    db::Result rows = db().query(u"SELECT sLinkCode FROM smLinkAddress ORDER BY iOrderNo"_s);
    while (rows.next())
        order << rows.value(0).toString();
    QCOMPARE(order, (QStringList{u"L1"_s, u"L2"_s, u"L4"_s, u"L3"_s}));
}

void tst_CompanyLinks::deleteLink() {
    link(1, 0, 0);
    link(2, 1, 1);
    TfrmsmLinkAddress* screen = openLinks();
    QTreeWidget* tree = screen->linkTree()->treeWidget();
    tree->setCurrentItem(linkNode(u"链接1"_s));
    {
        test::BoxRecorder boxes(QMessageBox::Ok);
        // A link with children is refused before any confirmation is asked.
        screen->btnDeleteClick(nullptr);
        QCOMPARE(boxes.shown(), QStringList{u"有子节点，不能删除！"_s});
    }
    tree->setCurrentItem(linkNode(u"链接2"_s));
    {
        // Cancel in the confirmation keeps both rows, as the count below shows.
        test::BoxRecorder boxes(QMessageBox::Cancel);
        screen->btnDeleteClick(nullptr);
        QCOMPARE(boxes.shown(), QStringList{u"将删除[链接2]的链接地址信息，是否继续？"_s});
    }
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smLinkAddress"_s).toInt(), 2);
    tree->setCurrentItem(linkNode(u"链接2"_s));
    test::BoxRecorder boxes(QMessageBox::Ok);
    screen->btnDeleteClick(nullptr);
    // With Ok the row is deleted and its node leaves the tree.
    QCOMPARE(db().scalar(u"SELECT COUNT(*) FROM smLinkAddress"_s).toInt(), 1);
    QVERIFY(!linkNode(u"链接2"_s));
}

// A link that cannot be saved (no code) ends the renumbering with its message; the screen stays
// usable.
void tst_CompanyLinks::renumberStopsAtARefusedLink() {
    link(1, 0, 5);
    link(2, 0, 6);
    // Link 2's code is blanked so saving it is refused during the renumber.
    db().execute(u"UPDATE smLinkAddress SET sLinkCode = '' WHERE uGUID = :k"_s,
                 {{"k", key('L', 2)}});
    TfrmsmLinkAddress* screen = openLinks();
    screen->linkTree()->treeWidget()->setCurrentItem(linkNode(u"链接1"_s));
    test::BoxRecorder boxes(QMessageBox::Ok);
    screen->btnOrderClick(nullptr);
    QCOMPARE(boxes.shown(), QStringList{u"链接代码不能为空!"_s});
    QVERIFY(!screen->links()->isEditingRow());
    // The current row goes back to link 1 after the refusal.
    QCOMPARE(screen->links()->fieldValue(u"uGUID"_s).toString(), key('L', 1));
    // Link 1 was renumbered from 5 to 0 and saved before link 2 was refused, so work done before
    // the failure is kept.
    QCOMPARE(
        db().scalar(u"SELECT iOrderNo FROM smLinkAddress WHERE uGUID = :k"_s, {{"k", key('L', 1)}})
            .toInt(),
        0);
    screen->btnOrderClick(nullptr); // not left renumbering
    // The second run fails on link 2 again, so two boxes have been recorded in all.
    QCOMPARE(boxes.shown().size(), 2);
}

// While a row is being edited, the tree and the buttons that change or move rows are disabled.
// Cancel enables them again.
void tst_CompanyLinks::editingRestsTheTree() {
    link(1, 0, 0);
    TfrmsmLinkAddress* screen = openLinks();
    screen->links()->Edit();
    QVERIFY(!screen->linkTree()->isEnabled());
    for (const char* name : {"btnRefresh", "btnAdd", "btnCopy", "btnDelete", "btnUp", "btnIn"})
        QVERIFY2(!screen->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
    screen->links()->Cancel();
    QVERIFY(screen->linkTree()->isEnabled());
    QVERIFY(screen->findChild<QWidget*>(u"btnAdd"_s)->isEnabled());
}

QTEST_MAIN(tst_CompanyLinks)
#include "tst_companylinks.moc"
