/*
 * Times inserting, updating and reading back Rows rows of smUser twice for each backend that
 * runBenchmark supplies, then prints seconds and a ratio. The first run uses a plain QSqlDatabase
 * with positional placeholders; the second goes through Connection with named parameters.
 * benchmark owns the order: it installs the schema, empties the table, runs the raw pass, empties
 * it again, runs the funnel pass and empties it once more. Each pass gets its own keys, built
 * before any timing starts.
 */
#include "BenchSupport.h"
#include "RawDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SequentialGuid.h"
#include "platform/process/ProcessSetup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace qz::db;

namespace {

// Sets the loop count of every phase, the key count and the printed row count. Both passes use it,
// so their times cover the same work.
constexpr int Rows = 20000;

// Uses named parameters and is used only by runFunnel. The raw pass gets an equivalent statement
// with ? placeholders, built in benchmark.
const QString InsertSql = QStringLiteral(
    "INSERT INTO smUser (uGUID, sUserID, sUserName, bUsable, iUserType, tCreateTime) "
    "VALUES (:uGUID, :sUserID, :sUserName, :bUsable, :iUserType, :tCreateTime)");
const QString UpdateSql =
    QStringLiteral("UPDATE smUser SET sUserName = :sUserName WHERE uGUID = :uGUID");
const QString SelectSql =
    QStringLiteral("SELECT uGUID, sUserID, sUserName, bUsable, iUserType, tCreateTime FROM smUser");

using qz::bench::check;
using qz::bench::seconds;

// The baseline: Qt SQL as a hand-written program would use it, one prepared query per statement.
struct RawTimes {
    // Seconds for each phase. `RawTimes times{}` zero-initializes them before they are filled.
    double insert, update, select;
};

// `keys` must hold at least Rows entries, because each phase indexes it from 0 to Rows-1.
RawTimes runRaw(QSqlDatabase& raw, const QStringList& keys, const QString& rawInsert,
                const QString& rawUpdate) {
    RawTimes times{};
    times.insert = seconds([&] {
        // Wraps all Rows inserts in one transaction, so rows are not committed one at a time and
        // the timing counts the statements.
        raw.transaction();
        QSqlQuery query(raw);
        // Prepares once and executes Rows times. Each pass binds six values in the placeholder
        // order: key, user ID, name, usable flag, type and creation time.
        check(query, query.prepare(rawInsert));
        for (int i = 0; i < Rows; ++i) {
            query.addBindValue(keys[i]);
            query.addBindValue(QStringLiteral("raw%1").arg(i));
            query.addBindValue(QStringLiteral("用户%1").arg(i));
            query.addBindValue(1);
            query.addBindValue(0);
            // Passes the creation time as text here. runFunnel passes a QDateTime for the same
            // moment.
            query.addBindValue(QStringLiteral("2008-01-05 10:00:00.000"));
            check(query, query.exec());
        }
        raw.commit();
    });
    times.update = seconds([&] {
        raw.transaction();
        QSqlQuery query(raw);
        check(query, query.prepare(rawUpdate));
        for (int i = 0; i < Rows; ++i) {
            // Binds the name before the key to match `SET sUserName = ? WHERE uGUID = ?`.
            query.addBindValue(QStringLiteral("改%1").arg(i));
            query.addBindValue(keys[i]);
            check(query, query.exec());
        }
        raw.commit();
    });
    times.select = seconds([&] {
        QSqlQuery query(raw);
        // Forward-only tells Qt that rows will not be scrolled back to, so it need not keep them
        // for that.
        query.setForwardOnly(true);
        check(query, query.exec(SelectSql));
        while (query.next()) {
            // Reads and discards each of the six columns that SelectSql names, so conversion cost
            // counts as well as fetching.
            for (int column = 0; column < 6; ++column)
                query.value(column);
        }
    });
    return times;
}

// Runs the same three phases as runRaw, on the same kind of keys, through Connection and Result
// instead of QSqlQuery.
RawTimes runFunnel(Connection& connection, const QStringList& keys) {
    RawTimes times{};
    const QDateTime created(QDate(2008, 1, 5), QTime(10, 0));
    times.insert = seconds([&] {
        // A Transaction guard spans the loop and is committed explicitly once every row is in.
        Transaction transaction(connection);
        for (int i = 0; i < Rows; ++i) {
            connection.execute(InsertSql, {{"uGUID", keys[i]},
                                           {"sUserID", QStringLiteral("qz%1").arg(i)},
                                           {"sUserName", QStringLiteral("用户%1").arg(i)},
                                           {"bUsable", true},
                                           {"iUserType", 0},
                                           {"tCreateTime", created}});
        }
        transaction.commit();
    });
    times.update = seconds([&] {
        Transaction transaction(connection);
        for (int i = 0; i < Rows; ++i)
            connection.execute(UpdateSql,
                               {{"sUserName", QStringLiteral("改%1").arg(i)}, {"uGUID", keys[i]}});
        transaction.commit();
    });
    times.select = seconds([&] {
        Result rows = connection.query(SelectSql);
        while (rows.next()) {
            // Asks the result for its column count instead of assuming six.
            for (int column = 0; column < rows.columnCount(); ++column)
                rows.value(column);
        }
    });
    return times;
}

// Builds Rows sequential GUIDs. Callers build them as an argument before runRaw or runFunnel
// starts, so generation falls outside every timed block.
QStringList newKeys() {
    QStringList keys;
    keys.reserve(Rows);
    for (int i = 0; i < Rows; ++i)
        keys.append(newSequentialGuid());
    return keys;
}

// Called once per backend with that backend's connection text.
void benchmark(const QString& connectionText) {
    auto connection = Connection::open(connectionText);
    // Installs the schema through Connection before RawDatabase opens, so smUser exists for both
    // passes.
    installSchema(*connection);
    qz::test::RawDatabase rawDatabase(connectionText);
    // Clears rows left by any earlier run. The deletes between and after the passes keep each
    // select scanning exactly Rows rows.
    connection->execute(QStringLiteral("DELETE FROM smUser"));
    const QString placeholders = QStringLiteral("(?, ?, ?, ?, ?, ?)");
    const QString rawInsert =
        QStringLiteral("INSERT INTO smUser (uGUID, sUserID, sUserName, bUsable, "
                       "iUserType, tCreateTime) VALUES ") +
        placeholders;
    const QString rawUpdate = QStringLiteral("UPDATE smUser SET sUserName = ? WHERE uGUID = ?");

    const RawTimes raw = runRaw(rawDatabase.database(), newKeys(), rawInsert, rawUpdate);
    connection->execute(QStringLiteral("DELETE FROM smUser"));
    const RawTimes funnel = runFunnel(*connection, newKeys());
    connection->execute(QStringLiteral("DELETE FROM smUser"));

    std::printf("%s, %d rows\n", qPrintable(connection->description()), Rows);
    std::printf("  %-8s %12s %12s %8s\n", "", "raw Qt s", "funnel s", "ratio");
    // The ratio is funnel time over raw time. For example, raw 0.500 s and funnel 0.600 s prints
    // 1.20x; above 1 means the funnel was slower.
    const auto line = [](const char* what, double base, double ours) {
        std::printf("  %-8s %12.3f %12.3f %7.2fx\n", what, base, ours, ours / base);
    };
    line("insert", raw.insert, funnel.insert);
    line("update", raw.update, funnel.update);
    line("select", raw.select, funnel.select);
}

} // namespace

int main(int argc, char* argv[]) {
    return qz::bench::runBenchmark(argc, argv, benchmark, qz::bench::Backends::SqliteAndPostgres);
}
