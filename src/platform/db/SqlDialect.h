#pragma once

#include "Backend.h"
#include "SqlTokenizer.h"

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
};

// Turns canonical (T-SQL) statement text into the backend's dialect. Rewrites are cached by text;
// a dialect belongs to one connection and is used from one thread.
class SqlDialect {
public:
    explicit SqlDialect(Backend backend);

    Backend backend() const { return m_backend; }

    // A stored procedure that callers run as a bare call ("name 'arg'" or "EXEC name :arg").
    // On SQLite the call is replaced by `sqliteBody`, whose parameters receive the call's
    // arguments in the order of their first appearance; PostgreSQL calls the set-returning
    // function of the same name.
    void defineProcedure(const QString& name, const QString& sqliteBody);

    // The rewritten statements with named parameters, for the driver.
    std::shared_ptr<const RewrittenSql> prepare(const QString& sql) const;

    // The dialect rewrite alone, statements joined by "; " and parameters left as ":name".
    QString translate(const QString& sql) const;

private:
    QList<SqlTokens> rewriteStatements(const QString& sql) const;
    SqlTokens rewriteStatement(SqlTokens statement) const;
    bool expandProcedureCall(SqlTokens& statement) const;

    Backend m_backend;
    QHash<QString, QString> m_procedures; // lower-case name -> SQLite body
    mutable QHash<QString, std::shared_ptr<const RewrittenSql>> m_cache;
};

} // namespace qz::db
