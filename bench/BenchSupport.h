#pragma once

// What the database benchmarks share: timing, checking raw Qt SQL, and running one benchmark on
// SQLite and, when QZSM_BENCH_PG names a server, on PostgreSQL.

#include "platform/db/DbError.h"
#include "platform/db/ValueConversion.h"
#include "platform/process/ProcessSetup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariantMap>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace qz::bench {

inline double seconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The fastest of `runs` runs: a server's caches and the process's memory make single runs of
// large reads differ by several times.
inline double bestSeconds(int runs, const std::function<void()>& work) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run)
        best = std::min(best, seconds(work));
    return best;
}

inline void check(QSqlQuery& query, bool ok) {
    if (!ok)
        throw db::DbError(query.lastError().text(), query.lastQuery());
}

// Reads every value of every row the statement gives, as a screen would at the least. Date-times
// are bound in the canonical text the program's own database layer binds.
inline int readAll(QSqlDatabase& raw, const QString& sql, const QVariantMap& values = {}) {
    QSqlQuery query(raw);
    query.setForwardOnly(true);
    check(query, query.prepare(sql));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(u':' + it.key(), it->typeId() == QMetaType::QDateTime
                                             ? QVariant(db::canonicalDateTimeText(it->toDateTime()))
                                             : *it);
    check(query, query.exec());
    int rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        for (int column = 0; column < columns; ++column)
            query.value(column);
        ++rows;
    }
    return rows;
}

enum class Backends { SqliteOnly, SqliteAndPostgres };

// Runs `benchmark` with the connection text of each backend; the exit code for main().
inline int runBenchmark(int argc, char* argv[],
                        const std::function<void(const QString&)>& benchmark,
                        Backends backends = Backends::SqliteAndPostgres) {
    platform::setUpProcess();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication application(argc, argv);
    try {
        QTemporaryDir directory;
        benchmark(QStringLiteral("sqlite:") + directory.filePath(QStringLiteral("bench.db")));
        if (backends == Backends::SqliteOnly)
            return 0;
        const QString postgres =
            qEnvironmentVariable("QZSM_BENCH_PG", qEnvironmentVariable("QZSM_TEST_PG"));
        if (!postgres.isEmpty())
            benchmark(postgres);
        else
            std::printf("QZSM_BENCH_PG not set: PostgreSQL left out\n");
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace qz::bench
