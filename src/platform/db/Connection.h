#pragma once

#include "platform/db/Backend.h"
#include "platform/db/BlobStreaming.h"
#include "platform/db/ConnectionTarget.h"
#include "platform/db/Result.h"
#include "platform/db/SchemaInfo.h"
#include "platform/db/SqlDialect.h"

#include <QVariantMap>
#include <memory>
#include <span>

class QSqlError;
class QSqlQuery;

namespace qz::db {

// Values of named parameters, by name without the colon; names match without regard to case.
using Params = QVariantMap;

// The same given side by side, as a statement run for many rows keeps them: values[i] is the value
// of names[i].
struct ParamList {
    const QStringList& names;
    std::span<const QVariant> values;
};

// One database connection and the funnel through which every statement of the program runs:
// canonical T-SQL text -> dialect rewrite (cached) -> bind -> execute -> normalised result.
// Errors are thrown as DbError. Not copyable; used from one thread.
class Connection {
public:
    // Opens the database that the connection text names (see ConnectionTarget).
    static std::unique_ptr<Connection> open(const QString& connectionText);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Backend backend() const { return m_target.backend; }
    // The connection text without its password.
    QString description() const { return m_target.describe(); }
    SqlDialect& dialect() { return m_dialect; }
    SchemaInfo& schema() { return m_schema; }

    // Runs one or more statements; the number of rows the last one changed.
    int execute(const QString& sql, const Params& params = {});
    // The same with the values given side by side.
    int executeList(const QString& sql, const ParamList& params);
    // Runs a SELECT (after any statements before it in the same text) and returns its rows.
    Result query(const QString& sql, const Params& params = {});
    // The first column of the first row, or an invalid value when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});

    // Runs `sql` to see that it runs, inside a read-only transaction that is always rolled back:
    // whatever it says, no data changes, and an UPDATE, INSERT, DDL or a procedure that writes
    // fails (DbError) as any faulty statement does. One statement only, and none that ends the
    // transaction or changes the session; only outside a transaction. (SQL Server has no
    // read-only transaction: there the rollback alone takes a change back.)
    void tryReadOnly(const QString& sql);

    // Writes `size` bytes read from `source` into one column of one row, in pieces, so that a
    // large file never sits in memory whole on SQLite (incremental blob I/O) or PostgreSQL
    // (binary COPY); SQL Server receives it as one bound value. All or nothing: a failure
    // (DbError, also when no row has the key) or a `progress` that answers false
    // (BlobWriteCancelled) leaves the row as it was.
    void writeBlob(const BlobTarget& target, QIODevice& source, qint64 size,
                   const BlobProgress& progress = {});

    // Runs a script written in the backend's own dialect, without rewriting: statements end with
    // ";" (or, for SQL Server, batches end with a line "GO").
    void executeScript(const QString& script);

    // A transaction that a script began on the server and left open (its BEGIN without the
    // COMMIT) would hold everything after it uncommitted: it is rolled back, and true returned.
    // Transactions begun through this connection are left alone.
    bool rollBackStrayTransaction();

    // Transactions nest: the outermost begins and commits, inner levels are savepoints.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const { return m_transactionDepth; }

    // Seconds a statement may wait or run before it fails; 0 waits for ever. Applied to the
    // session only when it changes: PostgreSQL's statement timeout, SQLite's busy timeout, SQL
    // Server's lock timeout.
    void setCommandTimeout(int seconds);
    int commandTimeout() const { return m_commandTimeout; }

    // Closes the database: every later statement fails with "Connection to ... lost".
    void close();

private:
    explicit Connection(ConnectionTarget target);
    void openDatabase();
    void setUpSession();
    std::unique_ptr<QSqlQuery> run(const PreparedStatement& statement, const Params& params);
    template <typename Values> int executeWith(const QString& sql, const Values& params);
    template <typename Values>
    int runCached(const PreparedStatement& statement, const Values& params);
    template <typename Values>
    void bind(QSqlQuery& query, const PreparedStatement& statement, const Values& params) const;
    void runPlain(const QString& statement);
    [[noreturn]] void fail(const QSqlError& error, const QString& statement) const;

    // The driver's connection and the statements prepared on it; Qt SQL stays behind this.
    struct Driver;

    ConnectionTarget m_target;
    QString m_name;
    std::unique_ptr<Driver> m_driver;
    SqlDialect m_dialect;
    SchemaInfo m_schema;
    int m_transactionDepth = 0;
    int m_commandTimeout = -1;
};

// Rolls back unless committed: the scope of one unit of work.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& m_connection;
    bool m_open = true;
};

} // namespace qz::db
