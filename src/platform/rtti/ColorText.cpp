/*
 * Converts between the configuration files' colour identifiers or 32-bit numbers and QColor. Three
 * tables drive it: standard colours with fixed $00BBGGRR values, identifiers accepted only on
 * input, and system colours whose number is $FF000000 plus an index and whose colour is read from
 * the application palette at each call. Reading goes from text to number (valueOfIdentifier, else
 * int32FromText) and then from number to QColor (colorFromValue). Writing compares the QColor with
 * the standard table first and then with the current palette.
 */
#include "platform/rtti/ColorText.h"

#include "platform/rtti/IntegerText.h"
#include "platform/rtti/PropertyError.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace qz::rtti {

namespace {

struct StandardColor {
    const char* name;
    qint32 value; // $00BBGGRR
};

// Read back in this order; clLtGray and clDkGray are accepted as input only.
constexpr std::array standardColors{
    StandardColor{"clBlack", 0x000000},      StandardColor{"clMaroon", 0x000080},
    StandardColor{"clGreen", 0x008000},      StandardColor{"clOlive", 0x008080},
    StandardColor{"clNavy", 0x800000},       StandardColor{"clPurple", 0x800080},
    StandardColor{"clTeal", 0x808000},       StandardColor{"clGray", 0x808080},
    StandardColor{"clSilver", 0xC0C0C0},     StandardColor{"clRed", 0x0000FF},
    StandardColor{"clLime", 0x00FF00},       StandardColor{"clYellow", 0x00FFFF},
    StandardColor{"clBlue", 0xFF0000},       StandardColor{"clFuchsia", 0xFF00FF},
    StandardColor{"clAqua", 0xFFFF00},       StandardColor{"clWhite", 0xFFFFFF},
    StandardColor{"clMoneyGreen", 0xC0DCC0}, StandardColor{"clSkyBlue", 0xF0CAA6},
    StandardColor{"clCream", 0xF0FBFF},      StandardColor{"clMedGray", 0xA4A0A0},
};
// The two grays share their values with clSilver and clGray, so they read back under those names;
// clNone and clDefault are here because they are not $00BBGGRR values.
constexpr std::array inputOnlyColors{
    StandardColor{"clLtGray", 0xC0C0C0},
    StandardColor{"clDkGray", 0x808080},
    StandardColor{"clNone", clNoneValue},
    StandardColor{"clDefault", clDefaultValue},
};

struct SystemColor {
    const char* name;
    int index; // the number is $FF000000 + index
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Several system entries share a group and role (clHighlight, clActiveCaption,
// clGradientActiveCaption and clMenuHighlight all read Active Highlight), so colorToText gives the
// one listed first.
constexpr auto Active = QPalette::Active;
constexpr auto Inactive = QPalette::Inactive;
constexpr auto Disabled = QPalette::Disabled;

// The commonly written ones first, since colorToText() takes the first that matches.
constexpr std::array systemColors{
    SystemColor{"clBtnFace", 15, Active, QPalette::Button},
    SystemColor{"clBtnText", 18, Active, QPalette::ButtonText},
    SystemColor{"clBtnShadow", 16, Active, QPalette::Dark},
    SystemColor{"clBtnHighlight", 20, Active, QPalette::Light},
    SystemColor{"clWindow", 5, Active, QPalette::Base},
    SystemColor{"clWindowText", 8, Active, QPalette::Text},
    SystemColor{"clHighlight", 13, Active, QPalette::Highlight},
    SystemColor{"clHighlightText", 14, Active, QPalette::HighlightedText},
    SystemColor{"clGrayText", 17, Disabled, QPalette::Text},
    SystemColor{"clInfoBk", 24, Active, QPalette::ToolTipBase},
    SystemColor{"clInfoText", 23, Active, QPalette::ToolTipText},
    SystemColor{"clMenu", 4, Active, QPalette::Window},
    SystemColor{"clMenuText", 7, Active, QPalette::WindowText},
    SystemColor{"clActiveCaption", 2, Active, QPalette::Highlight},
    SystemColor{"clInactiveCaption", 3, Inactive, QPalette::Mid},
    SystemColor{"clCaptionText", 9, Active, QPalette::HighlightedText},
    SystemColor{"clInactiveCaptionText", 19, Inactive, QPalette::WindowText},
    SystemColor{"clScrollBar", 0, Active, QPalette::Mid},
    SystemColor{"clBackground", 1, Active, QPalette::Window},
    SystemColor{"clWindowFrame", 6, Active, QPalette::Shadow},
    SystemColor{"clActiveBorder", 10, Active, QPalette::Window},
    SystemColor{"clInactiveBorder", 11, Inactive, QPalette::Window},
    SystemColor{"clAppWorkSpace", 12, Active, QPalette::Dark},
    SystemColor{"cl3DDkShadow", 21, Active, QPalette::Shadow},
    SystemColor{"cl3DLight", 22, Active, QPalette::Midlight},
    SystemColor{"clHotLight", 26, Active, QPalette::Link},
    SystemColor{"clGradientActiveCaption", 27, Active, QPalette::Highlight},
    SystemColor{"clGradientInactiveCaption", 28, Inactive, QPalette::Mid},
    SystemColor{"clMenuHighlight", 29, Active, QPalette::Highlight},
    SystemColor{"clMenuBar", 30, Active, QPalette::Window},
};

constexpr quint32 systemColorBase = 0xFF000000u;

QColor paletteColor(const SystemColor& color) {
    // This reads the current application palette, so the same system colour can give a different
    // QColor after the palette changes.
    return QGuiApplication::palette().color(color.group, color.role);
}

QColor colorFromBgr(qint32 value) {
    // Example: $00563412 gives red 0x12, green 0x34 and blue 0x56; the high byte is ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

qint32 bgrOf(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

template <class Table> std::optional<qint32> valueOfName(const Table& table, const QString& text) {
    for (const auto& entry : table) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    return std::nullopt;
}

std::optional<qint32> valueOfIdentifier(const QString& text) {
    // Standard names are tried first, then input-only names, then system names. A system name
    // yields its number, for example clBtnFace gives $FF00000F, which colorFromValue then resolves
    // through the palette.
    if (auto value = valueOfName(standardColors, text))
        return value;
    if (auto value = valueOfName(inputOnlyColors, text))
        return value;
    for (const auto& color : systemColors) {
        if (text.compare(QLatin1String(color.name), Qt::CaseInsensitive) == 0)
            return qint32(systemColorBase + color.index);
    }
    return std::nullopt;
}

const SystemColor* systemColorOfIndex(int index) {
    for (const auto& color : systemColors) {
        if (color.index == index)
            return &color;
    }
    return nullptr;
}

bool isSystemColorValue(qint32 value) {
    // clNoneValue and clDefaultValue have high bytes $1F and $20, so neither counts as a system
    // value.
    return (quint32(value) & 0xFF000000u) == systemColorBase;
}

} // namespace

QColor colorFromValue(qint32 value) {
    // The two special numbers are checked before the system test; any other number whose high byte
    // is not $FF is a plain colour.
    if (value == clNoneValue)
        return QColor(Qt::transparent);
    if (value == clDefaultValue)
        return QColor();
    if (!isSystemColorValue(value))
        return colorFromBgr(value);
    const SystemColor* system = systemColorOfIndex(value & 0xFF);
    // The index is the low byte and the two middle bytes must be zero. $FF00010F is rejected even
    // though its low byte names clBtnFace, and $FF000019 is rejected because no entry has index
    // 25.
    if (!system || (value & 0x00FFFF00) != 0)
        throw PropertyError(QStringLiteral("not a system colour"), QString::number(value));
    return paletteColor(*system);
}

QColor colorFromText(const QString& text) {
    // Only the identifier lookup sees trimmed text; the number parse gets the text as it was
    // given.
    const auto value = valueOfIdentifier(text.trimmed());
    if (value)
        return colorFromValue(*value);
    const auto number = int32FromText(text);
    if (!number)
        throw PropertyError(QStringLiteral("not a colour identifier or number"), text);
    try {
        return colorFromValue(*number);
    } catch (const PropertyError& error) {
        throw PropertyError(error.reason(), text);
    }
}

qint32 colorToValue(const QColor& color) {
    if (!color.isValid())
        return clDefaultValue;
    if (color.alpha() == 0)
        return clNoneValue;
    // Any other valid colour becomes its $00BBGGRR value, so a palette colour loses its system
    // number and partial alpha is dropped.
    return bgrOf(color);
}

QString colorToText(const QColor& color) {
    if (!color.isValid())
        return QStringLiteral("clDefault");
    if (color.alpha() == 0)
        return QStringLiteral("clNone");
    for (const auto& standard : standardColors) {
        // Compares rgb() values, so a standard colour wins over a system colour that currently has
        // the same RGB.
        if (colorFromBgr(standard.value).rgb() == color.rgb())
            return QLatin1String(standard.name);
    }
    for (const auto& system : systemColors) {
        if (paletteColor(system).rgb() == color.rgb())
            return QLatin1String(system.name);
    }
    // Example: red 0x12, green 0x34 and blue 0x56 give bgr 0x563412, which is padded to eight hex
    // digits as "$00563412".
    return QStringLiteral("$%1").arg(bgrOf(color), 8, 16, QLatin1Char('0')).toUpper();
}

QStringList colorNames() {
    QStringList names;
    for (const auto& standard : standardColors)
        names << QLatin1String(standard.name);
    for (const auto& system : systemColors)
        names << QLatin1String(system.name);
    // clLtGray and clDkGray are left out, and the special names come last.
    names << QStringLiteral("clNone") << QStringLiteral("clDefault");
    return names;
}

} // namespace qz::rtti
