/*
 * Writes a large value into a database column in pieces of BlobPieceSize bytes without holding it
 * whole in memory. streamPieces reads the source, reports progress and hands each piece to a
 * backend writer: for SQLite an incremental blob handle that overwrites a row the caller has
 * already sized, for PostgreSQL a binary COPY into the session's upload table. Failures from
 * either library become DbError, and a progress callback that answers false becomes
 * BlobWriteCancelled, thrown through the writers.
 */
#include "platform/db/BlobStreaming.h"

#include "platform/db/DbError.h"
#include "platform/db/DriverHandles.h"

#include <QIODevice>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QtEndian>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace qz::db {

namespace {

// Closes an open SQLite blob handle.
struct SqliteBlob {
    sqlite3_blob* handle = nullptr;
    // Closing in the destructor releases the handle on every exit, including when a write throws.
    ~SqliteBlob() {
        if (handle)
            sqlite3_blob_close(handle);
    }
};

QString postgresError(PGconn* connection) {
    return QString::fromUtf8(PQerrorMessage(connection)).trimmed();
}

// Sends bytes into a COPY in progress.
void putCopyData(PGconn* connection, const char* data, qint64 length) {
    // PQputCopyData returns 1 when the data is queued; any other result is reported with the
    // connection's error message.
    if (PQputCopyData(connection, data, int(length)) != 1)
        throw DbError(postgresError(connection), QStringLiteral("COPY qz_blob_upload"));
}

// Gives the value's bytes most significant first, as the COPY format wants: bigEndian<qint16>(1)
// is 00 01.
template <typename Integer> QByteArray bigEndian(Integer value) {
    QByteArray bytes(sizeof(Integer), Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Ends a COPY and collects its result; `abort` names why it is abandoned.
void finishCopy(PGconn* connection, const char* abort) {
    // A non-null abort makes the server fail the COPY with that message.
    PQputCopyEnd(connection, abort);
    bool failed = false;
    QString message;
    // Results are read until none remain, as libpq requires before the connection can run another
    // command; the message of the last failing result is kept.
    while (PGresult* result = PQgetResult(connection)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            failed = true;
            message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        }
        PQclear(result);
    }
    // When abandoning, the expected failure is not thrown, since this call then runs from a scope
    // guard, possibly while another exception unwinds.
    if (failed && !abort)
        throw DbError(message, QStringLiteral("COPY qz_blob_upload"));
}

} // namespace

void streamPieces(QIODevice& source, qint64 size, const BlobProgress& progress,
                  const std::function<void(const char*, qint64, qint64)>& write) {
    // The buffer is no larger than the value: a 10-byte value uses 10 bytes, a 2.5 MB value one 1
    // MB buffer reused three times at offsets 0, 1048576 and 2097152.
    QByteArray piece(int(std::min(size, BlobPieceSize)), Qt::Uninitialized);
    qint64 offset = 0;
    while (offset < size) {
        const qint64 wanted = std::min<qint64>(piece.size(), size - offset);
        // A read of 0 means the source ended before size bytes and a negative read is a device
        // error; both stop the write.
        const qint64 read = source.read(piece.data(), wanted);
        if (read <= 0)
            throw DbError(
                QStringLiteral("Cannot read the value to store: %1")
                    .arg(read < 0 ? source.errorString() : QStringLiteral("it ended early")));
        write(piece.constData(), read, offset);
        offset += read;
        if (progress && !progress(offset, size))
            throw BlobWriteCancelled();
    }
    // An empty value has no pieces, so progress is asked once with (0, 0) and can still cancel.
    if (progress && size == 0 && !progress(0, 0))
        throw BlobWriteCancelled();
}

void writeSqliteBlob(const QSqlDatabase& database, const BlobTarget& target, qint64 rowId,
                     QIODevice& source, qint64 size, const BlobProgress& progress) {
    auto* sqlite = driverHandle<sqlite3>(database, {"sqlite3*"});
    SqliteBlob blob;
    const QByteArray table = target.table.toUtf8();
    const QByteArray column = target.column.toUtf8();
    // The flag 1 opens the blob for writing; a blob handle cannot change the value's length, so
    // the row must already hold zeroblob(size).
    if (sqlite3_blob_open(sqlite, "main", table.constData(), column.constData(), rowId, 1,
                          &blob.handle) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(sqlite)));
    streamPieces(source, size, progress, [&](const char* data, qint64 length, qint64 offset) {
        // Each piece goes to its own offset, so the pieces land in the order the source gives
        // them.
        if (sqlite3_blob_write(blob.handle, data, int(length), int(offset)) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(sqlite)));
    });
}

void copyPostgresBlob(const QSqlDatabase& database, QIODevice& source, qint64 size,
                      const BlobProgress& progress) {
    // A bytea value holds at most 1 GB.
    if (size >= (qint64(1) << 30))
        throw DbError(QStringLiteral("A value of %1 bytes is too large for PostgreSQL").arg(size));
    auto* connection = driverHandle<PGconn>(database, {"PGconn*", "pg_conn*"});
    PGresult* started = PQexec(connection, "COPY qz_blob_upload FROM STDIN (FORMAT binary)");
    // The server must answer with COPY IN before any data is sent; any other status, errors
    // included, stops here.
    const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
    PQclear(started);
    if (!copying)
        throw DbError(postgresError(connection), QStringLiteral("COPY qz_blob_upload"));
    // The binary COPY format: signature, flags, header extension length; then one row of one
    // field (count, length, bytes); then the end mark -1.
    QByteArray header("PGCOPY\n\377\r\n\0", 11);
    // The field length is a signed 32-bit count, which the 1 GB check above keeps from
    // overflowing.
    header += bigEndian<qint32>(0) + bigEndian<qint32>(0) + bigEndian<qint16>(1) +
              bigEndian<qint32>(qint32(size));
    // A COPY left half-way is abandoned, so that the session can run statements again.
    bool sent = false;
    // If streaming or sending throws before the trailer is through, the guard abandons the COPY;
    // once sent is set, finishCopy below ends it instead.
    const auto abandon = qScopeGuard([&] {
        if (!sent)
            finishCopy(connection, "abandoned");
    });
    putCopyData(connection, header.constData(), header.size());
    streamPieces(source, size, progress, [connection](const char* data, qint64 length, qint64) {
        putCopyData(connection, data, length);
    });
    const QByteArray trailer = bigEndian<qint16>(-1);
    putCopyData(connection, trailer.constData(), trailer.size());
    sent = true;
    // A failed COPY is thrown here as DbError with the server's message.
    finishCopy(connection, nullptr);
}

} // namespace qz::db
