#pragma once

#include "data/batch/TModifyFields.h"
#include "data/sqlservice/ISqlServiceHost.h"
#include "data/sqlservice/PendingKeys.h"
#include "data/sqlservice/RequiredFieldError.h"

#include <QHash>
#include <QObject>
#include <QVariantMap>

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
    bool rowNeedsCheck();
    void generate();
    QStringList generatedColumns();
    struct DeleteStatement {
        QString logged;
        QString executed;
    };
    DeleteStatement deleteStatement(const QString& key);
    bool insertCurrentRow(bool execute);
    QString trimmedInsert();
    bool applyInsertedKeys();
    const TModifyFields* firstRecord() const;
    bool updateCurrentRow(const TModifyFields* record);
    bool applyModifiedKeys();
    QString updateFor(const TModifyFields* record);
    KeyFinder keyFinder();
    QVariantMap insertParameters(const QString& statement);
    QVariantMap updateParameters(const QString& statement);
    // Logs the statement with its values, runs it unless told not to, and completes the log.
    bool run(const QString& statement, const QVariantMap& parameters, bool execute = true);
    bool runLogged(const QString& logLine, const QString& statement, const QVariantMap& parameters,
                   bool execute = true);
    // Texts derived from statements, remembered per statement: saving a batch meets the same few
    // statements for every row.
    const QStringList& parameterNamesOf(const QString& statement);
    static void remember(QHash<QString, QString>& cache, const QString& key, const QString& text);
    static constexpr qsizetype TextCacheLimit = 256;

    ISqlServiceHost* m_host;
    PendingKeys m_pending;
    TModifyFields m_snapshot;
    QString m_generatedInsert;
    QString m_generatedUpdate;
    QHash<QString, QStringList> m_parameterNames;
    QHash<QString, QString> m_trimmedInserts;
    QHash<QString, QString> m_trimmedUpdates;
    QString m_textKey; // the key of those two, built for every row
};

} // namespace qz::data
