/*
 * Reads and writes the smFileManage rows of program files. rowFor finds a row by file name, case
 * aside, taking the first by uGUID order, and may fall back to a given key. upload reads the file
 * and writes its bytes to gFile through writeBlob, together with second-precision file and upload
 * times and the user. store combines the two for packages: it looks up the name, inserts a new row
 * when none exists, and uploads, all in one transaction.
 */
#include "screens/files/ProgramFileStore.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SequentialGuid.h"

#include <QFile>
#include <QFileInfo>

namespace qz::screens::files {

using namespace Qt::StringLiterals;

ProgramFileStore::ProgramFileStore(db::Connection& connection, const QString& userId)
    : m_connection(connection)
    , m_userId(userId) {}

QString ProgramFileStore::rowFor(const QString& fileName, const QString& fallbackKey) const {
    QString key = m_connection
                      .scalar(u"SELECT uGUID FROM smFileManage WHERE UPPER(sFileName) = "
                              "UPPER(:name) ORDER BY uGUID"_s,
                              {{u"name"_s, fileName}})
                      .toString();
    // The fallback key is asked about only when the name matches no row, and only to confirm that
    // row still exists.
    if (key.isEmpty() && !fallbackKey.isEmpty())
        key = m_connection
                  .scalar(u"SELECT uGUID FROM smFileManage WHERE uGUID = :key"_s,
                          {{u"key"_s, fallbackKey}})
                  .toString();
    return key;
}

ProgramFileStore::Upload ProgramFileStore::upload(const QString& key, const QString& filePath,
                                                  const db::BlobProgress& progress) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(u"不能读取文件[%1]：%2"_s.arg(filePath, file.errorString()));
    // The fields follow the struct's order: key, file time, upload time, uploader.
    Upload upload{key, QFileInfo(file).lastModified(), QDateTime::currentDateTime(), m_userId};
    // Seconds are what the columns keep; the list shows what was stored.
    upload.fileTime = upload.fileTime.addMSecs(-upload.fileTime.time().msec());
    // E.g. 10:15:30.742 becomes 10:15:30.000, the same trimming as the file time above.
    upload.uploadTime = upload.uploadTime.addMSecs(-upload.uploadTime.time().msec());
    // Names the table, the blob column, the key column and the key, plus the columns written with
    // the bytes.
    m_connection.writeBlob({u"smFileManage"_s,
                            u"gFile"_s,
                            u"uGUID"_s,
                            key,
                            {{u"tUploadTime"_s, upload.uploadTime},
                             {u"sUploadMan"_s, upload.uploadMan},
                             {u"tFileTime"_s, upload.fileTime}}},
                           file, file.size(), progress);
    return upload;
}

ProgramFileStore::Upload ProgramFileStore::store(const QString& filePath,
                                                 const db::BlobProgress& progress) {
    const QString name = QFileInfo(filePath).fileName();
    // The name lookup runs without a fallback key, so a file whose name is not stored always gets
    // a new row.
    QString key = rowFor(name);
    // The new row and its bytes commit together; an exception from upload leaves the commit
    // unreached.
    db::Transaction transaction(m_connection);
    if (key.isEmpty()) {
        key = db::newSequentialGuid();
        m_connection.execute(u"INSERT INTO smFileManage (uGUID, sFileName, sFileDescription) "
                             "VALUES (:key, :name, :name)"_s,
                             {{u"key"_s, key}, {u"name"_s, name}});
    }
    const Upload stored = upload(key, filePath, progress);
    transaction.commit();
    return stored;
}

} // namespace qz::screens::files
