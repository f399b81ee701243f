#pragma once

class QSqlDatabase;

namespace qz::db {

// Registers on an open SQLite connection the server functions that statements expect:
// getdate() (local time as canonical text), newid(), newcombguid() and adddays(t, n).
void registerSqliteFunctions(const QSqlDatabase& database);

} // namespace qz::db
