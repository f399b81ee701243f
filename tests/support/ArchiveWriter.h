#pragma once

#include "RarWriter.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <memory>

// Writes the update packages of the tests: ZIP and 7z through libarchive, RAR 4 and 5 through
// the test's own RAR writer (no tool here writes RAR).

namespace qz::test {

enum class PackageFormat { Zip, SevenZip, Rar4, Rar5 };

struct PackageEntry {
    QString name;
    QByteArray data;
    // A symbolic link to `data` instead of a file.
    bool symlink = false;
    // ZIP only: the name written in GBK without the UTF-8 mark, as Chinese Windows tools do.
    bool gbkName = false;
};

// Writes `entries` into an archive at `path`; false when libarchive refused.
inline bool writePackage(const QString& path, PackageFormat format,
                         const QList<PackageEntry>& entries) {
    if (format == PackageFormat::Rar4 || format == PackageFormat::Rar5) {
        QList<RarEntry> rarEntries;
        for (const PackageEntry& entry : entries)
            rarEntries.append({entry.name, entry.data});
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
               file.write(
                   rarArchive(format == PackageFormat::Rar4 ? RarVersion::Rar4 : RarVersion::Rar5,
                              rarEntries)) >= 0;
    }
    const auto freeWriter = [](struct archive* writer) { archive_write_free(writer); };
    std::unique_ptr<struct archive, decltype(freeWriter)> writer(archive_write_new(), freeWriter);
    if (format == PackageFormat::Zip) {
        archive_write_set_format_zip(writer.get());
        if (std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.gbkName; }))
            archive_write_set_format_option(writer.get(), "zip", "hdrcharset", "CP936");
    } else
        archive_write_set_format_7zip(writer.get());
    if (archive_write_open_filename(writer.get(), QFile::encodeName(path).constData()) !=
        ARCHIVE_OK)
        return false;
    for (const PackageEntry& item : entries) {
        const auto freeEntry = [](struct archive_entry* entry) { archive_entry_free(entry); };
        std::unique_ptr<struct archive_entry, decltype(freeEntry)> entry(archive_entry_new(),
                                                                         freeEntry);
        archive_entry_set_pathname_utf8(entry.get(), item.name.toUtf8().constData());
        archive_entry_set_mtime(entry.get(), 1704110400, 0);
        archive_entry_set_perm(entry.get(), 0644);
        if (item.symlink) {
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), item.data.constData());
            archive_entry_set_size(entry.get(), 0);
        } else {
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_size(entry.get(), item.data.size());
        }
        if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK)
            return false;
        if (!item.symlink && !item.data.isEmpty() &&
            archive_write_data(writer.get(), item.data.constData(), size_t(item.data.size())) < 0)
            return false;
    }
    return archive_write_close(writer.get()) == ARCHIVE_OK;
}

} // namespace qz::test
