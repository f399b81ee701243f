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
    return {};
}

} // namespace qz::db
