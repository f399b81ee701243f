#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

namespace qz::archive {

// An archive that cannot be read, or whose contents are refused. The message is for the user.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const QString& message, bool cancelled = false)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_cancelled(cancelled) {}
    const QString& message() const { return m_message; }
    // The extraction was stopped by its caller, not by a fault.
    bool cancelled() const { return m_cancelled; }

private:
    QString m_message;
    bool m_cancelled;
};

struct ExtractedFile {
    QString name; // without any folder
    QString path; // where it was written
    qint64 size = 0;
    QDateTime modified; // as the archive recorded it; the written file carries it too
};

// Hears how many bytes of the archive were read of how many; returning false stops the work.
using ExtractionProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes every file of the archive at `archivePath` (RAR 4 and 5, ZIP, 7z, tar) into `folder`
// under its own name, without the folders it sits in, in the archive's order. Folders of the
// archive are not created. Throws ArchiveError for an archive that cannot be read, and refuses
// the archive when an entry names a place outside `folder` ("..", an absolute or drive path),
// is a link, is encrypted, or has the same name (case aside) as an earlier file: what was written
// until then stays in `folder`, which the caller is expected to remove.
QList<ExtractedFile> extractFlat(const QString& archivePath, const QString& folder,
                                 const ExtractionProgress& progress = {});

} // namespace qz::archive
