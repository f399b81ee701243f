/*
 * Times reading 100,000 login-log rows in three ways, each as the best of three runs: a raw
 * forward-only Qt query as the baseline, the connection's Result, and building a RowCache from
 * that Result. Before any timing, the table is emptied and refilled by a single recursive INSERT.
 * A cache opened outside the timing then serves a two-field filter and a locate, which are printed
 * as times alone.
 */
#include "BenchSupport.h"
#include "RawDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCache.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/process/ProcessSetup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace qz::db;

namespace {

constexpr int Rows = 100000; // as written in FillSql
constexpr int Runs = 3;

// Six columns, the count readRaw reads per row.
const QString SelectSql = QStringLiteral("SELECT uGUID, sUserID, sComputerName, sIPAddress, "
                                         "tLogintime, tLogoutTime FROM smLogLogin");

// One statement: a recursive row source feeds the insert.
const QString FillSql = QStringLiteral(
    "INSERT INTO smLogLogin (uGUID, sUserID, sComputerName, sIPAddress, tLogintime, tLogoutTime) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
    "SELECT printf('{00000000-0000-0000-0000-%012d}', i), 'user' || (i % 50), "
    "'PC-' || (i % 300), '10.0.' || (i % 256) || '.' || (i % 200), "
    "datetime('2008-01-01', '+' || i || ' minutes'), "
    "datetime('2008-01-01', '+' || (i + 30) || ' minutes') FROM n");

// Best of Runs timed runs of the work, that is three.
double bestSeconds(const std::function<void()>& work) {
    return qz::bench::bestSeconds(Runs, work);
}

// The baseline: a forward-only Qt query that reads every value once.
double readRaw(QSqlDatabase& raw) {
    return bestSeconds([&] {
        QSqlQuery query(raw);
        query.setForwardOnly(true);
        if (!query.exec(SelectSql))
            throw DbError(query.lastError().text(), SelectSql);
        while (query.next()) {
            for (int column = 0; column < 6; ++column)
                query.value(column);
        }
    });
}

double readResult(Connection& connection) {
    return bestSeconds([&] {
        Result rows = connection.query(SelectSql);
        while (rows.next()) {
            for (int column = 0; column < rows.columnCount(); ++column)
                rows.value(column);
        }
    });
}

double openCache(Connection& connection) {
    return bestSeconds([&] {
        // The cache is built from the whole Result. A count other than Rows means the fill did not
        // produce the expected table, and the run stops.
        const RowCache cache =
            RowCache::fromResult(connection.query(SelectSql), &connection.schema());
        if (cache.recordCount() != Rows)
            throw DbError(
                QStringLiteral("expected %1 rows, read %2").arg(Rows).arg(cache.recordCount()));
    });
}

void report(const char* what, double base, double ours) {
    std::printf("  %-26s %9.3f s %9.3f s %7.2fx\n", what, base, ours, ours / base);
}

void benchmark(const QString& connectionText) {
    auto connection = Connection::open(connectionText);
    installSchema(*connection);
    qz::test::RawDatabase rawDatabase(connectionText);
    connection->executeScript(QStringLiteral("DELETE FROM smLogLogin;"));
    connection->executeScript(FillSql + u';');

    const double raw = readRaw(rawDatabase.database());
    const double result = readResult(*connection);
    const double cache = openCache(*connection);

    // Opened once outside the timing; every timed run refilters this same cache.
    RowCache rows = RowCache::fromResult(connection->query(SelectSql), &connection->schema());
    const double filter = bestSeconds([&] {
        rows.setFilter(QStringLiteral("sUserID = 'USER7' AND tLogintime >= '2008-02-01'"));
    });
    const double locate = bestSeconds([&] {
        // Clearing the filter in each run lets locate search every row. The fill's last row, i =
        // 100000, has user 100000 % 50 = 0, so user0, and its number padded to twelve digits as
        // its key.
        rows.setFilter(QString());
        rows.locate(
            QStringLiteral("sUserID;uGUID"),
            {QStringLiteral("user0"), QStringLiteral("{00000000-0000-0000-0000-000000100000}")});
    });

    std::printf("%s, %d rows of smLogLogin, best of %d\n", qPrintable(connection->description()),
                Rows, Runs);
    std::printf("  %-26s %11s %11s %8s\n", "", "raw Qt", "ours", "ratio");
    report("read all (Result)", raw, result);
    report("open into RowCache", raw, cache);
    std::printf("  filter on two fields: %.3f s, locate of the last row: %.3f s\n", filter, locate);
}

} // namespace

int main(int argc, char* argv[]) {
    // Limited to SQLite because FillSql uses SQLite's printf and datetime functions.
    return qz::bench::runBenchmark(argc, argv, benchmark, qz::bench::Backends::SqliteOnly);
}
