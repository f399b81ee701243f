#pragma once

#include "hostapi/ButtonImageType.h"

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QStringList>

namespace qz::qzhost {

using host::TgwxButtonImageType;
using enum host::TgwxButtonImageType;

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
