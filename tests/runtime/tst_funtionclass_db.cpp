/*
 * Database tests for the helper functions class, run once for each backend row that
 * DatabaseFixture adds. init resets smLocalCompany to one row with the key rowKey, creator
 * 'creator', update man 'old' and bUsable 0. It points the fake host and owner at the current
 * connection and opens m_dataSet on the table, which cleanup then destroys. The tests cover server
 * GUIDs and time, including a closed connection, and SetDefaultFieldValues in browse, insert and
 * edit state. They also cover the query object from GetQuery and how the form control hands it the
 * host's connection and defaults.
 */
#include "DatabaseFixture.h"
#include "HostStandIn.h"
#include "RuntimeFakes.h"
#include "data/datacenter/TgwxDataCenter.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/SequentialGuid.h"
#include "platform/vcl/TForm.h"
#include "runtime/TgwxFormControl.h"
#include "runtime/TgwxFuntionClass.h"

#include <QRegularExpression>
#include <QTest>

using namespace qz;
using namespace qz::runtime;
using qz::test::DatabaseFixture;

namespace {

const QRegularExpression guidPattern(
    QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
// Key of the seeded row; the edit test checks that defaults leave it alone.
const QString rowKey = QStringLiteral("{00000000-0000-0000-0000-000000000001}");

bool nearNow(const QDateTime& time) {
    // An invalid time fails; otherwise it must lie within a minute of now in either direction.
    return time.isValid() && qAbs(time.secsTo(QDateTime::currentDateTime())) < 60;
}

} // namespace

class TestFuntionClassDb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test below runs once for every backend row.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    // Destroys the dataset before the next init rebuilds the table under it.
    void cleanup() { m_dataSet.reset(); }
    void serverGuid();
    void brokenConnectionGivesLocalGuid();
    void serverDateTime();
    void brokenConnectionStopsServerTime();
    void browseStateUntouched();
    void insertFillsSystemFields();
    void insertWithoutUsableField();
    void editFillsUpdateFields();
    void otherObjectsIgnored();
    void queryObject();
    void queryOpensStatement();
    void queryKeepsItsOwnConnection();
    void queryWithoutConnection();
    void formControlHandsConnectionAndDefaults();

private:
    // Connection for the backend row currently running.
    db::Connection& db() { return m_fixture.current(); }
    QVariantMap rowValues() const;

    DatabaseFixture m_fixture;
    test::FakeMainFormControl m_host;
    test::FakeFunctionOwner m_owner;
    std::unique_ptr<data::TgwxDataSet> m_dataSet;
};

void TestFuntionClassDb::init() {
    db().execute(QStringLiteral("DELETE FROM smLocalCompany"));
    db().execute(QStringLiteral("INSERT INTO smLocalCompany (uGUID, sCompanyCode, sCreator, "
                                "sUpdateMan, bUsable) VALUES (:g, 'C1', 'creator', 'old', 0)"),
                 {{"g", rowKey}});
    m_host = test::FakeMainFormControl();
    m_host.user.userId = "admin";
    m_host.user.factoryId = "F01";
    m_owner.host = &m_host;
    // Gives the functions class a connection, so GUIDs and time come from the server.
    m_owner.db = &db();
    m_dataSet = std::make_unique<data::TgwxDataSet>();
    m_dataSet->setConnection(&db());
    m_dataSet->oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLocalCompany")});
    m_dataSet->Open();
}

QVariantMap TestFuntionClassDb::rowValues() const {
    QVariantMap values;
    for (const QString& name : m_dataSet->fieldNames())
        values.insert(name, m_dataSet->fieldValue(name));
    return values;
}

void TestFuntionClassDb::serverGuid() {
    // The statement itself runs on the backend: a failure would hide behind the local fallback.
    QVERIFY(guidPattern.match(db().scalar(TgwxFuntionClass::combGuidSql).toString()).hasMatch());
    const QString guid = TgwxFuntionClass(&m_owner).NewCombGUID();
    QVERIFY2(guidPattern.match(guid).hasMatch(), qPrintable(guid));
    // The day group is the server's today, which is this computer's today.
    const QString today = db::newSequentialGuid().mid(25, 4);
    QCOMPARE(guid.mid(25, 4), today);
    // Two calls in a row give different GUIDs.
    QVERIFY(TgwxFuntionClass(&m_owner).NewCombGUID() != guid);
}

void TestFuntionClassDb::brokenConnectionGivesLocalGuid() {
    const std::unique_ptr<db::Connection> broken =
        m_fixture.openAnother(DatabaseFixture::currentBackend());
    // Closing the connection makes the server statement fail.
    broken->close();
    m_owner.db = broken.get();
    const QString guid = TgwxFuntionClass(&m_owner).NewCombGUID();
    QVERIFY2(guidPattern.match(guid).hasMatch(), qPrintable(guid));
    // The GUID falls back to the local generator, whose day group matches this computer's date.
    QCOMPARE(guid.mid(25, 4), db::newSequentialGuid().mid(25, 4));
    // Restored before the closed connection is destroyed at scope end, so m_owner never points at
    // a deleted object.
    m_owner.db = &db();
}

void TestFuntionClassDb::serverDateTime() {
    const TgwxFuntionClass functions(&m_owner);
    const QDateTime time = functions.GetServerDateTime();
    QVERIFY2(nearNow(time), qPrintable(time.toString(Qt::ISODateWithMs)));
    QCOMPARE(functions.GetServerDate(), QDate::currentDate());
}

void TestFuntionClassDb::brokenConnectionStopsServerTime() {
    const std::unique_ptr<db::Connection> broken =
        m_fixture.openAnother(DatabaseFixture::currentBackend());
    broken->close();
    m_owner.db = broken.get();
    // Unlike the GUID, the server time has no fallback: the database error reaches the caller.
    QVERIFY_THROWS_EXCEPTION(db::DbError, TgwxFuntionClass(&m_owner).GetServerDateTime());
    m_owner.db = &db();
}

void TestFuntionClassDb::browseStateUntouched() {
    const QVariantMap before = rowValues();
    TgwxFuntionClass(&m_owner).SetDefaultFieldValues(m_dataSet.get());
    // In browse state, SetDefaultFieldValues neither starts editing nor changes any field.
    QCOMPARE(m_dataSet->state(), data::TgwxDataSet::dsBrowse);
    QCOMPARE(rowValues(), before);
}

void TestFuntionClassDb::insertFillsSystemFields() {
    m_dataSet->Append();
    TgwxFuntionClass(&m_owner).SetDefaultFieldValues(m_dataSet.get());
    QVERIFY(guidPattern.match(m_dataSet->fieldValue("uGUID").toString()).hasMatch());
    QVERIFY(nearNow(m_dataSet->fieldValue("tCreateTime").toDateTime()));
    QVERIFY(nearNow(m_dataSet->fieldValue("tUpdateTime").toDateTime()));
    QCOMPARE(m_dataSet->fieldValue("sCreator").toString(), "admin");
    QCOMPARE(m_dataSet->fieldValue("sUpdateMan").toString(), "admin");
    // A new row is marked usable even though the seeded row is not.
    QCOMPARE(m_dataSet->fieldValue("bUsable").toBool(), true);
    m_dataSet->setFieldValue("sCompanyCode", "C2");
    m_dataSet->Post();
    // The seeded row's creator is 'creator', so a count of 1 means only the new row was saved with
    // these defaults.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM smLocalCompany WHERE sCreator = 'admin' AND "
                         "bUsable = 1")
                 .toInt(),
             1);
}

void TestFuntionClassDb::insertWithoutUsableField() {
    // A usable field name for a column that does not exist leaves bUsable alone.
    m_dataSet->oFieldsOptions.fieldNames()->setUsableFieldName("bNoSuchField");
    // The user ID goes into the field named here instead of sCreator, which stays empty.
    m_dataSet->oFieldsOptions.fieldNames()->setUserIdFieldName("sRemark");
    m_dataSet->Append();
    m_dataSet->setFieldValue("bUsable", false);
    TgwxFuntionClass(&m_owner).SetDefaultFieldValues(m_dataSet.get());
    QCOMPARE(m_dataSet->fieldValue("bUsable").toBool(), false);
    QCOMPARE(m_dataSet->fieldValue("sRemark").toString(), "admin");
    QVERIFY(m_dataSet->fieldValue("sCreator").toString().isEmpty());
    QVERIFY(guidPattern.match(m_dataSet->fieldValue("uGUID").toString()).hasMatch());
    QVERIFY(nearNow(m_dataSet->fieldValue("tCreateTime").toDateTime()));
}

void TestFuntionClassDb::editFillsUpdateFields() {
    const QVariant created = m_dataSet->fieldValue("tCreateTime");
    m_dataSet->Edit();
    TgwxFuntionClass(&m_owner).SetDefaultFieldValues(m_dataSet.get());
    // Editing keeps the key, the creation time, the creator and bUsable, and only refreshes the
    // update man and update time.
    QCOMPARE(m_dataSet->fieldValue("uGUID").toString(), rowKey);
    QCOMPARE(m_dataSet->fieldValue("tCreateTime"), created);
    QCOMPARE(m_dataSet->fieldValue("sCreator").toString(), "creator");
    QCOMPARE(m_dataSet->fieldValue("sUpdateMan").toString(), "admin");
    QVERIFY(nearNow(m_dataSet->fieldValue("tUpdateTime").toDateTime()));
    QCOMPARE(m_dataSet->fieldValue("bUsable").toBool(), false);
}

// Only a dataset's fields get defaults: an object that merely has properties of the standard
// columns' names keeps them as they are.
void TestFuntionClassDb::otherObjectsIgnored() {
    QObject object;
    object.setProperty("uGUID", QString());
    object.setProperty("sCreator", QString());
    TgwxFuntionClass(&m_owner).SetDefaultFieldValues(&object);
    TgwxFuntionClass(&m_owner).SetDefaultFieldValues(nullptr);
    QCOMPARE(object.property("uGUID").toString(), QString());
    QCOMPARE(object.property("sCreator").toString(), QString());
    // No properties were added to the plain object.
    QCOMPARE(object.dynamicPropertyNames().size(), qsizetype(2));
}

// One query for the life of the form control, owned by it like its other components.
void TestFuntionClassDb::queryObject() {
    QObject formControl;
    TgwxFuntionClass functions(&m_owner, &formControl);
    // QPointer turns null if the query is deleted, so the check also proves the query is still
    // alive.
    QPointer<data::TgwxDataSet> query = functions.GetQuery();
    QVERIFY(query);
    // The second constructor argument becomes the query's parent.
    QCOMPARE(query->parent(), &formControl);
    QCOMPARE(query->LockTypeEx, data::TgwxDataSet::ltBatchOptimisticEx);
    // Each call returns the same query.
    QCOMPARE(functions.GetQuery(), query.data());

    TgwxFuntionClass alone(nullptr);
    QVERIFY(alone.GetQuery());
    // Without a form control, the query has no parent.
    QCOMPARE(alone.GetQuery()->parent(), nullptr);
}

void TestFuntionClassDb::queryOpensStatement() {
    QObject formControl;
    TgwxFuntionClass functions(&m_owner, &formControl);
    data::TgwxDataSet* query = functions.GetQuery();
    // The query takes the owner's connection.
    QCOMPARE(&query->connection(), &db());
    query->oSQLOptions.setSql({QStringLiteral("SELECT sCompanyCode, sUpdateMan FROM "
                                              "smLocalCompany WHERE sCompanyCode = 'C1'")});
    query->Open();
    QCOMPARE(query->fieldValue("sUpdateMan").toString(), "old");
    query->Close();

    query->oSQLOptions.setSql({QStringLiteral("SELECT CAST(12.25 AS DECIMAL(10, 2)) AS nAmount")});
    query->Open();
    // Decimal columns are read as floating point.
    QCOMPARE(query->fieldValue("nAmount").typeId(), QMetaType::Double);
    QCOMPARE(query->fieldValue("nAmount").toDouble(), 12.25);
}

void TestFuntionClassDb::queryKeepsItsOwnConnection() {
    const std::unique_ptr<db::Connection> other =
        m_fixture.openAnother(DatabaseFixture::currentBackend());
    QObject formControl;
    TgwxFuntionClass functions(&m_owner, &formControl);
    functions.GetQuery()->setConnection(other.get());
    // A connection set on the query itself is kept by later GetQuery calls.
    QCOMPARE(&functions.GetQuery()->connection(), other.get());
}

void TestFuntionClassDb::queryWithoutConnection() {
    m_owner.db = nullptr;
    QObject formControl;
    TgwxFuntionClass functions(&m_owner, &formControl);
    data::TgwxDataSet* query = functions.GetQuery();
    query->oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLocalCompany")});
    // With no connection anywhere, opening the query fails with a database error.
    QVERIFY_THROWS_EXCEPTION(db::DbError, query->Open());

    m_owner.db = &db();
    // Once the owner has a connection, the next GetQuery gives it to the query.
    QCOMPARE(&functions.GetQuery()->connection(), &db());
}

// The host's connection reaches the query on activation, and the data center's rows receive
// their system fields through the form control's wiring.
void TestFuntionClassDb::formControlHandsConnectionAndDefaults() {
    test::StandInMainForm mainForm;
    // The host supplies both the connection and the user whose ID fills the system fields.
    mainForm.control->connection = &db();
    mainForm.control->user.userId = "editor";
    mainForm.control->user.factoryId = "F02";
    test::ServedHost served(&mainForm);
    vcl::TForm form;
    auto* dataCenter = new data::TgwxDataCenter(&form);
    auto* dataSet = new data::TgwxDataSet(dataCenter);
    dataSet->oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLocalCompany")});
    auto* control = new TgwxFormControl(&form);
    control->beginLoading();
    control->finishLoading();
    // The data center is attached after loading, so the host is known before activation.
    control->setDataCenter(dataCenter);

    control->SetActive(true);

    data::TgwxDataSet* query = control->functions().GetQuery();
    // The control's query is parented to the control itself.
    QCOMPARE(query->parent(), control);
    QCOMPARE(&query->connection(), &db());
    dataSet->Open();
    dataSet->Edit();
    // Edit alone triggers the defaults through the control's wiring, so the update man is the
    // host's user.
    QCOMPARE(dataSet->fieldValue("sUpdateMan").toString(), "editor");
    QVERIFY(nearNow(dataSet->fieldValue("tUpdateTime").toDateTime()));
    QCOMPARE(dataSet->fieldValue("sCreator").toString(), "creator");
    // Cancel discards the changes, so the table keeps its seeded row.
    dataSet->Cancel();
    dataSet->Append();
    QVERIFY(guidPattern.match(dataSet->fieldValue("uGUID").toString()).hasMatch());
    QCOMPARE(dataSet->fieldValue("sCreator").toString(), "editor");
    dataSet->Cancel();
}

QTEST_MAIN(TestFuntionClassDb)
#include "tst_funtionclass_db.moc"
