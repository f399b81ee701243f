/*
 * Appends timestamped lines to a log file. Each write creates the folder, opens the file for
 * appending, writes one UTF-8 line and closes it again.
 */
#include "HostLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qz::qzhost {

QString HostLog::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("qzhost.log"));
}

HostLog::HostLog(QString path)
    : m_path(std::move(path)) {}

void HostLog::write(const QString& text) const {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    // An unwritable path drops the line silently.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + text +
        u'\n';
    file.write(line.toUtf8());
}

} // namespace qz::qzhost
