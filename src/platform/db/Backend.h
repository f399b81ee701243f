/*
 * Names the three database backends and maps each to its short name and to the Qt SQL driver that
 * serves it.
 */
#pragma once

#include <QString>

namespace qz::db {

enum class Backend { SQLite, PostgreSQL, SqlServer };

inline QString backendName(Backend backend) {
    switch (backend) {
    case Backend::SQLite:
        return QStringLiteral("sqlite");
    case Backend::PostgreSQL:
        return QStringLiteral("postgresql");
    case Backend::SqlServer:
        return QStringLiteral("sqlserver");
    }
    // A value outside the three listed reaches here and gives an empty name.
    return {};
}

// The Qt SQL driver that reaches the backend.
inline QString qtDriverName(Backend backend) {
    switch (backend) {
    case Backend::SQLite:
        return QStringLiteral("QSQLITE");
    case Backend::PostgreSQL:
        return QStringLiteral("QPSQL");
    case Backend::SqlServer:
        return QStringLiteral("QODBC");
    }
    return {};
}

} // namespace qz::db
