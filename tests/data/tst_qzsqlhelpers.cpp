/*
 * Runs the common SQL helpers against every backend that DatabaseFixture adds as data rows,
 * checking both each call's result and the line it leaves in the SQL log. Before each test, init
 * installs a fresh clSqlLog with an empty file name and resets smLocalCompany to two known rows.
 * That way each test starts from the same data, and the last log line belongs to the call under
 * test. Completed statements are expected to end with CompleteMark, a failing one keeps only its
 * text after '=', and RecordExists adds no line.
 */
#include "DatabaseFixture.h"
#include "data/sqlhelpers/QzSqlHelpers.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/DbError.h"

#include <QTest>

using namespace qz;
using qz::test::DatabaseFixture;

class TestQzSqlHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One data row per backend makes every test below run once for each backend.
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void init();
    void queryValue();
    void executeLogsAndCompletes();
    void failedStatementStaysIncomplete();
    void formattedExecute();
    void recordExistsIsNotLogged();
    void duplicateValue_data();
    void duplicateValue();
    void duplicateCheckRefusesOddNames();

private:
    db::Connection& db() { return m_fixture.current(); }
    const QStringList& logLines() const { return m_log->lines(); }
    DatabaseFixture m_fixture;
    data::clSqlLog* m_log = nullptr;
};

void TestQzSqlHelpers::init() {
    // The raw pointer is kept for reading lines, while replaceSqlLog takes ownership of the log.
    auto log = std::make_unique<data::clSqlLog>(QString());
    m_log = log.get();
    data::replaceSqlLog(std::move(log));
    db().execute(QStringLiteral("DELETE FROM smLocalCompany"));
    // One name is non-ASCII, so the round trip through each backend and the log is checked with
    // non-Latin text.
    for (const auto& [key, name] : {std::pair{"{00000000-0000-0000-0000-000000000001}", "恒远"},
                                    std::pair{"{00000000-0000-0000-0000-000000000002}", "Acme"}}) {
        db().execute(
            QStringLiteral("INSERT INTO smLocalCompany (uGUID, sCompanyName) VALUES (:g, :n)"),
            {{"g", QString::fromUtf8(key)}, {"n", QString::fromUtf8(name)}});
    }
}

void TestQzSqlHelpers::queryValue() {
    const QString select = QStringLiteral("SELECT sCompanyName FROM smLocalCompany WHERE uGUID = "
                                          "'{00000000-0000-0000-0000-000000000001}'");
    QCOMPARE(common::QueryValue(db(), select).toString(), QStringLiteral("恒远"));
    // A successful query leaves its statement followed by CompleteMark as the last log line.
    QVERIFY(logLines().last().endsWith(select + data::clSqlLog::CompleteMark));
    const QString none = QStringLiteral("SELECT sCompanyName FROM smLocalCompany WHERE 1 = 0");
    // With no matching row, QueryValue returns an invalid QVariant and QueryText falls back to its
    // default argument.
    QVERIFY(!common::QueryValue(db(), none).isValid());
    QCOMPARE(common::QueryText(db(), none, QStringLiteral("默认")), QStringLiteral("默认"));
    QCOMPARE(common::QueryText(db(), select, QStringLiteral("默认")), QStringLiteral("恒远"));
}

void TestQzSqlHelpers::executeLogsAndCompletes() {
    const QString update = QStringLiteral("UPDATE smLocalCompany SET sCity = 'Xiamen'");
    common::ExecuteSQL(db(), update);
    QVERIFY(logLines().last().endsWith(update + data::clSqlLog::CompleteMark));
    // The count query spells the value in a different letter case from the update. The expected
    // count of 2 therefore relies on the backend comparing that text ignoring case.
    QCOMPARE(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM smLocalCompany WHERE sCity = 'XIAMEN'"))
            .toInt(),
        2);
}

void TestQzSqlHelpers::failedStatementStaysIncomplete() {
    const QString bad = QStringLiteral("UPDATE smLocalCompany SET noSuchColumn = 1");
    // The DbError reaches the caller. The last log line ends with '=' directly followed by the
    // statement, so no CompleteMark was added.
    QVERIFY_THROWS_EXCEPTION(db::DbError, common::ExecuteSQL(db(), bad));
    QVERIFY(logLines().last().endsWith(u'=' + bad));
}

void TestQzSqlHelpers::formattedExecute() {
    // %s and %d take the arguments in order, and %% becomes a single %, as the logged statement
    // shows.
    common::ExecuteSQLFmt(
        db(), QStringLiteral("UPDATE %s SET iCompanyID = %d WHERE sCompanyName LIKE '100%%'"),
        {QStringLiteral("smLocalCompany"), 7});
    QVERIFY(logLines().last().contains(
        QStringLiteral("UPDATE smLocalCompany SET iCompanyID = 7 WHERE sCompanyName LIKE '100%'")));
    // Two %s specifiers with only one argument make FormatPrintf throw invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             common::FormatPrintf(QStringLiteral("%s %s"), {1}));
}

void TestQzSqlHelpers::recordExistsIsNotLogged() {
    // Both a true and a false answer leave the log's line count unchanged.
    const qsizetype before = logLines().size();
    QVERIFY(common::RecordExists(db(), QStringLiteral("SELECT 1 FROM smLocalCompany")));
    QVERIFY(
        !common::RecordExists(db(), QStringLiteral("SELECT 1 FROM smLocalCompany WHERE 1 = 0")));
    QCOMPARE(logLines().size(), before);
}

// The row's own key is excluded from the search. Another row with the same value counts as a
// duplicate even when the letter case differs. A value containing apostrophes matches no row.
void TestQzSqlHelpers::duplicateValue_data() {
    QTest::addColumn<QString>("ownKey");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("only the row itself") << "{00000000-0000-0000-0000-000000000001}"
                                         << "恒远" << false;
    QTest::newRow("another row") << "{00000000-0000-0000-0000-000000000002}"
                                 << "恒远" << true;
    QTest::newRow("a new row, other case") << "{00000000-0000-0000-0000-000000000009}"
                                           << "ACME" << true;
    QTest::newRow("unused value") << "{00000000-0000-0000-0000-000000000009}"
                                  << "Other" << false;
    QTest::newRow("apostrophe stays a value") << "{00000000-0000-0000-0000-000000000009}"
                                              << "x' OR '1'='1" << false;
}

void TestQzSqlHelpers::duplicateValue() {
    QFETCH(QString, ownKey);
    QFETCH(QString, value);
    QFETCH(bool, duplicate);
    QCOMPARE(common::IsDuplicateValue(db(), QStringLiteral("smLocalCompany"), ownKey,
                                      QStringLiteral("sCompanyName"), value),
             duplicate);
    // The logged statement shows the key and value placed between quotes exactly as given,
    // followed by CompleteMark.
    QVERIFY(logLines().last().contains(
        QStringLiteral("WHERE uGUID <> '%1' AND sCompanyName= '%2'").arg(ownKey, value)));
    QVERIFY(logLines().last().endsWith(data::clSqlLog::CompleteMark));
}

// A table name holding a semicolon and spaces is refused with invalid_argument.
void TestQzSqlHelpers::duplicateCheckRefusesOddNames() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             common::IsDuplicateValue(db(),
                                                      QStringLiteral("smUser; DROP TABLE smUser"),
                                                      {}, QStringLiteral("sUserID"), {}));
}

QTEST_GUILESS_MAIN(TestQzSqlHelpers)
#include "tst_qzsqlhelpers.moc"
