// The log screens on big logs (scale 1: 1,000,000 login rows, 1,000,000 menu-use rows and
// 200,000 key-data rows over one year; QZSM_BENCH_LOG_SCALE multiplies them): each query of the
// screens next to the same raw query read with a plain QSqlQuery loop, the best of three runs;
// then purges: the login rows older than half a year and the key data older than 30 days, in
// the screens' committed chunks, next to one raw DELETE of the same rows.
#include "BenchSupport.h"
#include "BulkSeeder.h"
#include "HostStandIn.h"
#include "RawDatabase.h"
#include "WidgetBenchSupport.h"
#include "controls/editors/TgwxCheckBox.h"
#include "controls/editors/TgwxComboBox.h"
#include "controls/editors/TgwxDateEdit.h"
#include "data/dataset/TgwxDataSet.h"
#include "module/ModuleStart.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCache.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/ValueConversion.h"
#include "screens/logs/KeyDataFilter.h"
#include "screens/logs/LogFilter.h"
#include "screens/logs/LogListForm.h"
#include "screens/logs/LogPurge.h"
#include "screens/logs/TfrmsmLogKeyDataUpdate.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

using namespace qz;
using namespace qz::screens::logs;

namespace {

// Each timed query or read keeps the fastest of Runs runs.
constexpr int Runs = 3;

// Prints the ratio of framework time to raw time; for example 120 ms against 40 ms prints 3.00x.
void report(const QString& what, int rows, double framework, double raw) {
    std::printf("  %-44s %6d rows %8.1f ms, raw %8.1f ms: %.2fx\n", qPrintable(what), rows,
                framework * 1e3, raw * 1e3, framework / raw);
}

// A user filter and a date window applied to one of the two log screens.
struct Filter {
    const char* name;
    QString user;
    int days; // the last `days` days; 0: no dates
};

// Serves both the login and the menu-use screens. log chooses the table and statement that
// logQuery rebuilds for the raw side.
void benchmarkTwinLog(LogListForm& screen, const LogTable& log, db::Connection& connection,
                      QSqlDatabase& raw, const QDate& today) {
    // AllUsers drops the user condition; a days value of 0 leaves both dates empty.
    const QList<Filter> filters{{"all users", AllUsers, 0},
                                {"one user", QStringLiteral("user00042"), 0},
                                {"last 7 days", AllUsers, 7},
                                {"one user, last 30 days", QStringLiteral("user00042"), 30}};
    for (const Filter& filter : filters) {
        // A days value of 7 gives the window from today minus 7 days up to today. A value of 0
        // gives null dates, meaning no date condition.
        const QDate from = filter.days ? today.addDays(-filter.days) : QDate();
        const QDate to = filter.days ? today : QDate();
        // The filter is typed into the screen's own editors, so btnQueryClick reads it the way it
        // would read a user's entry.
        screen.userBox()->setText(filter.user);
        screen.fromEdit()->setDate(from);
        screen.toEdit()->setDate(to);
        const double ours = bench::bestSeconds(Runs, [&] { screen.btnQueryClick(nullptr); });
        // The raw side runs the same statement the screen builds from the same filter values,
        // translated by the same dialect, so both sides fetch the same rows.
        const LogQuery query = logQuery(log, filter.user, from, to);
        const QString sql = connection.dialect().translate(query.list);
        const double rawTime =
            bench::bestSeconds(Runs, [&] { bench::readAll(raw, sql, query.params); });
        // The row count comes from the screen's row cache after its last query, which is the rows
        // that screen actually loaded.
        report(log.table + u", " + QString::fromLatin1(filter.name),
               screen.list()->rowCache().recordCount(), ours, rawTime);
    }
}

void benchmarkKeyData(TfrmsmLogKeyDataUpdate& screen, db::Connection& connection, QSqlDatabase& raw,
                      const QDate& today) {
    struct KeyFilter {
        const char* name;
        KeyDataFilter filter;
    };
    // Values given in the order byUser, user, content, byDate, from, to, which matches the
    // controls they are set into below. The date filters end one day after today.
    const QList<KeyFilter> filters{
        {"all users, any time", {true, AllUsers, {}, false, {}, {}}},
        {"one user, last 30 days",
         {true, QStringLiteral("user00042"), {}, true, today.addDays(-30), today.addDays(1)}},
        {"content, last 7 days",
         {true, AllUsers, QStringLiteral("99"), true, today.addDays(-7), today.addDays(1)}}};
    for (const KeyFilter& item : filters) {
        // Controls are found by object name, so renaming one in the screen makes findChild return
        // null here.
        screen.findChild<controls::TgwxCheckBox*>(QStringLiteral("cbkUser"))
            ->setChecked(item.filter.byUser);
        screen.findChild<controls::TgwxComboBox*>(QStringLiteral("cboUserID"))
            ->setText(item.filter.user);
        screen.findChild<QObject*>(QStringLiteral("txeContent"))
            ->setProperty("Text", item.filter.content);
        screen.findChild<controls::TgwxCheckBox*>(QStringLiteral("cbkDate"))
            ->setChecked(item.filter.byDate);
        screen.findChild<controls::TgwxDateEdit*>(QStringLiteral("edFrom"))
            ->setDate(item.filter.from);
        screen.findChild<controls::TgwxDateEdit*>(QStringLiteral("edTo"))->setDate(item.filter.to);
        const double ours = bench::bestSeconds(Runs, [&] { screen.btnQueryClick(nullptr); });
        // The same condition object supplies the SQL and the parameters for the raw read, so it
        // runs exactly what the screen's filter produces.
        const KeyDataCondition condition = keyDataCondition(item.filter);
        const QString sql = connection.dialect().translate(keyDataListSql(condition.sql));
        const double rawTime =
            bench::bestSeconds(Runs, [&] { bench::readAll(raw, sql, condition.params); });
        report(QStringLiteral("smLogKeyDataUpdate, ") + QString::fromLatin1(item.name),
               screen.list()->rowCache().recordCount(), ours, rawTime);
    }
}

// One raw DELETE timed and rolled back, then the same rows purged in chunks for good.
void benchmarkPurge(db::Connection& connection, QSqlDatabase& raw, const QString& table,
                    const QString& condition, const QVariantMap& params) {
    // The condition goes through the dialect inside a throwaway SELECT. Only the text from "
    // WHERE" onward is kept, so "SELECT 1 FROM smLogLogin WHERE …" becomes "DELETE FROM smLogLogin
    // WHERE …".
    const QString where = connection.dialect().translate(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, condition));
    const QString rawDelete =
        QStringLiteral("DELETE FROM ") + table + where.mid(where.indexOf(QStringLiteral(" WHERE")));
    int rawRows = 0;
    // The raw DELETE runs inside a transaction that is rolled back, so the rows are still present
    // for the chunked purge that follows.
    raw.transaction();
    const double rawTime = bench::seconds([&] {
        QSqlQuery query(raw);
        bench::check(query, query.prepare(rawDelete));
        // Each parameter is bound under its name with a ':' prefix, as canonical date-time text,
        // because each value here is read with toDateTime.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            query.bindValue(u':' + it.key(), db::canonicalDateTimeText(it->toDateTime()));
        bench::check(query, query.exec());
        // Read before the rollback, while the statement's count still holds.
        rawRows = query.numRowsAffected();
    });
    raw.rollback();
    PurgeOutcome outcome;
    const double ours = bench::seconds([&] {
        // The callback returns true for every count it is given.
        outcome = purgeInChunks(connection, table, condition, params, [](qint64) { return true; });
    });
    std::printf("  purge %-38s %8lld rows %8.1f ms, raw %8.1f ms (%d rows): %.2fx\n",
                qPrintable(table + u' ' + condition), static_cast<long long>(outcome.deleted),
                ours * 1e3, rawTime * 1e3, rawRows, ours / rawTime);
}

void benchmark(const QString& connectionText) {
    auto connection = db::Connection::open(connectionText);
    db::installSchema(*connection);
    // Clears the logs and the user, role and right tables, so the seeder starts from empty tables
    // and the row counts depend only on the scale.
    for (const char* table : {"smLogLogin", "smLogMenuUse", "smLogKeyDataUpdate", "smUser",
                              "smControl", "smRoleRight", "smUserRoleRelation", "smRole"})
        connection->execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    // An unset or non-numeric variable reads as 0 and is raised to 1, so the default is scale 1.
    const int scale = qMax(1, qEnvironmentVariableIntValue("QZSM_BENCH_LOG_SCALE"));
    std::printf("%s, log scale %d\n", qPrintable(connection->description()), scale);
    const demo::SeedCounts counts = demo::seedCountsForScale(scale);
    demo::seedBenchmarkData(*connection, counts,
                            [](const QString& line) { std::printf("    %s\n", qPrintable(line)); });
    // Gathers PostgreSQL planner statistics after the bulk load, so the first timed queries do not
    // run on plans made for empty tables.
    if (connection->backend() == db::Backend::PostgreSQL)
        connection->execute(QStringLiteral("ANALYZE"));
    test::RawDatabase raw(connectionText);
    const QDate today = QDate::currentDate();
    test::ServedMainForm host(*connection, QStringLiteral("admin"));
    {
        // Each screen lives in its own block, so it is destroyed before the next one opens.
        TfrmLoginLog screen;
        screen.show();
        screen.InitForm();
        benchmarkTwinLog(screen, loginLog(), *connection, raw.database(), today);
    }
    {
        TfrmUseLog screen;
        screen.show();
        screen.InitForm();
        benchmarkTwinLog(screen, useLog(), *connection, raw.database(), today);
    }
    {
        TfrmsmLogKeyDataUpdate screen;
        screen.show();
        screen.InitForm();
        benchmarkKeyData(screen, *connection, raw.database(), today);
    }
    // Purges login rows from before midnight 182 days ago with a strict <. Key data from the
    // current time minus 30 days is purged with <=.
    benchmarkPurge(*connection, raw.database(), QStringLiteral("smLogLogin"),
                   QStringLiteral("tLogintime < :beforeTime"),
                   {{QStringLiteral("beforeTime"), today.addDays(-182).startOfDay()}});
    benchmarkPurge(*connection, raw.database(), QStringLiteral("smLogKeyDataUpdate"),
                   QStringLiteral("tOperateTime <= :beforeTime"),
                   {{QStringLiteral("beforeTime"), QDateTime::currentDateTime().addDays(-30)}});
}

} // namespace

int main(int argc, char* argv[]) {
    return bench::runWidgetBenchmark(argc, argv, [](const QString& connectionText) {
        module::startModule();
        benchmark(connectionText);
    });
}
