#include "DatabaseFixture.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QTest>

using namespace qz::db;
using qz::test::DatabaseFixture;

// Every statement the screens and the framework run, as written for SQL Server, must run through
// the dialect layer on each backend against the demo database.
class TestStatements : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { DatabaseFixture::addBackendRows(); }
    void runs_data();
    void runs();

private:
    DatabaseFixture m_fixture{DatabaseFixture::Contents::SchemaAndDemo};
};

void TestStatements::runs_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
#include "statement_cases.inc"
}

void TestStatements::runs() {
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    Connection& db = m_fixture.current();
    // Each case leaves the demo data as it found it.
    Transaction transaction(db);
    try {
        const QString start = sql.trimmed().section(u' ', 0, 0).toLower();
        if (start == u"select" || start == u"smcheckuserright") {
            Result rows = db.query(sql, params);
            while (rows.next()) {
                for (int column = 0; column < rows.columnCount(); ++column)
                    rows.value(column);
            }
        } else {
            QVERIFY(db.execute(sql, params) >= 0);
        }
    } catch (const DbError& error) {
        QFAIL(qPrintable(error.text() + QStringLiteral("\nrewritten: ") +
                         db.dialect().translate(sql)));
    }
}

QTEST_GUILESS_MAIN(TestStatements)
#include "tst_statements.moc"
