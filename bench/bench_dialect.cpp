/*
 * Measures how fast SqlDialect prepares six fixed SQL statements for SQLite and for PostgreSQL,
 * with no database connection. measure runs a callback over every statement for a given number of
 * rounds, prints the rate and returns it. main takes two rates per backend: one from a new dialect
 * built for each statement, one from a single dialect reused for every round. It then prints their
 * ratio.
 */
#include "platform/db/SqlDialect.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace qz::db;

namespace {

// The inputs mix TOP, WITH(NOLOCK), NEWID and GETDATE, an IF NOT EXISTS with embedded \r\n line
// breaks, and named :placeholders.
const QStringList Statements{
    QStringLiteral("SELECT TOP 1 1 FROM smLocalCompany WITH(NOLOCK) WHERE uGUID <> :sGUIDValue AND "
                   "sCompanyName= :sFieldValue "),
    QStringLiteral(
        "select top 5000 A.*,B.sUserName from smLogLogin A with (nolock) LEFT JOIN smUser B "
        "WITH(NOLOCK) ON "
        "B.sUserID = A.sUserID WHERE A.sUserID = 'gwxsoft' AND tLogintime >= '2008-01-01 00:00:00' "
        "order by A.tlogintime desc"),
    QStringLiteral("SELECT CAST(CAST(NEWID() AS BINARY(10))+CAST(GETDATE() AS BINARY(6)) AS "
                   "UNIQUEIDENTIFIER) AS uCombGUID "),
    QStringLiteral("if not exists(select * from smcontrolProperty\r\nwhere usmControlGUID "
                   "='{6F9619FF-8B86-D011-B42D-00C04FC964FF}' "
                   "and sProperty='Enabled')\r\ninsert into "
                   "smControlProperty(usmControlGUID,sProperty,sPropertyValueList) "
                   "values('{6F9619FF-8B86-D011-B42D-00C04FC964FF}','Enabled','True,False')"),
    QStringLiteral("SELECT uGUID,sFileName,sFileDescription,tFileTime-1 AS "
                   "tFileTime,tUploadTime,sUploadMan,sRemark "
                   "FROM smFileManage WITH(NOLOCK) WHERE uGUID = :g"),
    QStringLiteral(
        "UPDATE smUser SET sUserName = :sUserName, sEMail = :sEMail, tUpdateTime = :tUpdateTime "
        "WHERE uGUID = :OLD_uGUID"),
};

// Statements per second for `rounds` passes over the statements.
double measure(const char* label, int rounds, const auto& work) {
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        // The round index is passed on, but both callbacks in main ignore it.
        for (const QString& statement : Statements)
            work(statement, round);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    // For example, 2000 rounds over 6 statements make 12,000 statements; in 0.5 s that is 24,000
    // statements/s.
    const double rate = rounds * Statements.size() / seconds;
    std::printf("%-34s %12.0f statements/s\n", label, rate);
    return rate;
}

} // namespace

int main() {
    for (const Backend backend : {Backend::SQLite, Backend::PostgreSQL}) {
        std::printf("%s\n", qPrintable(backendName(backend)));
        // The dialect is built inside the callback, so nothing prepared earlier is reused. This
        // path also runs 100 times fewer rounds than the reused one.
        const double cold =
            measure("  rewrite (uncached)", 2000, [backend](const QString& sql, int) {
                SqlDialect dialect(backend);
                dialect.prepare(sql);
            });
        // This one dialect lives through all 200,000 rounds, so each of the six statements is
        // prepared again and again.
        SqlDialect cached(backend);
        const double warm = measure("  prepare (cached)", 200000,
                                    [&cached](const QString& sql, int) { cached.prepare(sql); });
        // For example, 1,200,000/s reused against 12,000/s fresh prints 100.0x.
        std::printf("  cache speed-up                     %12.1fx\n", warm / cold);
    }
    return 0;
}
