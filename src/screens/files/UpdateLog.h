#pragma once

#include "platform/db/ScriptRunner.h"

#include <QFile>
#include <QString>

namespace qz::screens::files {

// "UpdateLog.txt" in the folder of an update package: made anew for each run. It holds what a
// batch tool prints for each script, a line for each step and the summary; every step line is
// written through at once (with the batch lines before it), so that what ran is on disk even
// when the program ends midway.
class UpdateLog {
public:
    // Throws std::runtime_error with a message for the user when the file cannot be written.
    explicit UpdateLog(const QString& packagePath);

    const QString& path() const { return m_path; }

    // A line of its own, after the time.
    void note(const QString& text);
    // What a batch tool prints after a batch: the rows changed, or the server's message.
    void batch(const db::BatchResult& result);

private:
    void write(const QString& text, bool through);

    QString m_path;
    QFile m_file;
};

} // namespace qz::screens::files
