/*
 * A Qt Test suite for TgwxDataSet covering its published properties, loading from XML form files,
 * event handlers, the SQL log and the messages it sends to a recording target. initTestCase_data
 * adds one global row per database backend, so every test runs once per backend. For each test,
 * init installs a fresh SQL log, reseeds two companies and builds a new dataset named dsMain that
 * is bound to the current connection and the recording target; cleanup destroys it. Form-file
 * tests instead read XML built by formWith into a TFrmDataSetHost, whose slots record handler
 * calls, and then find the dataset by name. Assertions compare property text, row-cache counts,
 * database values read back with cityOf, the log's last line, and the numbers and steps the target
 * records.
 */
#include "DataSetTestSupport.h"
#include "DatabaseFixture.h"
#include "data/DataClasses.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCache.h"
#include "platform/db/SequentialGuid.h"
#include "platform/rtti/PropertyError.h"
#include "platform/rtti/PublishedMethods.h"
#include "platform/rtti/Rtti.h"
#include "platform/vcl/FormReader.h"

#include <QTest>
#include <functional>

using namespace qz;
using namespace qz::data;
using namespace qz::messages;
using namespace qz::test;

namespace {

// Ordering by uGUID fixes the row order, so cursor tests can expect firstKey on the first row and
// secondKey on the last.
const QString selectAll = QStringLiteral("SELECT * FROM smLocalCompany ORDER BY uGUID");

// The root of a form file with handlers for the dataset's events.
class TFrmDataSetHost : public QObject {
    Q_OBJECT

public:
    // Handler names in order of arrival; tests clear it between steps to see only what one
    // operation raised.
    QStringList calls;
    // Value that dsMainBeforePost hands back through Accept; false makes the dataset refuse the
    // post.
    bool accept = true;

public Q_SLOTS:
    // Bound by name through an event element in the form; it records the sender's object name so a
    // test can check which dataset raised it.
    void dsMainBeforePost(qz::data::TgwxDataSet* DataSet, bool& Accept) {
        calls << "BeforePost " + DataSet->objectName();
        Accept = accept;
    }
    // Each after-handler records only its event name; formAfterEventsRunOnSuccessOnly compares the
    // exact sequence.
    void dsMainAfterSetControlState(qz::data::TgwxDataSet*) { calls << "AfterSetControlState"; }
    void dsMainAfterInsert(qz::data::TgwxDataSet*) { calls << "AfterInsert"; }
    void dsMainAfterEdit(qz::data::TgwxDataSet*) { calls << "AfterEdit"; }
    void dsMainAfterPost(qz::data::TgwxDataSet*) { calls << "AfterPost"; }
    void dsMainAfterCancel(qz::data::TgwxDataSet*) { calls << "AfterCancel"; }
    void dsMainAfterDelete(qz::data::TgwxDataSet*) { calls << "AfterDelete"; }
};

// Wraps property and event lines in a form whose root class is TFrmDataSetHost and whose single
// child is a TgwxDataSet named dsMain, so findChild<TgwxDataSet*>("dsMain") finds it after
// reading. The lines are joined with newlines and encoded as UTF-8, which keeps non-ASCII text
// intact.
QByteArray formWith(const QStringList& dataSetBody) {
    QStringList lines{R"(<?xml version="1.0" encoding="UTF-8"?>)",
                      R"(<form class="TFrmDataSetHost" name="FrmHost">)",
                      R"(  <object class="TgwxDataSet" name="dsMain">)"};
    lines << dataSetBody << R"(  </object>)"
          << R"(</form>)";
    return lines.join(u'\n').toUtf8();
}

} // namespace

class TestDataSetProperties : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerDataClasses(); }
    // Each global row stands for one backend, so every test function and data row runs once per
    // backend.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    // Destroying the dataset after each test keeps one test's handlers and state from reaching the
    // next.
    void cleanup() { m_dataSet.reset(); }
    void defaults_data();
    void defaults();
    void setByName_data();
    void setByName();
    void refusesUnknownName();
    void formFileCreatesDataSet();
    void formFileKeepsGivenSearchSql();
    void formHandlerRefusesPost();
    void cppAndFormHandlersBothRun();
    void formAfterEventsRunOnSuccessOnly();
    void activeOpensAfterLoading();
    void commandTypes_data();
    void commandTypes();
    void commandTypeRefusals_data();
    void commandTypeRefusals();
    void lockTypeExResetsLockType();
    void keyListHandlersChangeWrites();
    void openLogsStatement();
    void failedOpenLeavesLogIncomplete();
    void openSendsScrollSteps_data();
    void openSendsScrollSteps();
    void cursorMovesScroll();
    void scrollWithoutSyncOrFollowing();
    void openCommandFollowsFirstRow();
    void gridFollowUps_data();
    void gridFollowUps();
    void inBatchOrder();
    void autoFilter_data();
    void autoFilter();
    void trimInsert_data();
    void trimInsert();
    void trimInsertCountMismatch();
    void entriesFollowKeys();

private:
    // Connection for the backend of the current global data row.
    db::Connection& db() { return m_fixture.current(); }
    void openDataSet(const QString& sql = selectAll);
    db::RowCache& cache() { return m_dataSet->rowCache(); }
    // Reads sCity straight from the database rather than through the dataset, so tests see what
    // was actually written.
    QString cityOf(const QString& key) {
        return db()
            .scalar("SELECT sCity FROM smLocalCompany WHERE uGUID = :k", {{"k", key}})
            .toString();
    }
    // The static cast relies on init having installed a clSqlLog through replaceSqlLog.
    const clSqlLog& log() const { return static_cast<const clSqlLog&>(sqlLog()); }

    DatabaseFixture m_fixture;
    // Reset in init and again inside tests, so that only messages from the step under test are
    // recorded.
    RecordingTarget m_target;
    std::unique_ptr<TgwxDataSet> m_dataSet;
};

// The order matters: the log is replaced and the rows are seeded before the dataset exists, and
// the dataset gets its name, connection and target before any test opens it.
void TestDataSetProperties::init() {
    // A fresh log per test means lines().last() refers to this test's own statements.
    replaceSqlLog(std::make_unique<clSqlLog>(QString()));
    seedTwoCompanies(db());
    // Assigning a default-constructed target clears numbers, relayed and steps, and restores
    // followsScroll.
    m_target = RecordingTarget();
    m_dataSet = std::make_unique<TgwxDataSet>();
    m_dataSet->setObjectName("dsMain");
    m_dataSet->setConnection(&db());
    m_dataSet->setMessageTarget(&m_target);
}

// Sets the SQL as a one-item list and opens it; exceptions from Open pass through to the caller,
// which the refusal and failure tests rely on.
void TestDataSetProperties::openDataSet(const QString& sql) {
    m_dataSet->oSQLOptions.setSql({sql});
    m_dataSet->Open();
}

// Expected property text of a freshly constructed dataset, read through rtti by name, so enum
// values appear as their identifiers.
void TestDataSetProperties::defaults_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::newRow("AutoOpen") << "AutoOpen"
                              << "True";
    QTest::newRow("AutoFilter") << "AutoFilter"
                                << "True";
    QTest::newRow("FilterType") << "FilterType"
                                << "ftFilter";
    QTest::newRow("DataSetEditType") << "DataSetEditType"
                                     << "detEdit";
    QTest::newRow("DeleteType") << "DeleteType"
                                << "ddtDefault";
    QTest::newRow("LockTypeEx") << "LockTypeEx"
                                << "ltOptimisticEx";
    QTest::newRow("DeletingConfirmation") << "DeletingConfirmation"
                                          << "True";
    QTest::newRow("UpdateAllFields") << "UpdateAllFields"
                                     << "False";
    QTest::newRow("ShowHint") << "ShowHint"
                              << "False";
    QTest::newRow("InBatch") << "InBatch"
                             << "False";
    QTest::newRow("Description") << "Description"
                                 << "";
    QTest::newRow("CommandTimeout") << "CommandTimeout"
                                    << "100";
    QTest::newRow("Active") << "Active"
                            << "False";
    QTest::newRow("CommandType") << "CommandType"
                                 << "cmdText";
    QTest::newRow("Prepared") << "Prepared"
                              << "False";
    QTest::newRow("CursorLocation") << "CursorLocation"
                                    << "clUseClient";
    QTest::newRow("CursorType") << "CursorType"
                                << "ctStatic";
    QTest::newRow("LockType") << "LockType"
                              << "ltBatchOptimistic";
}

// propertyText turns each value into text, for example the FilterType enum into ftFilter and
// booleans into True or False.
void TestDataSetProperties::defaults() {
    QFETCH(QString, property);
    QFETCH(QString, text);
    QCOMPARE(rtti::propertyText(m_dataSet.get(), property), text);
}

// Each listed value differs from the default given in defaults_data, so a round trip that silently
// kept the default would fail.
void TestDataSetProperties::setByName_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::newRow("LockTypeEx") << "LockTypeEx"
                                << "ltBatchOptimisticEx";
    QTest::newRow("DeleteType") << "DeleteType"
                                << "ddtMark";
    QTest::newRow("FilterType") << "FilterType"
                                << "ftReOpen";
    QTest::newRow("DataSetEditType") << "DataSetEditType"
                                     << "detGrid";
    QTest::newRow("AutoOpen") << "AutoOpen"
                              << "False";
    QTest::newRow("ShowHint") << "ShowHint"
                              << "True";
    // Non-ASCII text checks that Description keeps Unicode through the round trip.
    QTest::newRow("Description") << "Description"
                                 << "主表";
    QTest::newRow("CommandTimeout") << "CommandTimeout"
                                    << "30";
    QTest::newRow("CommandType") << "CommandType"
                                 << "cmdTable";
    QTest::newRow("Prepared") << "Prepared"
                              << "True";
    // A semicolon-separated list is stored and returned as the same text.
    QTest::newRow("IndexFieldNames") << "IndexFieldNames"
                                     << "sCompanyCode;sCity";
    QTest::newRow("IndexName") << "IndexName"
                               << "ixCode";
    QTest::newRow("CursorLocation") << "CursorLocation"
                                    << "clUseServer";
    QTest::newRow("CursorType") << "CursorType"
                                << "ctKeyset";
    QTest::newRow("LockType") << "LockType"
                              << "ltOptimistic";
}

// Writes the text by name and expects exactly the same text back.
void TestDataSetProperties::setByName() {
    QFETCH(QString, property);
    QFETCH(QString, text);
    rtti::setPropertyText(m_dataSet.get(), property, text);
    QCOMPARE(rtti::propertyText(m_dataSet.get(), property), text);
}

// An unknown enum identifier throws rtti::PropertyError, and LockTypeEx keeps its default
// ltOptimisticEx, so a failed set changes nothing.
void TestDataSetProperties::refusesUnknownName() {
    QVERIFY_THROWS_EXCEPTION(rtti::PropertyError,
                             rtti::setPropertyText(m_dataSet.get(), "LockTypeEx", "ltNoSuch"));
    QCOMPARE(m_dataSet->LockTypeEx, TgwxDataSet::ltOptimisticEx);
}

// Loads plain properties, nested option objects and an event binding from XML, then checks that
// each one reached the dataset.
void TestDataSetProperties::formFileCreatesDataSet() {
    TFrmDataSetHost host;
    vcl::FormReader(&host).read(
        formWith(
            {R"(    <property name="LockTypeEx">ltBatchOptimisticEx</property>)",
             R"(    <property name="DeleteType">ddtMark</property>)",
             R"(    <property name="AutoOpen">False</property>)",
             R"(    <property name="oSQLOptions">)",
             R"(      <property name="SQL"><item>SELECT * FROM smLocalCompany</item></property>)",
             R"(    </property>)", R"(    <property name="oFieldsOptions">)",
             R"(      <property name="CanNullFields"><item>sCity</item></property>)",
             R"(    </property>)", R"(    <event name="BeforePost">dsMainBeforePost</event>)"}),
        "host.xml");
    auto* dataSet = host.findChild<TgwxDataSet*>("dsMain");
    QVERIFY(dataSet);
    QCOMPARE(dataSet->LockTypeEx, TgwxDataSet::ltBatchOptimisticEx);
    QCOMPARE(dataSet->DeleteType, TgwxDataSet::ddtMark);
    QVERIFY(!dataSet->AutoOpen);
    QCOMPARE(dataSet->oFieldsOptions.canNullFields(), QStringList{"sCity"});
    // commandText is compared trimmed, so surrounding whitespace from the form does not matter.
    QCOMPARE(dataSet->commandText().trimmed(), QStringLiteral("SELECT * FROM smLocalCompany"));
    // The SQL text ends its line; the condition follows on a line of its own.
    QCOMPARE(dataSet->oSQLOptions.searchSqlText().trimmed(),
             QStringLiteral("SELECT * FROM smLocalCompany\r\n WHERE %s"));
}

// When SearchSQL is given it is kept as written rather than derived from SQL.
void TestDataSetProperties::formFileKeepsGivenSearchSql() {
    TFrmDataSetHost host;
    vcl::FormReader(&host).read(
        formWith(
            {R"(    <property name="oSQLOptions">)",
             R"(      <property name="SQL"><item>SELECT * FROM smLocalCompany</item></property>)",
             R"(      <property name="SearchSQL"><item>SELECT 1 WHERE %s</item></property>)",
             R"(    </property>)"}),
        "host.xml");
    auto* dataSet = host.findChild<TgwxDataSet*>("dsMain");
    QCOMPARE(dataSet->oSQLOptions.searchSqlText().trimmed(), QStringLiteral("SELECT 1 WHERE %s"));
}

// Handlers bound in the form run on the live dataset: the BeforePost slot refuses, so the save
// returns 0, the dataset stays in dsEdit and the row keeps its seeded city.
void TestDataSetProperties::formHandlerRefusesPost() {
    TFrmDataSetHost host;
    host.accept = false;
    vcl::FormReader(&host).read(
        formWith(
            {R"(    <property name="oSQLOptions">)",
             R"(      <property name="SQL"><item>SELECT * FROM smLocalCompany</item></property>)",
             R"(    </property>)", R"(    <event name="BeforePost">dsMainBeforePost</event>)",
             R"(    <event name="AfterSetControlState">dsMainAfterSetControlState</event>)"}),
        "host.xml");
    auto* dataSet = host.findChild<TgwxDataSet*>("dsMain");
    // The form carries no connection, so one is set after loading and before Open.
    dataSet->setConnection(&db());
    dataSet->Open();
    // Opening already raises the control-state event.
    QVERIFY(host.calls.contains("AfterSetControlState"));
    dataSet->setFieldValue("sCity", "Changed");
    QCOMPARE(dataSet->SendMessage(DSM_SAVE), qintptr(0));
    QVERIFY(host.calls.contains("BeforePost dsMain"));
    QCOMPARE(dataSet->state(), TgwxDataSet::dsEdit);
    // City is the seeded value; finding it unchanged shows the refused post wrote nothing.
    QCOMPARE(cityOf(firstKey), QStringLiteral("City"));
}

// A std::function member and a Qt signal for the same event both run, member first; either can
// refuse, and here the signal sets accept to false.
void TestDataSetProperties::cppAndFormHandlersBothRun() {
    openDataSet();
    QStringList calls;
    m_dataSet->BeforeEdit = [&calls](TgwxDataSet&, bool&) { calls << "member"; };
    QObject::connect(m_dataSet.get(), &TgwxDataSetEvents::BeforeEdit,
                     [&calls](TgwxDataSet*, bool& accept) {
                         calls << "signal";
                         accept = false;
                     });
    // Connecting to the signal does not replace the member handler.
    QVERIFY(m_dataSet->BeforeEdit);
    // The refused edit makes SendMessage return 0 and leaves the dataset in dsBrowse.
    QCOMPARE(m_dataSet->SendMessage(DSM_EDIT), qintptr(0));
    QCOMPARE(calls, (QStringList{"member", "signal"}));
    QCOMPARE(m_dataSet->state(), TgwxDataSet::dsBrowse);
}

// The after events bound in a form file follow each successful change of the row, before the
// state is announced; a refused or failed operation raises none.
void TestDataSetProperties::formAfterEventsRunOnSuccessOnly() {
    TFrmDataSetHost host;
    QStringList events;
    // Builds one event line per name, each bound to dsMain plus that name, for example AfterPost
    // to dsMainAfterPost.
    for (const char* name : {"AfterInsert", "AfterEdit", "AfterPost", "AfterCancel", "AfterDelete",
                             "AfterSetControlState"})
        events
            << QStringLiteral(R"(    <event name="%1">dsMain%1</event>)").arg(QLatin1String(name));
    vcl::FormReader(&host).read(
        formWith(
            QStringList{R"(    <property name="DeletingConfirmation">False</property>)",
                        R"(    <property name="oSQLOptions">)",
                        R"(      <property name="SQL"><item>)" + selectAll + "</item></property>",
                        R"(    </property>)"} +
            events),
        "host.xml");
    auto* dataSet = host.findChild<TgwxDataSet*>("dsMain");
    dataSet->setConnection(&db());
    dataSet->Open();
    // Runs one action with the call list cleared and returns only the handlers that action raised.
    const auto step = [&](const std::function<void()>& work) {
        host.calls.clear();
        work();
        return host.calls;
    };
    const QStringList control{"AfterSetControlState"};
    // Each successful step yields its after event followed by the control-state event, in that
    // order.
    QCOMPARE(step([&] { dataSet->Edit(); }), QStringList{"AfterEdit"} + control);
    QCOMPARE(step([&] { dataSet->Cancel(); }), QStringList{"AfterCancel"} + control);
    QCOMPARE(step([&] { dataSet->Append(); }), QStringList{"AfterInsert"} + control);
    // A new sequential GUID and a company code are filled in before the appended row is posted.
    dataSet->setFieldValue("uGUID", db::newSequentialGuid());
    dataSet->setFieldValue("sCompanyCode", "3");
    QCOMPARE(step([&] { dataSet->Post(); }), QStringList{"AfterPost"} + control);
    QCOMPARE(step([&] { dataSet->Delete(); }), QStringList{"AfterDelete"} + control);
    // A refusing BeforeEdit makes the edit raise nothing, not even AfterSetControlState.
    dataSet->BeforeEdit = [](TgwxDataSet&, bool& accept) { accept = false; };
    QCOMPARE(step([&] { dataSet->SendMessage(DSM_EDIT); }), QStringList{});
    // Clearing the member handler lets the next Edit go through.
    dataSet->BeforeEdit = nullptr;
    // A modify statement naming a nonexistent column makes Post throw db::DbError from the
    // database, and AfterPost must then be absent from what that step recorded.
    dataSet->oSQLOptions.setModifySql(
        {"UPDATE smLocalCompany SET noSuchColumn = :sCity WHERE uGUID = :OLD_uGUID"});
    dataSet->Edit();
    dataSet->setFieldValue("sCity", "Changed");
    QVERIFY(!step([&] {
                 QVERIFY_THROWS_EXCEPTION(db::DbError, dataSet->Post());
             }).contains("AfterPost"));
}

// Active set in the form file opens the dataset once it is loaded, when it has a connection;
// set later it opens and closes.
void TestDataSetProperties::activeOpensAfterLoading() {
    TFrmDataSetHost host;
    vcl::FormReader(&host).read(
        formWith({R"(    <property name="Active">True</property>)",
                  R"(    <property name="oSQLOptions">)",
                  R"(      <property name="SQL"><item>)" + selectAll + "</item></property>",
                  R"(    </property>)"}),
        "host.xml");
    auto* dataSet = host.findChild<TgwxDataSet*>("dsMain");
    // Active True in the form does not open a dataset that has no connection yet.
    QVERIFY(!dataSet->active());
    dataSet->setConnection(&db());
    // Setting Active through rtti opens the dataset, and the cache then holds both seeded rows.
    rtti::setPropertyText(dataSet, "Active", "True");
    QVERIFY(dataSet->active());
    QCOMPARE(dataSet->rowCache().recordCount(), 2);
    rtti::setPropertyText(dataSet, "Active", "False");
    QVERIFY(!dataSet->active());
}

// Columns: command type identifier, command text, parameters as name=value strings, and the
// expected row count.
void TestDataSetProperties::commandTypes_data() {
    QTest::addColumn<QString>("commandType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<int>("rows");
    QTest::newRow("text") << "cmdText" << selectAll << QStringList{} << 2;
    // code=2 binds :code, so only one seeded company is read.
    QTest::newRow("text with parameters")
        << "cmdText"
        << "SELECT * FROM smLocalCompany WHERE sCompanyCode = :code" << QStringList{"code=2"} << 1;
    // cmdUnknown is expected to run the text as a statement, the same way cmdText does.
    QTest::newRow("unknown is text") << "cmdUnknown" << selectAll << QStringList{} << 2;
    QTest::newRow("table") << "cmdTable"
                           << "smLocalCompany" << QStringList{} << 2;
    // Spaces around the table name are tolerated for cmdTableDirect.
    QTest::newRow("table direct") << "cmdTableDirect"
                                  << " smLocalCompany " << QStringList{} << 2;
}

// Sets the command type by name, then the parameters, then opens with the row's text and counts
// the rows in the cache.
void TestDataSetProperties::commandTypes() {
    QFETCH(QString, commandType);
    QFETCH(QString, text);
    QFETCH(QStringList, parameters);
    QFETCH(int, rows);
    rtti::setPropertyText(m_dataSet.get(), "CommandType", commandType);
    m_dataSet->Parameters = parameters;
    openDataSet(text);
    QCOMPARE(cache().recordCount(), rows);
}

// Each row pairs a command text that must be refused with a fragment of the expected error
// message.
void TestDataSetProperties::commandTypeRefusals_data() {
    QTest::addColumn<QString>("commandType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // A table name followed by a second statement is refused.
    QTest::newRow("table with more than a name") << "cmdTable"
                                                 << "smLocalCompany; DELETE FROM smUser"
                                                 << "needs the name of a table";
    QTest::newRow("table as a statement") << "cmdTable" << selectAll << "needs the name";
    // cmdFile with a file name is refused with a message containing "cannot be opened".
    QTest::newRow("saved recordset") << "cmdFile"
                                     << "rows.adtg"
                                     << "cannot be opened";
}

// A name that is not a plain table name never reaches the database.
void TestDataSetProperties::commandTypeRefusals() {
    QFETCH(QString, commandType);
    QFETCH(QString, text);
    QFETCH(QString, error);
    rtti::setPropertyText(m_dataSet.get(), "CommandType", commandType);
    // QFAIL ends the test if Open returns normally; the catch checks the message fragment and
    // prints the full text on failure.
    try {
        openDataSet(text);
        QFAIL("opened");
    } catch (const db::DbError& refused) {
        QVERIFY2(QString::fromUtf8(refused.what()).contains(error), refused.what());
    }
    // A refused open leaves the dataset inactive.
    QVERIFY(!m_dataSet->active());
}

// Setting LockTypeEx after LockType overrides it: ltBatchOptimisticEx brings LockType back to
// ltBatchOptimistic even though ltOptimistic was set first.
void TestDataSetProperties::lockTypeExResetsLockType() {
    rtti::setPropertyText(m_dataSet.get(), "LockType", "ltOptimistic");
    rtti::setPropertyText(m_dataSet.get(), "LockTypeEx", "ltBatchOptimisticEx");
    QCOMPARE(m_dataSet->LockType, TgwxDataSet::ltBatchOptimistic);
}

// Handlers of the key-list events decide which pending rows are written.
void TestDataSetProperties::keyListHandlersChangeWrites() {
    // With batch locking, posted changes stay pending until UpdateBatch; ddtDelete is chosen for
    // the Delete step further down.
    m_dataSet->LockTypeEx = TgwxDataSet::ltBatchOptimisticEx;
    m_dataSet->DeleteType = TgwxDataSet::ddtDelete;
    openDataSet();
    // Both seeded rows are changed and posted, so two keys are pending.
    for (const QString& key : {firstKey, secondKey}) {
        QVERIFY(cache().locate("uGUID", {key}));
        m_dataSet->setFieldValue("sCity", "Changed");
        m_dataSet->Post();
    }
    QStringList seen;
    // The handler receives the pending keys in a modifiable list; removing secondKey means only
    // firstKey's change is written.
    QObject::connect(m_dataSet.get(), &TgwxDataSetEvents::BeforeUpdateModify,
                     [&seen](TgwxDataSet*, QStringList& keys) {
                         seen = keys;
                         keys.removeAll(secondKey);
                     });
    // UpdateBatch(true) still returns true after the handler withheld a row.
    QVERIFY(m_dataSet->UpdateBatch(true));
    // Keys arrive in row order, firstKey before secondKey.
    QCOMPARE(seen, (QStringList{firstKey, secondKey}));
    QCOMPARE(cityOf(firstKey), QStringLiteral("Changed"));
    QCOMPARE(cityOf(secondKey), QStringLiteral("City"));

    // Clearing the delete key list means the pending deletion writes nothing, so both rows remain.
    QObject::connect(m_dataSet.get(), &TgwxDataSetEvents::BeforeUpdateDelete,
                     [](TgwxDataSet*, QStringList& keys) { keys.clear(); });
    m_dataSet->First();
    m_dataSet->Delete();
    QVERIFY(m_dataSet->UpdateBatch(true));
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM smLocalCompany").toInt(), 2);
}

// After a successful open, the last log line holds the statement and ends with the completion
// mark.
void TestDataSetProperties::openLogsStatement() {
    openDataSet();
    const QString line = log().lines().last();
    QVERIFY2(line.contains(selectAll), qPrintable(line));
    QVERIFY2(line.endsWith(clSqlLog::CompleteMark), qPrintable(line));
}

// A statement on a missing table throws; its log line is still written but lacks the completion
// mark, which separates it from a finished statement.
void TestDataSetProperties::failedOpenLeavesLogIncomplete() {
    const QString bad = QStringLiteral("SELECT * FROM noSuchTable");
    QVERIFY_THROWS_EXCEPTION(db::DbError, openDataSet(bad));
    const QString line = log().lines().last();
    QVERIFY2(line.contains(bad), qPrintable(line));
    QVERIFY2(!line.endsWith(clSqlLog::CompleteMark), qPrintable(line));
    QVERIFY(!m_dataSet->active());
}

// The second message number depends on the result: DSM_BROWSE when rows came back, DSM_NORECORD
// when none did.
void TestDataSetProperties::openSendsScrollSteps_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<quint32>("state");
    QTest::newRow("rows") << selectAll << quint32(DSM_BROWSE);
    QTest::newRow("empty") << "SELECT * FROM smLocalCompany WHERE 1 = 0" << quint32(DSM_NORECORD);
}

// Opening sends DSM_OPEN and then the state number, relays only DSM_BROWSE, begins its steps with
// sync off, refilters, and raises AfterScroll once, with or without rows.
void TestDataSetProperties::openSendsScrollSteps() {
    QFETCH(QString, sql);
    QFETCH(quint32, state);
    int afterScroll = 0;
    QObject::connect(m_dataSet.get(), &TgwxDataSetEvents::AfterScroll,
                     [&afterScroll] { ++afterScroll; });
    openDataSet(sql);
    QCOMPARE(m_target.numbers, (QList<quint32>{DSM_OPEN, state}));
    // Even an empty result relays DSM_BROWSE rather than DSM_NORECORD.
    QCOMPARE(m_target.relayed, QList<quint32>{DSM_BROWSE});
    QCOMPARE(m_target.steps.first(), QStringLiteral("sync off"));
    QVERIFY(m_target.steps.contains("refilter"));
    QCOMPARE(afterScroll, 1);
}

// Each of four cursor moves raises before, after and state in that order, and sends and relays one
// DSM_BROWSE.
void TestDataSetProperties::cursorMovesScroll() {
    openDataSet();
    QStringList events;
    QObject::connect(m_dataSet.get(), &TgwxDataSetEvents::BeforeScroll,
                     [&events] { events << "before"; });
    QObject::connect(m_dataSet.get(), &TgwxDataSetEvents::AfterScroll,
                     [&events] { events << "after"; });
    m_dataSet->AfterSetControlState = [&events](TgwxDataSet&) { events << "state"; };
    // Cleared after opening so that only the cursor moves are counted.
    m_target = RecordingTarget();
    m_dataSet->Last();
    QCOMPARE(m_dataSet->currentKey(), secondKey);
    m_dataSet->First();
    QCOMPARE(m_dataSet->currentKey(), firstKey);
    m_dataSet->Next();
    QCOMPARE(m_dataSet->currentKey(), secondKey);
    m_dataSet->Prior();
    QCOMPARE(m_dataSet->currentKey(), firstKey);
    // Four moves times three events each gives 12.
    QCOMPARE(events.size(), 4 * 3);
    QCOMPARE(events.mid(0, 3), (QStringList{"before", "after", "state"}));
    QCOMPARE(m_target.numbers, QList<quint32>(4, DSM_BROWSE));
    QCOMPARE(m_target.relayed, QList<quint32>(4, DSM_BROWSE));
    // The first move's steps are: synchronisation off, refilter, then sending the browse message.
    QCOMPARE(m_target.steps.mid(0, 3),
             (QStringList{"sync off", "refilter", QStringLiteral("send %1").arg(DSM_BROWSE)}));
}

// Rows being written switch synchronisation off: the cursor moves without state messages; a
// data center whose grids do not follow their master gets none either, but the control state
// event is raised.
void TestDataSetProperties::scrollWithoutSyncOrFollowing() {
    openDataSet();
    int states = 0;
    m_dataSet->AfterSetControlState = [&states](TgwxDataSet&) { ++states; };
    m_target = RecordingTarget();
    // With relation sync off, Next sends no state message.
    m_dataSet->setRelationSync(false);
    m_dataSet->Next();
    m_dataSet->setRelationSync(true);
    // With sync back on but the target not following scrolls, Prior sends none either.
    m_target.followsScroll = false;
    m_dataSet->Prior();
    QVERIFY(m_target.numbers.isEmpty());
    // Across both moves only one "sync off" step is recorded.
    QCOMPARE(m_target.steps, QStringList{"sync off"});
    // Both moves still raise AfterSetControlState, giving 2.
    QCOMPARE(states, 2);
}

// DSM_OPEN through SendMessage returns 1 and acts like Open: the target receives DSM_OPEN then
// DSM_BROWSE, and refilter runs exactly once.
void TestDataSetProperties::openCommandFollowsFirstRow() {
    m_dataSet->oSQLOptions.setSql({selectAll});
    QCOMPARE(m_dataSet->SendMessage(DSM_OPEN), qintptr(1));
    QCOMPARE(m_target.numbers, (QList<quint32>{DSM_OPEN, DSM_BROWSE}));
    QCOMPARE(m_target.steps.count("refilter"), 1);
}

// With detGrid, DSM_GRIDEDIT and DSM_GRIDBROWSE are echoed to the target, batch update and batch
// cancel are followed by DSM_GRIDBROWSE, and other commands send no grid message.
void TestDataSetProperties::gridFollowUps_data() {
    QTest::addColumn<quint32>("command");
    QTest::addColumn<int>("editType");
    QTest::addColumn<QList<quint32>>("followUps");
    const int grid = TgwxDataSet::detGrid;
    QTest::newRow("grid edit") << quint32(DSM_GRIDEDIT) << grid << QList<quint32>{DSM_GRIDEDIT};
    QTest::newRow("grid browse") << quint32(DSM_GRIDBROWSE) << grid
                                 << QList<quint32>{DSM_GRIDBROWSE};
    QTest::newRow("update batch") << quint32(DSM_UPDATEBATCH) << grid
                                  << QList<quint32>{DSM_GRIDBROWSE};
    QTest::newRow("cancel batch") << quint32(DSM_CANCELBATCH) << grid
                                  << QList<quint32>{DSM_GRIDBROWSE};
    QTest::newRow("other command") << quint32(DSM_NEXT) << grid << QList<quint32>{};
    // With detEdit, even DSM_GRIDEDIT sends no grid follow-up.
    QTest::newRow("edit form") << quint32(DSM_GRIDEDIT) << int(TgwxDataSet::detEdit)
                               << QList<quint32>{};
}

// Sends the command with 7 as its second argument and expects 1, then keeps only grid numbers from
// the sent and relayed lists, because state messages appear there too.
void TestDataSetProperties::gridFollowUps() {
    QFETCH(quint32, command);
    QFETCH(int, editType);
    QFETCH(QList<quint32>, followUps);
    openDataSet();
    m_dataSet->DataSetEditType = TgwxDataSet::TgwxDataSetEditType(editType);
    // Cleared after opening so the open's own messages are not counted.
    m_target = RecordingTarget();
    QCOMPARE(m_dataSet->SendMessage(command, 7), qintptr(1));
    const QList<quint32> gridNumbers{DSM_GRIDEDIT, DSM_GRIDBROWSE};
    QList<quint32> sent;
    for (quint32 number : m_target.numbers) {
        if (gridNumbers.contains(number))
            sent << number;
    }
    QCOMPARE(sent, followUps);
    QList<quint32> relayed;
    for (quint32 number : m_target.relayed) {
        if (gridNumbers.contains(number))
            relayed << number;
    }
    QCOMPARE(relayed, followUps);
}

// Checks the order around an InBatch change: the control-state event first, then the in-batch
// message, then OnChangeInBatch.
void TestDataSetProperties::inBatchOrder() {
    m_dataSet->AfterSetControlState = [this](TgwxDataSet& ds) {
        // The expected texts show InBatch rendered as 1 or 0.
        m_target.steps << QStringLiteral("state %1").arg(ds.InBatch());
    };
    m_dataSet->OnChangeInBatch = [this](TgwxDataSet&, bool inBatch) {
        m_target.steps << QStringLiteral("changed %1").arg(inBatch);
    };
    // Setting by name and setting through setInBatch both follow the same order.
    rtti::setPropertyText(m_dataSet.get(), "InBatch", "True");
    m_dataSet->setInBatch(false);
    QCOMPARE(m_target.steps,
             (QStringList{"state 1", QStringLiteral("send %1").arg(DSM_INBATCHON), "changed 1",
                          "state 0", QStringLiteral("send %1").arg(DSM_INBATCHOFF), "changed 0"}));
}

// Columns: filter type, AutoOpen, whether the dataset ends up open, and the row count when it is
// open.
void TestDataSetProperties::autoFilter_data() {
    QTest::addColumn<int>("filterType");
    QTest::addColumn<bool>("autoOpen");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("rows");
    // ftFilter on an already open dataset narrows the cached rows to company code 1.
    QTest::newRow("filter") << int(TgwxDataSet::ftFilter) << true << true << 1;
    // ftReOpen with AutoOpen opens the dataset when auto filtering starts, and both rows are
    // expected.
    QTest::newRow("reopen") << int(TgwxDataSet::ftReOpen) << true << true << 2;
    // Without AutoOpen, the dataset that was opened explicitly keeps both rows.
    QTest::newRow("no auto open") << int(TgwxDataSet::ftFilter) << false << true << 2;
    // ftReOpen without AutoOpen leaves the dataset closed.
    QTest::newRow("reopen, no auto open") << int(TgwxDataSet::ftReOpen) << false << false << 0;
}

// Sets the filter with auto filtering off, opens only for ftFilter, then switches auto filtering
// on and checks whether the dataset is open and how many rows it holds.
void TestDataSetProperties::autoFilter() {
    QFETCH(int, filterType);
    QFETCH(bool, autoOpen);
    QFETCH(bool, opened);
    QFETCH(int, rows);
    m_dataSet->oSQLOptions.setSql({selectAll});
    m_dataSet->setFilter(QStringLiteral("sCompanyCode = '1'"));
    m_dataSet->FilterType = TgwxDataSet::TgwxFilterType(filterType);
    m_dataSet->AutoOpen = autoOpen;
    // Auto filtering stays off while the SQL, filter, type and AutoOpen are configured, so only
    // the switch to true below can act on them.
    m_dataSet->setAutoFilter(false);
    if (filterType == TgwxDataSet::ftFilter)
        m_dataSet->Open();
    m_dataSet->setAutoFilter(true);
    QCOMPARE(m_dataSet->active(), opened);
    if (opened)
        QCOMPARE(cache().recordCount(), rows);
}

// Each row maps an insert statement to what TrimInsertSQL should leave for an appended row in
// which only uGUID is set.
void TestDataSetProperties::trimInsert_data() {
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("trimmed");
    // sCity has no value in the new row, so its column and parameter are both removed.
    QTest::newRow("null column dropped")
        << "INSERT INTO smLocalCompany (uGUID,sCity) VALUES (:uGUID,:sCity)"
        << "INSERT INTO smLocalCompany (uGUID) VALUES (:uGUID)";
    // A parameter that names no field of the dataset is removed as well.
    QTest::newRow("missing field dropped")
        << "INSERT INTO smLocalCompany (uGUID,sNoSuch) VALUES (:uGUID,:sNoSuch)"
        << "INSERT INTO smLocalCompany (uGUID) VALUES (:uGUID)";
    // A literal value, not a parameter, keeps its column.
    QTest::newRow("literal kept") << "INSERT INTO smLocalCompany (uGUID,sCity) VALUES (:uGUID,'x')"
                                  << "INSERT INTO smLocalCompany (uGUID,sCity) VALUES (:uGUID,'x')";
    // When no column remains, the result is empty.
    QTest::newRow("nothing left") << "INSERT INTO smLocalCompany (sCity) VALUES (:sCity)"
                                  << "";
    // Without a VALUES list, the result is empty.
    QTest::newRow("no values") << "INSERT INTO smLocalCompany (uGUID) SELECT 1"
                               << "";
}

// Appends a row and sets only uGUID, so every other field is still unset when the statement is
// trimmed.
void TestDataSetProperties::trimInsert() {
    QFETCH(QString, insert);
    QFETCH(QString, trimmed);
    openDataSet();
    m_dataSet->Append();
    m_dataSet->setFieldValue("uGUID", QStringLiteral("{00000000-0000-0000-0000-000000000009}"));
    QCOMPARE(m_dataSet->TrimInsertSQL(insert), trimmed);
}

void TestDataSetProperties::trimInsertCountMismatch() {
    openDataSet();
    try {
        // Three values for two columns.
        m_dataSet->TrimInsertSQL("INSERT INTO t (a,b) VALUES (:a,:b,:c)");
        QFAIL("no error");
    } catch (const db::DbError& error) {
        // The exact message text is compared, not only the exception type.
        QCOMPARE(error.message(), QStringLiteral("字段和值个数不匹配！"));
    }
}

// entriesForKeys reorders entries to follow the given keys: an unmatched key gets an entry with no
// fields, repeats and the empty key are dropped, entries whose key is not listed disappear, and
// matched entries keep their TModifyFields object.
void TestDataSetProperties::entriesFollowKeys() {
    ModifiedKeyList entries;
    entries.push_back({"a", std::make_unique<TModifyFields>()});
    entries.push_back({"b", std::make_unique<TModifyFields>()});
    // The raw pointer is saved before the move, so the test can check that the same object
    // survives.
    TModifyFields* recordA = entries[0].fields.get();
    const ModifiedKeyList result = entriesForKeys(std::move(entries), {"c", "a", "a", ""});
    QCOMPARE(modifiedKeyTexts(result), (QStringList{"c", "a"}));
    // c had no entry, so its fields pointer is null.
    QVERIFY(!result[0].fields);
    QCOMPARE(result[1].fields.get(), recordA);
}

// QTEST_MAIN supplies main; the moc include is required because this file declares Q_OBJECT
// classes.
QTEST_MAIN(TestDataSetProperties)
#include "tst_dataset_properties.moc"
