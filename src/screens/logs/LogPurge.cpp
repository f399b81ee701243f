#include "screens/logs/LogPurge.h"

#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include "runtime/ApplicationMessageBox.h"

#include <QApplication>
#include <QProgressDialog>

namespace qz::screens::logs {

using namespace Qt::StringLiterals;

namespace {

// One chunk's delete, by each backend's own row address so that every chunk finds its rows
// through the condition's index alone (a join on the key would read the whole table each time
// on PostgreSQL). Table and condition are the program's own; the values are bound.
QString chunkStatement(db::Backend backend, const QString& table, const QString& condition,
                       int chunkRows) {
    switch (backend) {
    case db::Backend::SQLite:
        return u"delete from %1 where rowid in (select rowid from %1 where %3 limit %2)"_s
            .arg(table)
            .arg(chunkRows)
            .arg(condition);
    case db::Backend::PostgreSQL:
        return u"delete from %1 where ctid = any(array(select ctid from %1 where %3 limit %2))"_s
            .arg(table)
            .arg(chunkRows)
            .arg(condition);
    default:
        return u"delete top (%2) from %1 where %3"_s.arg(table).arg(chunkRows).arg(condition);
    }
}

// SQLite would write the pages a chunk touched back to the database at every commit once its
// write-ahead log passes 1,000 pages, and the same index pages again for the next chunk. For the
// purge it checkpoints seldom and keeps more pages in memory; the settings return afterwards.
class SqliteBulkDelete {
public:
    explicit SqliteBulkDelete(db::Connection& connection)
        : m_connection(connection)
        , m_active(connection.backend() == db::Backend::SQLite) {
        if (!m_active)
            return;
        m_checkpoint = connection.scalar(u"PRAGMA wal_autocheckpoint"_s).toInt();
        m_cache = connection.scalar(u"PRAGMA cache_size"_s).toInt();
        connection.execute(u"PRAGMA wal_autocheckpoint = 100000"_s);
        connection.execute(u"PRAGMA cache_size = -262144"_s);
    }
    ~SqliteBulkDelete() {
        if (!m_active)
            return;
        try {
            m_connection.execute(u"PRAGMA wal_autocheckpoint = %1"_s.arg(m_checkpoint));
            m_connection.execute(u"PRAGMA cache_size = %1"_s.arg(m_cache));
        } catch (const std::exception&) {
            // Only speed settings of this connection; the purge's own outcome stands.
        }
    }
    SqliteBulkDelete(const SqliteBulkDelete&) = delete;
    SqliteBulkDelete& operator=(const SqliteBulkDelete&) = delete;

private:
    db::Connection& m_connection;
    const bool m_active;
    int m_checkpoint = 1000;
    int m_cache = -2000;
};

} // namespace

PurgeOutcome purgeInChunks(db::Connection& connection, const QString& table,
                           const QString& condition, const QVariantMap& params,
                           const std::function<bool(qint64)>& progress, int chunkRows) {
    chunkRows = qMax(chunkRows, 1);
    const QString chunk = chunkStatement(connection.backend(), table, condition, chunkRows);
    const SqliteBulkDelete settings(connection);
    PurgeOutcome outcome;
    for (;;) {
        db::Transaction transaction(connection);
        const int deleted = connection.execute(chunk, params);
        transaction.commit();
        outcome.deleted += qMax(deleted, 0);
        if (deleted < chunkRows)
            return outcome;
        if (!progress(outcome.deleted)) {
            outcome.stopped = true;
            return outcome;
        }
    }
}

PurgeOutcome purgeWithProgress(QWidget* parent, db::Connection& connection, const QString& table,
                               const QString& condition, const QVariantMap& params) {
    QProgressDialog dialog(u"正在删除日志记录..."_s, u"停止"_s, 0, 0, parent);
    dialog.setWindowTitle(u"删除日志"_s);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(500);
    const PurgeOutcome outcome =
        purgeInChunks(connection, table, condition, params, [&dialog](qint64 deleted) {
            dialog.setLabelText(u"已删除 %1 条日志记录..."_s.arg(deleted));
            dialog.setValue(0);
            QApplication::processEvents();
            return !dialog.wasCanceled();
        });
    dialog.close();
    if (outcome.stopped)
        runtime::applicationMessageBox(
            u"删除已停止：已删除 %1 条记录，其余符合条件的记录保留。"_s.arg(outcome.deleted),
            u"提示"_s, runtime::mbIconInformation);
    return outcome;
}

} // namespace qz::screens::logs
