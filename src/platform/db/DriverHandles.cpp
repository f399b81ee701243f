/*
 * Asks the driver's own connection whether a transaction is open, instead of relying on what the
 * Qt SQL layer tracks.
 */
#include "platform/db/DriverHandles.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace qz::db {

bool sqliteTransactionOpen(const QSqlDatabase& database) {
    return sqlite3_get_autocommit(driverHandle<sqlite3>(database, {"sqlite3*"})) == 0;
}

bool postgresTransactionOpen(const QSqlDatabase& database) {
    const PGTransactionStatusType status =
        PQtransactionStatus(driverHandle<PGconn>(database, {"PGconn*", "pg_conn*"}));
    // A failed transaction that still awaits its rollback also counts as open.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

} // namespace qz::db
