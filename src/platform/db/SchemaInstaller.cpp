#include "platform/db/SchemaInstaller.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QFile>

namespace qz::db {

namespace {

// The log tables that were first written without a key: their rows could not be told apart.
const char* const keyedLogTables[] = {"smLogLogin", "smLogMenuUse"};

QString schemaScript(Backend backend) {
    QFile file(QStringLiteral(":/schema/%1/schema.sql").arg(backendName(backend)));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("No schema script for %1").arg(backendName(backend)));
    return QString::fromUtf8(file.readAll());
}

// The log tables of an older database that lack uGUID, renamed out of the way so that the
// script creates them anew; returns each with the columns whose rows are to be copied back.
QList<std::pair<QString, QStringList>> setAsideUnkeyedLogTables(Connection& connection) {
    QList<std::pair<QString, QStringList>> setAside;
    for (const char* name : keyedLogTables) {
        const TableSchema table = connection.schema().table(QLatin1String(name));
        if (!table.exists() || table.hasColumn(QStringLiteral("uGUID")))
            continue;
        connection.executeScript(
            QStringLiteral("ALTER TABLE %1 RENAME TO %1_unkeyed;").arg(QLatin1String(name)));
        setAside.append({QLatin1String(name), table.columns});
    }
    return setAside;
}

// Copies the rows back, each taking a new key from the column's default.
void restoreLogRows(Connection& connection,
                    const QList<std::pair<QString, QStringList>>& setAside) {
    for (const auto& [name, columns] : setAside) {
        const QString list = columns.join(QStringLiteral(", "));
        connection.executeScript(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1_unkeyed;"
                                                "DROP TABLE %1_unkeyed;")
                                     .arg(name, list));
    }
}

} // namespace

void installSchema(Connection& connection) {
    const QString script = schemaScript(connection.backend());
    Transaction transaction(connection);
    // SQL Server's script adds the keys itself.
    const auto setAside = connection.backend() == Backend::SqlServer
                              ? QList<std::pair<QString, QStringList>>{}
                              : setAsideUnkeyedLogTables(connection);
    connection.executeScript(script);
    if (!setAside.isEmpty()) {
        restoreLogRows(connection, setAside);
        // The indexes went with the old tables: the script makes them for the new ones.
        connection.executeScript(script);
    }
    transaction.commit();
    connection.schema().clear();
}

} // namespace qz::db
