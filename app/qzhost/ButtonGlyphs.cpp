/*
 * Builds one pixmap for each button image type, taking it from a named freedesktop icon theme
 * where the theme folder holds a file for one of the type's candidate names, and otherwise drawing
 * it. Load locates the theme folder, collects the base names of its icon files, and adds the
 * folder's parent to QIcon's search paths. It then switches QIcon's theme name just for the
 * lookups and restores it afterwards. Pictures that do not match GlyphSize are scaled down or up,
 * keeping their aspect ratio.
 */
#include "ButtonGlyphs.h"

#include "DrawnGlyph.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QSet>
#include <QStandardPaths>
#include <optional>

namespace qz::qzhost {

namespace {

// The freedesktop names of each image type, the preferred first. Themes differ in which of
// them they ship, so each type names a few.
const QHash<int, QStringList>& namesByType() {
    // The function-local static is built once, on the first call. A type missing from this table
    // gets an empty name list from iconNames, and so always gets the drawn glyph.
    static const QHash<int, QStringList> names{
        {bitAppend, {"document-new", "list-add"}},
        {bitEdit, {"document-edit", "accessories-text-editor", "document-properties"}},
        {bitDelete, {"edit-delete", "list-remove"}},
        {bitSave, {"document-save"}},
        {bitCancel, {"dialog-cancel", "edit-undo", "process-stop"}},
        {bitCopy, {"edit-copy"}},
        {bitFind, {"edit-find", "system-search"}},
        {bitPrint, {"document-print"}},
        {bitClose, {"window-close", "application-exit"}},
        {bitUpdateBatch, {"document-save-all", "document-save-as"}},
        {bitCancelBatch, {"document-revert", "edit-undo"}},
        {bitGridEdit, {"x-office-spreadsheet", "edit-select-all"}},
        {bitGridBrowse, {"view-list-details", "view-list", "edit-find-replace"}},
        {bitExport, {"document-export", "document-send"}},
        {bitCut, {"edit-cut"}},
        {bitDown, {"go-down"}},
        {bitUp, {"go-up"}},
        {bitDownAll, {"go-bottom"}},
        {bitUpAll, {"go-top"}},
        {bitLeft, {"go-previous"}},
        {bitLeftAll, {"go-first"}},
        {bitRight, {"go-next"}},
        {bitRightAll, {"go-last"}},
        {bitFont, {"preferences-desktop-font", "format-text-bold"}},
        {bitFile, {"text-x-generic", "document-new"}},
        {bitOpenFile, {"document-open"}},
        {bitLock, {"changes-prevent", "system-lock-screen"}},
        {bitPreview, {"document-print-preview"}},
        {bitRefresh, {"view-refresh"}},
        {bitCalculate, {"accessories-calculator"}},
    };
    return names;
}

// The names of the icon files in a theme's folder. Asking the theme itself would not do: it
// answers a missing "go-down" with whatever "go" is, which is no glyph for the button.
QSet<QString> iconsIn(const QString& folder) {
    QSet<QString> names;
    // With no theme folder the set stays empty, so themePicture finds no names and every type
    // falls back to its drawn glyph.
    if (folder.isEmpty())
        return names;
    QStringList patterns{QStringLiteral("*.png")};
    // SVG files count only when an SVG image plugin is loaded; otherwise a name backed only by an
    // SVG file would be listed but would not load.
    if (QImageReader::supportedImageFormats().contains("svg"))
        patterns << QStringLiteral("*.svg");
    QDirIterator files(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        names.insert(QFileInfo(files.next()).completeBaseName());
    return names;
}

std::optional<QPixmap> themePicture(int imageType, const QSet<QString>& available) {
    const int size = ButtonGlyphs::GlyphSize;
    for (const QString& name : ButtonGlyphs::iconNames(imageType)) {
        if (!available.contains(name))
            continue;
        // A device pixel ratio of 1.0 asks for a pixmap of exactly the logical size. The result
        // may still differ in size, and a null result moves on to the next candidate name.
        const QPixmap picture = QIcon::fromTheme(name).pixmap(QSize(size, size), 1.0);
        if (picture.isNull())
            continue;
        if (picture.size() == QSize(size, size))
            return picture;
        // A non-square picture keeps its proportions, so one side may come out shorter than
        // GlyphSize.
        return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return std::nullopt;
}

} // namespace

QStringList ButtonGlyphs::iconNames(int imageType) {
    return namesByType().value(imageType);
}

// The platform's icon search paths, and the freedesktop ones: the offscreen and minimal
// platforms name none.
QString ButtonGlyphs::themeFolder(const QString& themeName) {
    if (themeName.isEmpty())
        return {};
    const QStringList paths =
        QIcon::themeSearchPaths() + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                              QStringLiteral("icons"),
                                                              QStandardPaths::LocateDirectory);
    for (const QString& path : paths) {
        // The first search path with a themeName subfolder holding index.theme wins. QIcon's own
        // paths are tried before the GenericDataLocation ones.
        const QDir theme(QDir(path).filePath(themeName));
        if (theme.exists(QStringLiteral("index.theme")))
            return theme.path();
    }
    return {};
}

QList<QPair<int, QPixmap>> ButtonGlyphs::load(const QString& themeName) {
    const QString folder = themeFolder(themeName);
    const QSet<QString> available = iconsIn(folder);
    // The parent of the theme folder is the directory QIcon must search to resolve themeName. It
    // is added only once, and it stays in the search paths after load returns.
    const QString searchPath = QFileInfo(folder).absolutePath();
    if (!folder.isEmpty() && !QIcon::themeSearchPaths().contains(searchPath))
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << searchPath);
    const QString previousTheme = QIcon::themeName();
    // The theme is switched only when icon files were found, and the earlier theme name is
    // restored after the loop, so callers see QIcon::themeName unchanged.
    if (!available.isEmpty())
        QIcon::setThemeName(themeName);
    QList<QPair<int, QPixmap>> glyphs;
    // The loop relies on the image types being consecutive ints from bitAppend up to just below
    // bitCustom.
    for (int imageType = bitAppend; imageType < bitCustom; ++imageType) {
        const std::optional<QPixmap> picture = themePicture(imageType, available);
        glyphs.append({imageType, picture ? *picture : drawn(imageType)});
    }
    if (!available.isEmpty())
        QIcon::setThemeName(previousTheme);
    return glyphs;
}

QPixmap ButtonGlyphs::drawn(int imageType) {
    return drawnGlyph(imageType, GlyphSize);
}

} // namespace qz::qzhost
