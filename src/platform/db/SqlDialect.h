#pragma once

#include "platform/db/Backend.h"
#include "platform/db/SqlTokenizer.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace qz::db {

// One statement ready for the driver: placeholders are "?" and `parameters` names the value of
// each placeholder in order (a name may repeat).
struct PreparedStatement {
    QString text;
    QStringList parameters;
};

struct RewrittenSql {
    QList<PreparedStatement> statements;
    // Lower-case name -> how the statement spells it: column aliases, and every name. Lets results
    // of backends that fold names to lower case report the names the statement asked for.
    QHash<QString, QString> aliases;
    QHash<QString, QString> spelling;
    // The table a query reads, when it reads exactly one.
    QString sourceTable;
};

// Turns canonical (T-SQL) statement text into the backend's dialect. Rewrites are cached by text;
// a dialect belongs to one connection and is used from one thread.
class SqlDialect {
public:
    explicit SqlDialect(Backend backend);

    Backend backend() const { return m_backend; }

    // A stored procedure that callers run as a bare call ("name 'arg'" or "EXEC name :arg"),
    // given as one SELECT whose parameters take the call's arguments in the order of their first
    // appearance and whose column aliases name the result. SQLite runs that SELECT; PostgreSQL
    // calls the set-returning function of the same name and reports its columns under the
    // SELECT's aliases.
    void defineProcedure(const QString& name, const QString& body);

    // The rewritten statements with named parameters, for the driver.
    std::shared_ptr<const RewrittenSql> prepare(const QString& sql) const;

    // The dialect rewrite alone, statements joined by "; " and parameters left as ":name".
    QString translate(const QString& sql) const;

private:
    QList<SqlTokens> rewriteStatements(const QString& sql) const;
    SqlTokens rewriteStatement(SqlTokens statement) const;
    bool expandProcedureCall(SqlTokens& statement) const;

    Backend m_backend;
    struct Procedure {
        QString body;
        QStringList resultColumns;
    };
    QHash<QString, Procedure> m_procedures; // by lower-case name
    mutable QHash<QString, std::shared_ptr<const RewrittenSql>> m_cache;
};

} // namespace qz::db
