#pragma once

#include "platform/db/DbError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <initializer_list>

namespace qz::db {

// The driver's own connection (sqlite3, PGconn) under a Qt SQL connection; `types` are the names
// its handle's type may go by (PGconn is a typedef of struct pg_conn). Throws DbError when the
// driver gives none.
template <typename Handle>
Handle* driverHandle(const QSqlDatabase& database, std::initializer_list<const char*> types) {
    const QVariant handle = database.driver()->handle();
    for (const char* type : types)
        if (handle.isValid() && qstrcmp(handle.typeName(), type) == 0)
            return *static_cast<Handle* const*>(handle.data());
    throw DbError(QStringLiteral("The database driver gave no %1 handle")
                      .arg(QString::fromLatin1(*types.begin())));
}

// Whether the server has a transaction open on this SQLite or PostgreSQL connection.
bool sqliteTransactionOpen(const QSqlDatabase& database);
bool postgresTransactionOpen(const QSqlDatabase& database);

} // namespace qz::db
