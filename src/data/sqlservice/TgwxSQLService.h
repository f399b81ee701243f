#pragma once

#include "data/batch/TModifyFields.h"
#include "data/sqllog/SqlLog.h"
#include "data/sqlservice/ISqlServiceHost.h"
#include "data/sqlservice/PendingKeys.h"
#include "data/sqlservice/RequiredFieldError.h"

#include <QHash>
#include <QObject>
#include <QVariantMap>
#include <memory>
#include <span>

namespace qz::db {
struct ParamList;
}

namespace qz::data {

class KeyFinder;

// Writes a dataset's changes to its table: the pending key lists of the rows inserted, modified
// and deleted since the last save, the INSERT and UPDATE generated from the options (or given in
// them), and the apply operations that bind every statement to a row of the cache, log it with
// its values in place and execute it. Statements run synchronously on the host's connection;
// server errors propagate to the caller (the log line then stays incomplete). A statement that
// reports -1 rows affected counts as failed.
class TgwxSQLService : public QObject {
    Q_OBJECT

public:
    TgwxSQLService(ISqlServiceHost& host, QObject* parent);

    PendingKeys& pending() { return m_pending; }
    const PendingKeys& pending() const { return m_pending; }
    QStringList& DeletedKeys() { return m_pending.deleted(); }
    QStringList& InsertedKeys() { return m_pending.inserted(); }
    ModifiedKeyList& ModifiedKeys() { return m_pending.modified(); }
    // The values of the current row when editing began.
    TModifyFields& currentSnapshot() { return m_snapshot; }

    void ClearPending() { m_pending.clear(); }
    bool HasPending() const { return m_pending.hasPending(); }

    // The INSERT: the options' text when not blank, else the generated one (empty when there is
    // no table or no column).
    QString GetInsertSQL();
    // The UPDATE, likewise.
    QString GetModifySQL();
    // Forgets the generated texts; called when an option changes or the dataset opens.
    void discardGenerated();

    bool ApplyDeletes();
    bool ApplyInserts();
    bool ApplyModifies();

    // The required check of a row: `source` is the host's cache or another cache positioned on a
    // row (a change listing). Checked only while the host is open, has rows or is inserting, and
    // its current row is inserted or modified. Throws RequiredFieldError for the first required
    // field (tag 2, modifiable, of a checked kind) whose text is blank, unless CanNullFields
    // exempts it or the host gives it no caption.
    void CheckNotNullFields(db::RowCache& source);
    // Whether the host's rows have a field that the required check looks at.
    bool hasRequiredFields();
    // Schema facts of a table through the host's connection.
    QStringList GetWritableColumns(const QString& table);
    QStringList GetNotNullColumns(const QString& table);

private:
    // A statement as it runs for row after row: its parameters (each once, in order of
    // appearance), the cache column that gives each its value (-1 for none) and its log format.
    struct StatementPlan {
        QString text;
        QStringList names;
        QList<int> columns;
        StatementLogFormat log;
    };
    using PlanPtr = std::shared_ptr<const StatementPlan>;
    enum class PlanKind { Insert, Update };
    // The trimmed forms of one statement by a pattern of the row, one byte per position of
    // `positions` (which values are present, which fields changed): a saved batch meets a few
    // patterns for many rows.
    struct Trims {
        QString statement;
        QStringList positions;
        QList<int> columns; // of the positions, for an INSERT
        PlanPtr whole;      // the statement untrimmed, for an UPDATE
        QHash<QByteArray, PlanPtr> byPattern;
    };
    // What deleting a row by its key needs, the same for every key of a save.
    struct DeleteTarget {
        QString table;
        QString usableField;
        QString keyField;
        bool mark = false;
    };

    bool rowNeedsCheck();
    void generate();
    QStringList generatedColumns();
    DeleteTarget deleteTarget();
    static QString loggedDelete(const DeleteTarget& target, const QString& key);
    static QString executedDelete(const DeleteTarget& target);
    bool insertCurrentRow(bool execute);
    PlanPtr trimmedInsert();
    bool applyInsertedKeys();
    const TModifyFields* firstRecord() const;
    bool updateCurrentRow(const TModifyFields* record);
    bool applyModifiedKeys();
    PlanPtr updatePlan(const TModifyFields* record);
    KeyFinder keyFinder();
    PlanPtr makePlan(const QString& statement, PlanKind kind);
    Trims& insertTrims();
    static void remember(QHash<QByteArray, PlanPtr>& cache, const QByteArray& pattern,
                         const PlanPtr& plan);
    // Logs the statement with the row's values, runs it unless told not to, and completes the
    // log.
    bool run(const StatementPlan& plan, std::span<const QVariant> values, bool execute = true);
    bool runLogged(const QString& logLine, const QString& statement,
                   const db::ParamList& parameters, bool execute = true);
    static constexpr qsizetype TextCacheLimit = 256;

    ISqlServiceHost* m_host;
    PendingKeys m_pending;
    TModifyFields m_snapshot;
    QString m_generatedInsert;
    QString m_generatedUpdate;
    Trims m_insertTrims;
    Trims m_updateTrims;
    QByteArray m_pattern; // the pattern of the row being saved, kept for its room
};

} // namespace qz::data
