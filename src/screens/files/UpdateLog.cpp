/*
 * Writes the update log next to the package. The constructor creates or empties the file. note
 * stamps a line with the local time and flushes it. batch records one batch result: after a
 * failure both lines are written and then flushed, while a success line is only buffered and
 * reaches disk with the next flushed write.
 */
#include "screens/files/UpdateLog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace qz::screens::files {

UpdateLog::UpdateLog(const QString& packagePath)
    : m_path(QFileInfo(packagePath).absoluteDir().filePath(QStringLiteral("UpdateLog.txt")))
    , m_file(m_path) {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("不能写入升级日志[%1]：%2")
                                     .arg(QDir::toNativeSeparators(m_path), m_file.errorString())
                                     .toStdString());
}

void UpdateLog::note(const QString& text) {
    write(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + text,
          true);
}

void UpdateLog::batch(const db::BatchResult& result) {
    if (!result.ok()) {
        write(QStringLiteral("消息：第 %1 批执行失败").arg(result.number), false);
        write(result.error, true);
    } else if (result.rows >= 0) {
        write(QStringLiteral("(%1 行受影响)").arg(result.rows), false);
    }
}

void UpdateLog::write(const QString& text, bool through) {
    m_file.write((text + u'\n').toUtf8());
    if (through)
        m_file.flush();
}

} // namespace qz::screens::files
