#pragma once

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QStringList>

namespace qz::qzhost {

// The image types of the framework's buttons, by number: the numbers are what the buttons ask
// the host's glyph list for.
enum TgwxButtonImageType {
    bitDefault,
    bitAppend,
    bitEdit,
    bitDelete,
    bitSave,
    bitCancel,
    bitCopy,
    bitFind,
    bitPrint,
    bitClose,
    bitUpdateBatch,
    bitCancelBatch,
    bitGridEdit,
    bitGridBrowse,
    bitExport,
    bitCut,
    bitDown,
    bitUp,
    bitDownAll,
    bitUpAll,
    bitLeft,
    bitLeftAll,
    bitRight,
    bitRightAll,
    bitFont,
    bitFile,
    bitOpenFile,
    bitLock,
    bitPreview,
    bitRefresh,
    bitCalculate,
    bitCustom,
};

// The pictures of the framework buttons. Each image type that stands for a command has one;
// bitDefault and bitCustom have none, since a button of those types keeps the glyph it was
// designed with. The pictures come from an icon theme, each image type from the first of its
// icon names that the theme has; an image type the theme lacks (or every one, without the
// theme) gets a drawn picture.
class ButtonGlyphs {
public:
    static constexpr int GlyphSize = 16;

    // The glyph list from `themeName`, one entry per image type from bitAppend to bitCalculate.
    static QList<QPair<int, QPixmap>> load(const QString& themeName);
    // The icon names that stand for `imageType`, the preferred first; none for bitDefault and
    // bitCustom.
    static QStringList iconNames(int imageType);
    // The folder of an installed icon theme, or empty.
    static QString themeFolder(const QString& themeName);
    // The picture drawn for `imageType` when no theme has one.
    static QPixmap drawn(int imageType);
};

} // namespace qz::qzhost
