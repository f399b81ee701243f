// Writes and opens through TgwxDataSet next to raw prepared Qt SQL doing the same work on the
// same backend, in the same transaction mode: one transaction per row for single posts, one
// transaction for a batch. The batch also runs through Qt's own cached table, a QSqlTableModel
// that keeps its edits until submitAll. The SQL log is kept in memory: bench_sqllog measures the
// file.
#include "BenchSupport.h"
#include "RawDatabase.h"
#include "data/dataset/TgwxDataSet.h"
#include "data/sqllog/SqlLog.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCache.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SequentialGuid.h"
#include "platform/process/ProcessSetup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace qz;
using namespace qz::data;
using namespace qz::db;

namespace {

// Rows used by the insert, update and batch delete phases of both modes.
constexpr int Rows = 5000;
// Single-post deletes re-run every earlier delete until the next post (the pending deletes are
// only emptied by a refresh, a batch cancel or an accepted save), so they grow quadratically and
// are measured on fewer rows.
constexpr int SingleDeleteRows = 500;
constexpr int OpenRows = 100000;

// The statements the datasets logged, which are the statements they ran.
int loggedStatements = 0;

// Passes every statement on to an in-memory clSqlLog and counts it in loggedStatements.
// runDataSet() compares that count before and after the deletes.
class CountingLog final : public ISqlLog {
public:
    void AddLog(const QString& text) override {
        ++loggedStatements;
        m_log.AddLog(text);
    }
    void CompleteLog() override { m_log.CompleteLog(); }
    QString GetLastLines(int count) const override { return m_log.GetLastLines(count); }

private:
    clSqlLog m_log{QString()};
};

// Answers yes to every question and shows nothing, so the dataset's confirmations go on without a
// user.
class QuietTarget : public IDataSetMessageTarget {
public:
    void sendAbout(TgwxDataSet&, messages::TgwxMessage&) override {}
    bool ask(const QString&) override { return true; }
    void showUserMessage(const QString&) override {}
    void showWarning(const QString&) override {}
};

using qz::bench::check;
using qz::bench::seconds;

struct Times {
    double insert = 0, update = 0, remove = 0;
    // Of those, the saves alone (UpdateBatch, submitAll).
    double insertSave = 0, updateSave = 0, removeSave = 0;
    // The statements that the deletes ran.
    int deleteStatements = 0;
};

// Raw prepared statements; `perRow` commits every row, otherwise one transaction per phase.
Times runRaw(QSqlDatabase& raw, Connection& connection, const QStringList& keys, bool perRow) {
    // Prepares once per phase; the timing includes the prepare. Per-row mode wraps each exec in
    // its own transaction, and otherwise one transaction covers the whole loop.
    const auto phase = [&](const QString& sql, const auto& bind, int count = Rows) {
        return seconds([&] {
            QSqlQuery query(raw);
            check(query, query.prepare(sql));
            if (!perRow)
                raw.transaction();
            for (int i = 0; i < count; ++i) {
                if (perRow)
                    raw.transaction();
                bind(query, i);
                check(query, query.exec());
                if (perRow)
                    raw.commit();
            }
            if (!perRow)
                raw.commit();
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
    // In per-row mode only SingleDeleteRows keys are deleted, the same count as the dataset's
    // single posts, so both columns measure the same work.
    times.remove = phase(
        QStringLiteral("DELETE FROM smLinkAddress WHERE uGUID = ?"),
        [&](QSqlQuery& query, int i) { query.addBindValue(keys[i]); },
        perRow ? SingleDeleteRows : Rows);
    // Empties the table outside the timing, so the next run starts from no rows.
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));
    return times;
}

Times runDataSet(Connection& connection, const QStringList& keys, bool batch) {
    QuietTarget target;
    TgwxDataSet dataSet;
    dataSet.setConnection(&connection);
    dataSet.setMessageTarget(&target);
    dataSet.DeleteType = TgwxDataSet::ddtDelete;
    // The lock type chooses between single posts that write at Post() and batch edits that are
    // written by UpdateBatch().
    dataSet.LockTypeEx = batch ? TgwxDataSet::ltBatchOptimisticEx : TgwxDataSet::ltOptimisticEx;
    dataSet.oSQLOptions.setSql({QStringLiteral("SELECT * FROM smLinkAddress ORDER BY uGUID")});
    dataSet.Open();
    // In single-post mode nothing is saved here, so the save time is nearly zero; in batch mode a
    // refused UpdateBatch stops the benchmark.
    const auto save = [&](double& spent) {
        spent = seconds([&] {
            if (batch && !dataSet.UpdateBatch(true))
                throw DbError(QStringLiteral("batch save refused"));
        });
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
        save(times.insertSave);
    });
    RowCache& cache = dataSet.rowCache();
    times.update = seconds([&] {
        int i = 0;
        // Walks the row cache itself, so each Edit() applies to the row that is current.
        for (cache.first(); cache.hasCurrent(); cache.next()) {
            dataSet.Edit();
            dataSet.setFieldValue(QStringLiteral("sLinkName"), QStringLiteral("改%1").arg(i++));
            dataSet.Post();
        }
        save(times.updateSave);
    });
    const int deletes = batch ? Rows : SingleDeleteRows;
    const int loggedBefore = loggedStatements;
    times.remove = seconds([&] {
        // Delete() is called on the current row each time; the count check below shows that the
        // deletes took the rows.
        cache.first();
        for (int i = 0; i < deletes; ++i)
            dataSet.Delete();
        save(times.removeSave);
    });
    times.deleteStatements = loggedStatements - loggedBefore;
    // With 5000 rows, single posts leave 4500 rows in the cache and a batch leaves 0.
    if (cache.recordCount() != Rows - deletes)
        throw DbError(QStringLiteral("rows left in the cache after the deletes"));
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));
    return times;
}

// Qt's own cached table on the raw connection, with the same changes: every row inserted, then
// every row's name changed, then every row removed, each phase saved by one submitAll in one
// transaction.
Times runTableModel(QSqlDatabase& raw, Connection& connection, const QStringList& keys) {
    QSqlTableModel model(nullptr, raw);
    // Lower case: the PostgreSQL driver quotes the name it is given.
    model.setTable(QStringLiteral("smlinkaddress"));
    // Keeps all edits in the model until submitAll().
    model.setEditStrategy(QSqlTableModel::OnManualSubmit);
    const int key = model.fieldIndex(QStringLiteral("uGUID"));
    const int code = model.fieldIndex(QStringLiteral("sLinkCode"));
    const int name = model.fieldIndex(QStringLiteral("sLinkName"));
    model.setSort(key, Qt::AscendingOrder);
    // select() may fetch only a first chunk; fetchMore() is called until every row is in the
    // model, so rowCount() is the full count.
    const auto fetchAll = [&] {
        if (!model.select())
            throw DbError(model.lastError().text(), QStringLiteral("QSqlTableModel::select"));
        while (model.canFetchMore())
            model.fetchMore();
    };
    const auto submit = [&](double& spent) {
        spent = seconds([&] {
            // One transaction around submitAll(), the same transaction mode as the dataset's batch
            // save.
            raw.transaction();
            if (!model.submitAll())
                throw DbError(model.lastError().text(), QStringLiteral("submitAll"));
            raw.commit();
        });
    };
    fetchAll();
    Times times;
    times.insert = seconds([&] {
        // Every column is first marked as not generated, and only the three set columns are marked
        // again, so the INSERT names only those three.
        QSqlRecord empty = model.record();
        for (int column = 0; column < empty.count(); ++column)
            empty.setGenerated(column, false);
        for (int i = 0; i < Rows; ++i) {
            QSqlRecord record = empty;
            record.setValue(key, keys[i]);
            record.setValue(code, QStringLiteral("tm%1").arg(i));
            record.setValue(name, QStringLiteral("名称%1").arg(i));
            for (const int column : {key, code, name})
                record.setGenerated(column, true);
            if (!model.insertRecord(-1, record))
                throw DbError(model.lastError().text(), QStringLiteral("insertRecord"));
        }
        submit(times.insertSave);
    });
    // Reloaded after the submit, so the update phase works on the 5000 rows just stored.
    fetchAll();
    if (model.rowCount() != Rows)
        throw DbError(QStringLiteral("the table model holds %1 rows").arg(model.rowCount()));
    times.update = seconds([&] {
        for (int row = 0; row < Rows; ++row)
            model.setData(model.index(row, name), QStringLiteral("改%1").arg(row));
        submit(times.updateSave);
    });
    fetchAll();
    times.remove = seconds([&] {
        model.removeRows(0, model.rowCount());
        submit(times.removeSave);
    });
    // Checked through the program's connection, which shows that the removes were committed.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM smLinkAddress")).toInt() != 0)
        throw DbError(QStringLiteral("rows left after the table model's deletes"));
    return times;
}

// Fresh keys for each run, made outside the timed phases.
QStringList newKeys(int count) {
    QStringList keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.append(newSequentialGuid());
    return keys;
}

// The ratio is ours divided by base: 0.5 s raw against 1.0 s ours prints 2.00x.
void line(const QString& what, double base, double ours) {
    std::printf("  %-20s %10.3f %10.3f %7.2fx\n", qPrintable(what), base, ours, ours / base);
}

void benchmarkOpen(QSqlDatabase& raw, Connection& connection) {
    const QStringList keys = newKeys(OpenRows);
    {
        // Filled with raw SQL in one transaction, outside any timing.
        raw.transaction();
        QSqlQuery query(raw);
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
        raw.commit();
    }
    const QString select = QStringLiteral("SELECT * FROM smLinkAddress ORDER BY uGUID");
    constexpr int Runs = 3;
    // Reads every value of every row, forward only: the least that opening a dataset must also do.
    const double rawSeconds = qz::bench::bestSeconds(Runs, [&] {
        QSqlQuery query(raw);
        query.setForwardOnly(true);
        check(query, query.exec(select));
        const int columns = query.record().count();
        while (query.next()) {
            for (int column = 0; column < columns; ++column)
                query.value(column);
        }
    });
    int opened = 0;
    // Includes constructing and opening the dataset; the row count it loaded is checked after the
    // best run.
    const double ours = qz::bench::bestSeconds(Runs, [&] {
        TgwxDataSet dataSet;
        dataSet.setConnection(&connection);
        dataSet.oSQLOptions.setSql({select});
        dataSet.Open();
        opened = dataSet.rowCache().recordCount();
    });
    if (opened != OpenRows)
        throw DbError(QStringLiteral("opened %1 rows").arg(opened));
    std::printf("  open %d rows, best of %d\n", OpenRows, Runs);
    line(QStringLiteral("open"), rawSeconds, ours);
    connection.execute(QStringLiteral("DELETE FROM smLinkAddress"));
}

void benchmark(const QString& connectionText) {
    auto connection = Connection::open(connectionText);
    installSchema(*connection);
    qz::test::RawDatabase rawDatabase(connectionText);
    // Clears rows left by an earlier run on the same database.
    connection->execute(QStringLiteral("DELETE FROM smLinkAddress"));

    std::printf("%s, %d rows\n", qPrintable(connection->description()), Rows);
    std::printf("  %-20s %10s %10s %8s\n", "", "raw Qt s", "dataset s", "ratio");
    // Single posts run first, then the batch; only the batch pass also measures QSqlTableModel.
    for (const bool batch : {false, true}) {
        // Per-row commits go with single posts, one transaction per phase with the batch.
        const Times raw = runRaw(rawDatabase.database(), *connection, newKeys(Rows), !batch);
        const Times ours = runDataSet(*connection, newKeys(Rows), batch);
        std::printf("  %s\n",
                    batch ? "one batch (one transaction)" : "single posts (a transaction per row)");
        line(QStringLiteral("insert"), raw.insert, ours.insert);
        line(QStringLiteral("update"), raw.update, ours.update);
        line(QStringLiteral("delete %1").arg(batch ? Rows : SingleDeleteRows), raw.remove,
             ours.remove);
        if (!batch) {
            std::printf("  the %d single-post deletes ran %d DELETE statements: each re-runs the "
                        "earlier ones, pending until a refresh\n",
                        SingleDeleteRows, ours.deleteStatements);
            continue;
        }
        std::printf("  of which the batch save alone (UpdateBatch)\n");
        line(QStringLiteral("insert save"), raw.insert, ours.insertSave);
        line(QStringLiteral("update save"), raw.update, ours.updateSave);
        line(QStringLiteral("delete save"), raw.remove, ours.removeSave);
        const Times model = runTableModel(rawDatabase.database(), *connection, newKeys(Rows));
        std::printf("  %-20s %10s %10s %8s\n", "QSqlTableModel", "raw Qt s", "model s", "ratio");
        line(QStringLiteral("insert"), raw.insert, model.insert);
        line(QStringLiteral("update"), raw.update, model.update);
        line(QStringLiteral("delete %1").arg(Rows), raw.remove, model.remove);
        std::printf("  of which submitAll alone\n");
        line(QStringLiteral("insert submitAll"), raw.insert, model.insertSave);
        line(QStringLiteral("update submitAll"), raw.update, model.updateSave);
        line(QStringLiteral("delete submitAll"), raw.remove, model.removeSave);
        std::printf("  %-20s %10s %10s %8s\n", "", "submitAll", "UpdateBatch", "ratio");
        line(QStringLiteral("insert save"), model.insertSave, ours.insertSave);
        line(QStringLiteral("update save"), model.updateSave, ours.updateSave);
        line(QStringLiteral("delete save"), model.removeSave, ours.removeSave);
    }
    benchmarkOpen(rawDatabase.database(), *connection);
}

} // namespace

int main(int argc, char* argv[]) {
    return qz::bench::runBenchmark(argc, argv, [](const QString& connectionText) {
        // The log in memory, counting the statements.
        replaceSqlLog(std::make_unique<CountingLog>());
        benchmark(connectionText);
        // The plain in-memory log comes back after each backend.
        replaceSqlLog(std::make_unique<clSqlLog>(QString()));
    });
}
