#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QIODevice;
class QSqlDatabase;

namespace qz::db {

// A column of one row, to receive a large value in pieces. The names come from the program;
// they are checked as plain identifiers before they reach SQL text.
struct BlobTarget {
    QString table;
    QString column;
    QString keyColumn;
    QVariant key;
    // Other columns of the row to set in the same statement, by name. Set afterwards, they would
    // make SQLite read and write the whole row, large value and all, once more.
    QVariantMap alsoSet = {};
};

// Hears (bytes written, bytes in all); returning false stops the write.
using BlobProgress = std::function<bool(qint64 done, qint64 total)>;

// Thrown when a BlobProgress answered false; the value was left as it was.
class BlobWriteCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "blob write cancelled"; }
};

// The pieces a large value travels in.
inline constexpr qint64 BlobPieceSize = 1024 * 1024;

// Backend-specific halves of Connection::writeBlob, run inside its transaction.

// SQLite: overwrites, piece by piece, the value that an UPDATE set to zeroblob(size) in row
// `rowId` of the target table.
void writeSqliteBlob(const QSqlDatabase& database, const BlobTarget& target, qint64 rowId,
                     QIODevice& source, qint64 size, const BlobProgress& progress);

// PostgreSQL: sends the value with a binary COPY into the session's temporary table
// `qz_blob_upload` (one bytea column "value"), from which the caller updates the row.
void copyPostgresBlob(const QSqlDatabase& database, QIODevice& source, qint64 size,
                      const BlobProgress& progress);

// Reads exactly `size` bytes of `source` in pieces, passing each to `write` and reporting
// progress; a short source is an error.
void streamPieces(QIODevice& source, qint64 size, const BlobProgress& progress,
                  const std::function<void(const char*, qint64 length, qint64 offset)>& write);

} // namespace qz::db
