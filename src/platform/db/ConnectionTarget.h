#pragma once

#include "platform/db/Backend.h"

#include <QString>

namespace qz::db {

// What a connection text names. The texts are
//   sqlite:PATH                                   the embedded database file (sqlite::memory: too)
//   postgresql://user:password@host:port/db[?k=v] a PostgreSQL server (postgres:// also)
//   odbc:DRIVER={FreeTDS};SERVER=..;PWD=..        SQL Server through ODBC
struct ConnectionTarget {
    Backend backend = Backend::SQLite;
    QString databaseName; // file path, database name or ODBC connection string
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString options; // driver connect options, "key=value;key=value"

    // Throws DbError for a text that names no supported database.
    static ConnectionTarget parse(const QString& text);

    // The connection as it may be shown or logged: never with the password.
    QString describe() const;
    // `text` with every occurrence of the password masked.
    QString redact(QString text) const;
};

} // namespace qz::db
