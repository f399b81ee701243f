/*
 * Writes the shown rows to a file in a way that lets a failed or cancelled export leave any
 * existing file in place. HTML, XML and text go through QSaveFile. Excel is written by its library
 * to a temporary sibling file, which is then renamed over the target. Both paths return false when
 * the progress callback cancels and throw std::runtime_error when writing fails.
 */
#include "controls/gridexport/GridExportFile.h"

#include "controls/gridexport/MarkupGridWriter.h"
#include "controls/gridexport/TextGridWriter.h"
#include "controls/gridexport/XlsxGridWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <filesystem>
#include <stdexcept>

namespace qz::controls {

namespace {

std::runtime_error writeError(const QString& path, const QString& reason) {
    return std::runtime_error(
        QStringLiteral("不能写入文件 %1：%2").arg(path, reason).toStdString());
}

// A file name beside `path` that nothing else uses, removed again unless it took the place of
// `path`.
class TemporarySibling {
public:
    explicit TemporarySibling(const QString& path) {
        const QFileInfo target(path);
        // Names look like ".report.xlsx.00c0ffee.tmp": hidden, placed beside the target so the
        // rename stays in one directory, and drawn again while such a file exists.
        do
            m_path = target.dir().filePath(
                QStringLiteral(".%1.%2.tmp")
                    .arg(target.fileName())
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
        while (QFileInfo::exists(m_path));
    }
    ~TemporarySibling() {
        // Runs on every way out, cancel and throw included, so a workbook that never took the
        // target's place is deleted.
        if (!m_placed)
            QFile::remove(m_path);
    }
    TemporarySibling(const TemporarySibling&) = delete;
    TemporarySibling& operator=(const TemporarySibling&) = delete;

    const QString& path() const { return m_path; }
    // Puts the file in the place of `path` in one step, replacing what was there.
    void replace(const QString& path) {
        std::error_code error;
        // The error_code form of rename reports failure without throwing filesystem_error, so the
        // failure becomes the usual write error.
        std::filesystem::rename(QFile::encodeName(m_path).toStdString(),
                                QFile::encodeName(path).toStdString(), error);
        if (error)
            throw writeError(path, QString::fromStdString(error.message()));
        m_placed = true;
    }

private:
    QString m_path;
    bool m_placed = false;
};

std::unique_ptr<IGridRowWriter> markupWriter(GridExportFormat format, QIODevice& device,
                                             const QString& title) {
    switch (format) {
    case GridExportFormat::Html:
        return std::make_unique<HtmlGridWriter>(device, title);
    case GridExportFormat::Xml:
        return std::make_unique<XmlGridWriter>(device);
    default:
        // Any other format writes plain text.
        return std::make_unique<TextGridWriter>(device);
    }
}

// QSaveFile writes beside the file and renames on commit; uncommitted, it removes what it wrote.
bool writeThroughSaveFile(const GridShownRows& rows, GridExportFormat format, const QString& path,
                          const QString& title, const GridShownRows::Progress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw writeError(path, file.errorString());
    const std::unique_ptr<IGridRowWriter> writer = markupWriter(format, file, title);
    // When cancelled, the file is left uncommitted and nothing replaces the target.
    if (!rows.writeTo(*writer, progress))
        return false;
    if (!file.commit())
        throw writeError(path, file.errorString());
    return true;
}

// The workbook library writes a whole file by name: into a temporary sibling, then renamed.
bool writeWorkbook(const GridShownRows& rows, const QString& path, const QString& title,
                   const GridShownRows::Progress& progress) {
    TemporarySibling temporary(path);
    {
        // The inner scope ends the writer's life before the existence check and the rename.
        XlsxGridWriter writer(temporary.path(), title);
        if (!rows.writeTo(writer, progress))
            return false;
    }
    // A writer that produced no file is treated as a write error, not as success.
    if (!QFileInfo::exists(temporary.path()))
        throw writeError(path, QStringLiteral("no workbook written"));
    temporary.replace(path);
    return true;
}

} // namespace

bool writeGridExport(const GridShownRows& rows, GridExportFormat format, const QString& path,
                     const QString& title, const GridShownRows::Progress& progress) {
    // Excel takes the workbook path; every other format goes through QSaveFile.
    if (format == GridExportFormat::Excel)
        return writeWorkbook(rows, path, title, progress);
    return writeThroughSaveFile(rows, format, path, title, progress);
}

} // namespace qz::controls
