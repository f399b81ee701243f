// Writes and opens through TgwxDataSet next to raw prepared Qt SQL doing the same work on the
// same backend, in the same transaction mode: one transaction per row for single posts, one
// transaction for a batch.
#include "BenchSupport.h"
#include "dataset/TgwxDataSet.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/RowCache.h"
#include "db/SchemaInstaller.h"
#include "db/SequentialGuid.h"
#include "process/ProcessSetup.h"
#include "sqllog/SqlLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace qz;
using namespace qz::data;
using namespace qz::db;

namespace {

constexpr int Rows = 5000;
constexpr int OpenRows = 100000;

class QuietTarget : public IDataSetMessageTarget {
public:
    void broadcast(TgwxDataSet&, messages::TgwxMessage&) override {}
    bool ask(const QString&) override { return true; }
    void showUserMessage(const QString&) override {}
    void showWarning(const QString&) override {}
};

using qz::bench::check;
using qz::bench::seconds;

struct Times {
    double insert = 0, update = 0, remove = 0;
};

// Raw prepared statements; `perRow` commits every row, otherwise one transaction per phase.
Times runRaw(Connection& connection, const QStringList& keys, bool perRow) {
    QSqlDatabase& db = connection.database();
    const auto phase = [&](const QString& sql, const auto& bind) {
        return seconds([&] {
            QSqlQuery query(db);
            check(query, query.prepare(sql));
            if (!perRow)
                connection.beginTransaction();
            for (int i = 0; i < Rows; ++i) {
                if (perRow)
                    connection.beginTransaction();
                bind(query, i);
                check(query, query.exec());
                if (perRow)
                    connection.commit();
            }
            if (!perRow)
                connection.commit();
        });
    };
    Times times;
    times.insert = phase(
        QStringLiteral("INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName) VALUES (?, ?, ?)"),
        [&](QSqlQuery& query, int i) {
            query.addBindValue(keys[i]);
            query.addBindValue(QStringLiteral("raw%1").arg(i));
            query.addBindValue(QStringLiteral("名称%1").arg(i));
        });
    times.update = phase(QStringLiteral("UPDATE smLinkAddress SET sLinkName = ? WHERE uGUID = ?"),
                         [&](QSqlQuery& query, int i) {
                             query.addBindValue(QStringLiteral("改%1").arg(i));
                             query.addBindValue(keys[i]);
                         });
    times.remove = phase(QStringLiteral("DELETE FROM smLinkAddress WHERE uGUID = ?"),
                         [&](QSqlQuery& query, int i) { query.addBindValue(keys[i]); });
    return times;
}

Times runDataSet(Connection& connection, const QStringList& keys, bool batch) {
    QuietTarget target;
    TgwxDataSet dataSet;
    dataSet.setConnection(&connection);
    dataSet.setMessageTarget(&target);
    dataSet.DeleteType = TgwxDataSet::ddtDelete;
    dataSet.LockTypeEx = batch ? TgwxDataSet::ltBatchOptimisticEx : TgwxDataSet::ltOptimisticEx;
    dataSet.oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLinkAddress ORDER BY uGUID")});
    dataSet.Open();
    const auto save = [&] {
        if (batch && !dataSet.UpdateBatch(true))
            throw DbError(QStringLiteral("batch save refused"));
    };
    Times times;
    times.insert = seconds([&] {
        for (int i = 0; i < Rows; ++i) {
            dataSet.Append();
            dataSet.setFieldValue(QStringLiteral("uGUID"), keys[i]);
            dataSet.setFieldValue(QStringLiteral("sLinkCode"), QStringLiteral("ds%1").arg(i));
            dataSet.setFieldValue(QStringLiteral("sLinkName"), QStringLiteral("名称%1").arg(i));
            dataSet.Post();
        }
        save();
    });
    RowCache& cache = dataSet.rowCache();
    times.update = seconds([&] {
        int i = 0;
        for (cache.first(); cache.hasCurrent(); cache.next()) {
            dataSet.Edit();
            dataSet.setFieldValue(QStringLiteral("sLinkName"), QStringLiteral("改%1").arg(i++));
            dataSet.Post();
        }
        save();
    });
    times.remove = seconds([&] {
        cache.first();
        while (cache.recordCount() > 0)
            dataSet.Delete();
        save();
    });
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM smLinkAddress")).toInt() != 0)
        throw DbError(QStringLiteral("rows left after the deletes"));
    return times;
}

QStringList newKeys(int count) {
    QStringList keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.append(newSequentialGuid());
    return keys;
}

void line(const char* what, double base, double ours) {
    std::printf("  %-16s %10.3f %10.3f %7.2fx\n", what, base, ours, ours / base);
}

void benchmarkOpen(Connection& connection) {
    const QStringList keys = newKeys(OpenRows);
    {
        Transaction transaction(connection);
        QSqlQuery query(connection.database());
        check(query, query.prepare(QStringLiteral(
                         "INSERT INTO smLinkAddress (uGUID, sLinkCode, sLinkName, sLinkAddress, "
                         "sRemark, iOrderNo) VALUES (?, ?, ?, ?, ?, ?)")));
        for (int i = 0; i < OpenRows; ++i) {
            query.addBindValue(keys[i]);
            query.addBindValue(QStringLiteral("open%1").arg(i));
            query.addBindValue(QStringLiteral("名称%1").arg(i));
            query.addBindValue(QStringLiteral("上海市 %1 号").arg(i));
            query.addBindValue(QStringLiteral("O'Brien"));
            query.addBindValue(i);
            check(query, query.exec());
        }
        transaction.commit();
    }
    const QString select = QStringLiteral("SELECT * FROM smLinkAddress ORDER BY uGUID");
    const double raw = seconds([&] {
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        check(query, query.exec(select));
        const int columns = query.record().count();
        while (query.next()) {
            for (int column = 0; column < columns; ++column)
                query.value(column);
        }
    });
    int opened = 0;
    const double ours = seconds([&] {
        TgwxDataSet dataSet;
        dataSet.setConnection(&connection);
        dataSet.oSQLOptions.setSql({select});
        dataSet.Open();
        opened = dataSet.rowCache().recordCount();
    });
    if (opened != OpenRows)
        throw DbError(QStringLiteral("opened %1 rows").arg(opened));
    std::printf("  open %d rows\n", OpenRows);
    line("open", raw, ours);
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));
}

void benchmark(const QString& connectionText) {
    auto connection = Connection::open(connectionText);
    installSchema(*connection);
    connection->execute(QStringLiteral("DELETE FROM smLinkAddress"));

    std::printf("%s, %d rows\n", qPrintable(connection->description()), Rows);
    std::printf("  %-16s %10s %10s %8s\n", "", "raw Qt s", "dataset s", "ratio");
    for (const bool batch : {false, true}) {
        const Times raw = runRaw(*connection, newKeys(Rows), !batch);
        const Times ours = runDataSet(*connection, newKeys(Rows), batch);
        std::printf("  %s\n",
                    batch ? "one batch (one transaction)" : "single posts (a transaction per row)");
        line("insert", raw.insert, ours.insert);
        line("update", raw.update, ours.update);
        line("delete", raw.remove, ours.remove);
    }
    benchmarkOpen(*connection);
}

} // namespace

int main(int argc, char* argv[]) {
    return qz::bench::runBenchmark(argc, argv, [](const QString& connectionText) {
        replaceSqlLog(std::make_unique<clSqlLog>(QString()));
        benchmark(connectionText);
    });
}
