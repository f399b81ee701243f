#pragma once

// What the benchmarks of forms and controls share: an offscreen application with the framework's
// classes registered and a silent SQL log, and the run on SQLite and, when QZSM_BENCH_PG names a
// server, on PostgreSQL.

#include "data/DataClasses.h"
#include "data/sqllog/SqlLog.h"
#include "forms/BaseFormClasses.h"
#include "platform/process/ProcessSetup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace qz::bench {

// Runs `benchmark` with each backend's connection text inside a widget application; the exit
// code for main().
inline int runWidgetBenchmark(int argc, char* argv[],
                              const std::function<void(const QString&)>& benchmark,
                              bool withPostgres = true) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::setUpProcess();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    data::registerDataClasses();
    forms::registerBaseFormClasses();
    data::replaceSqlLog(std::make_unique<data::clSqlLog>(QString()));
    try {
        QTemporaryDir directory;
        benchmark(QStringLiteral("sqlite:") + directory.filePath(QStringLiteral("bench.db")));
        const QString postgres =
            qEnvironmentVariable("QZSM_BENCH_PG", qEnvironmentVariable("QZSM_TEST_PG"));
        if (withPostgres && !postgres.isEmpty())
            benchmark(postgres);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace qz::bench
