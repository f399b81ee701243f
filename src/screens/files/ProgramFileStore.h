#pragma once

#include "platform/db/BlobStreaming.h"

#include <QDateTime>
#include <QString>

namespace qz::db {
class Connection;
}

namespace qz::screens::files {

// The program files kept in smFileManage: a row per file name, the file's bytes in gFile, with
// the file's own time, when it was uploaded and by whom.
class ProgramFileStore {
public:
    ProgramFileStore(db::Connection& connection, const QString& userId);

    struct Upload {
        QString key;
        QDateTime fileTime;
        QDateTime uploadTime;
        QString uploadMan;
    };

    // The key of the row that holds `fileName` (case aside) or, when there is none, of the row
    // with `fallbackKey`; empty when neither exists.
    QString rowFor(const QString& fileName, const QString& fallbackKey = {}) const;

    // Stores the bytes of the file at `filePath` in row `key`, with the file's modification time,
    // the time now and the user. The file is read in pieces; all or nothing (db::DbError,
    // db::BlobWriteCancelled when `progress` answered false).
    Upload upload(const QString& key, const QString& filePath,
                  const db::BlobProgress& progress = {});

    // An update package's way: into the row of the same file name, a new row when there is none.
    Upload store(const QString& filePath, const db::BlobProgress& progress = {});

private:
    db::Connection& m_connection;
    QString m_userId;
};

} // namespace qz::screens::files
