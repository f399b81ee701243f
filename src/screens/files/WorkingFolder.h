#pragma once

#include <QString>

namespace qz::screens::files {

// The folder an update package is unpacked into: the system's temporary folder, the package's
// file name and "~". It is made empty on creation (what an earlier run left is removed) and
// removed again when this object goes, however the run ended.
class WorkingFolder {
public:
    // Throws std::runtime_error with a message for the user when the folder cannot be made.
    explicit WorkingFolder(const QString& packagePath);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace qz::screens::files
