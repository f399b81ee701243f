/*
 * Extracts an upgrade archive flat into one folder with libarchive. extractFlat switches the
 * thread to a UTF-8 locale for the whole read. Extraction opens a reader for RAR, ZIP, 7z and tar
 * with any compression filter, and run walks the headers, checking each entry, skipping folders
 * and writing each file under its bare name. Progress counts archive bytes consumed against the
 * archive file's size, and the callback can cancel. Every refusal throws ArchiveError carrying a
 * user message.
 */
#include "platform/archive/FlatExtraction.h"

#include "platform/codec/GbkCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <locale.h>
#include <memory>

namespace qz::archive {

namespace {

// libarchive converts the UTF-16 names of RAR 4 archives through the thread's locale; in the
// C locale it cannot, and the names come out empty. UTF-8 is used while an archive is read.
class Utf8NamesLocale {
public:
    // When C.UTF-8 is not installed, newlocale fails and the thread keeps its locale. RAR 4 names
    // may then come out empty and be refused by checkEntry.
    Utf8NamesLocale()
        : m_utf8(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr))) {
        if (m_utf8)
            m_previous = uselocale(m_utf8);
    }
    // The previous locale is reinstated before the UTF-8 one is freed, since freeing the locale
    // still in use by the thread is undefined.
    ~Utf8NamesLocale() {
        if (!m_utf8)
            return;
        uselocale(m_previous);
        freelocale(m_utf8);
    }
    Utf8NamesLocale(const Utf8NamesLocale&) = delete;
    Utf8NamesLocale& operator=(const Utf8NamesLocale&) = delete;

private:
    locale_t m_utf8;
    locale_t m_previous = locale_t(nullptr);
};

// The deleter frees the reader on every exit from Extraction, including the exceptions thrown by
// refuse.
struct ReaderDeleter {
    void operator()(struct archive* reader) const { archive_read_free(reader); }
};
using Reader = std::unique_ptr<struct archive, ReaderDeleter>;

QString errorOf(struct archive* reader) {
    const char* text = archive_error_string(reader);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("未知错误");
}

// Names come as UTF-8 (the reading locale); bytes that are not are taken as GBK.
QString entryName(struct archive_entry* entry) {
    // A null pathname yields an empty name, which checkEntry refuses.
    const char* raw = archive_entry_pathname(entry);
    if (!raw)
        return {};
    const QByteArray bytes(raw);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    // If any byte is not valid UTF-8, the whole name is decoded as GBK, not just the bad part.
    return utf8.hasError() ? codec::fromGbkLossy(bytes) : decoded;
}

// Backslashes are normalised before the checks. "a\\..\\b" becomes "a/../b" and is refused for its
// ".." part, while "..a" is allowed. A leading slash, or any name whose second character is ':',
// is refused as absolute.
bool leavesFolder(const QString& name) {
    QString path = name;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/') || (path.size() >= 2 && path[1] == u':'))
        return true;
    const QStringList parts = path.split(u'/');
    return parts.contains(QStringLiteral(".."));
}

// Only the last component is kept: "dir\\sub\\f.txt" gives "f.txt".
QString fileNameOf(const QString& name) {
    QString path = name;
    path.replace(u'\\', u'/');
    return path.section(u'/', -1);
}

[[noreturn]] void refuse(const QString& message) {
    throw ArchiveError(message);
}

void checkEntry(struct archive_entry* entry, const QString& name) {
    if (name.isEmpty())
        refuse(QStringLiteral("升级包中有一个不能识别名称的文件。"));
    if (leavesFolder(name))
        refuse(QStringLiteral("升级包中的[%1]指向解压目录之外，不能使用这个升级包。").arg(name));
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
        (archive_entry_filetype(entry) != AE_IFREG && archive_entry_filetype(entry) != AE_IFDIR))
        refuse(QStringLiteral("升级包中的[%1]是链接或特殊文件，不能使用这个升级包。").arg(name));
    if (archive_entry_is_encrypted(entry))
        refuse(QStringLiteral("升级包中的[%1]已加密，不能解开。").arg(name));
}

// The archive file is read in 64 KiB blocks. The CP936 name option applies only to the ZIP format.
Reader openArchive(const QString& archivePath) {
    Reader reader(archive_read_new());
    if (!reader)
        refuse(QStringLiteral("内存不足，不能解开升级包。"));
    archive_read_support_format_rar(reader.get());
    archive_read_support_format_rar5(reader.get());
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_7zip(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_filter_all(reader.get());
    // ZIP files made on Chinese Windows carry their names in the ANSI code page, unmarked; names
    // marked as UTF-8 stay UTF-8.
    archive_read_set_format_option(reader.get(), "zip", "hdrcharset", "CP936");
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(),
                                   64 * 1024) != ARCHIVE_OK)
        refuse(QStringLiteral("不能打开升级包[%1]：%2").arg(archivePath, errorOf(reader.get())));
    return reader;
}

class Extraction {
public:
    Extraction(const QString& archivePath, const QString& folder,
               const ExtractionProgress& progress)
        : m_archivePath(archivePath)
        , m_folder(folder)
        , m_progress(progress)
        , m_total(QFileInfo(archivePath).size())
        , m_reader(openArchive(archivePath)) {}

    // Statuses below ARCHIVE_WARN (failed or fatal) refuse the archive; warnings are let through.
    // Folder entries are checked like files but not written. The closing report(m_total) tells the
    // callback the work reached its end.
    QList<ExtractedFile> run() {
        QList<ExtractedFile> files;
        struct archive_entry* entry = nullptr;
        for (;;) {
            const int status = archive_read_next_header(m_reader.get(), &entry);
            if (status == ARCHIVE_EOF)
                break;
            if (status < ARCHIVE_WARN)
                fail();
            const QString name = entryName(entry);
            checkEntry(entry, name);
            if (archive_entry_filetype(entry) == AE_IFDIR)
                continue;
            files.append(write(entry, fileNameOf(name)));
        }
        report(m_total);
        return files;
    }

private:
    [[noreturn]] void fail() {
        refuse(
            QStringLiteral("不能解开升级包[%1]：%2").arg(m_archivePath, errorOf(m_reader.get())));
    }

    // Without a callback nothing is reported. done is clamped so the callback never sees more than
    // total. A false return throws an ArchiveError marked cancelled.
    void report(qint64 done) {
        if (m_progress && !m_progress(std::min(done, m_total), m_total))
            throw ArchiveError(QStringLiteral("已取消解压。"), true);
    }

    // Names are compared lowercased after their folders are dropped, so "x/A.txt" and "y/a.TXT"
    // clash. NewOnly makes the open fail if the file already exists.
    ExtractedFile write(struct archive_entry* entry, const QString& fileName) {
        if (m_written.contains(fileName.toLower()))
            refuse(QStringLiteral("升级包中有不止一个名为[%1]的文件。").arg(fileName));
        m_written.insert(fileName.toLower());
        ExtractedFile file;
        file.name = fileName;
        file.path = QDir(m_folder).filePath(fileName);
        QFile out(file.path);
        // The folder is made empty for each package and names are unique: a file that is there
        // already was planted, and is not written through.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            refuse(QStringLiteral("不能写入文件[%1]：%2").arg(file.path, out.errorString()));
        const auto unwritten = [&out, &file] {
            refuse(QStringLiteral("不能写入文件[%1]：%2").arg(file.path, out.errorString()));
        };
        QByteArray block(256 * 1024, Qt::Uninitialized);
        for (;;) {
            // Reading stops when archive_read_data returns 0, and a negative return refuses the
            // archive. After each block, progress reports the raw bytes the reader has taken from
            // the archive file (filter -1).
            const la_ssize_t read = archive_read_data(m_reader.get(), block.data(), block.size());
            if (read < 0)
                fail();
            if (read == 0)
                break;
            if (out.write(block.constData(), read) != read)
                unwritten();
            file.size += read;
            report(archive_filter_bytes(m_reader.get(), -1));
        }
        // A full disk shows only when the last piece leaves the buffer.
        if (!out.flush())
            unwritten();
        // A declared size that differs from the bytes actually written marks the entry as
        // incomplete. Entries without a declared size are not checked.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) != file.size)
            refuse(QStringLiteral("升级包中的[%1]不完整，不能使用这个升级包。").arg(fileName));
        // Without a recorded time, the file is given the current time, and its timestamp on disk
        // is left as the write set it.
        file.modified = archive_entry_mtime_is_set(entry)
                            ? QDateTime::fromSecsSinceEpoch(archive_entry_mtime(entry))
                            : QDateTime::currentDateTime();
        if (archive_entry_mtime_is_set(entry))
            out.setFileTime(file.modified, QFileDevice::FileModificationTime);
        // close() can still fail while writing out, so the error state is checked after it.
        out.close();
        if (out.error() != QFileDevice::NoError)
            unwritten();
        return file;
    }

    const QString m_archivePath;
    const QString m_folder;
    // The reference is to the caller's callback, which must outlive the Extraction; in extractFlat
    // it is the caller's argument, which does.
    const ExtractionProgress& m_progress;
    const qint64 m_total;
    Reader m_reader;
    QSet<QString> m_written;
};

} // namespace

QList<ExtractedFile> extractFlat(const QString& archivePath, const QString& folder,
                                 const ExtractionProgress& progress) {
    // The locale object outlives the Extraction, so every name is decoded under UTF-8 until run
    // returns or throws.
    const Utf8NamesLocale names;
    return Extraction(archivePath, folder, progress).run();
}

} // namespace qz::archive
