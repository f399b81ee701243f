#pragma once

#include <QString>

namespace qz::qzhost {

// The host's log file: one line per event worth keeping after the status bar has moved on,
// with the time in front. A file that cannot be written loses the line; the host goes on.
class HostLog {
public:
    // "qzhost.log" in the program's data folder.
    static QString defaultPath();

    explicit HostLog(QString path = defaultPath());

    QString path() const { return m_path; }
    void write(const QString& text) const;

private:
    QString m_path;
};

} // namespace qz::qzhost
