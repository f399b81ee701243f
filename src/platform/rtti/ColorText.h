#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace qz::rtti {

// Colours as the configuration files write them (type TColor): an identifier such as clRed or
// clBtnFace, or a 32-bit number in decimal or as "$00BBGGRR" (blue in the high byte of the three).
// Numbers with the high byte $FF are system colours ($FF000000 + index); they and the system
// identifiers take the colour of the matching role of the application's current palette.
// clNone is a transparent colour and clDefault an invalid QColor (the control's own default).
inline constexpr qint32 clNoneValue = 0x1FFFFFFF;
inline constexpr qint32 clDefaultValue = 0x20000000;

// The colour named or numbered by `text` (identifiers compare without case). Throws
// PropertyError for a text that is neither an identifier nor a number, or an unknown system
// colour number.
QColor colorFromText(const QString& text);
// The colour of a TColor number; throws PropertyError for an unknown system colour number.
QColor colorFromValue(qint32 value);

// The identifier of the first standard colour, then of the first system colour, that equals
// `color`; otherwise "$00BBGGRR". A palette colour therefore reads back as a standard name when
// it equals one (a white clWindow gives clWhite): QColor keeps no system colour identity.
QString colorToText(const QColor& color);
// The TColor number of `color`: $00BBGGRR, clNoneValue or clDefaultValue.
qint32 colorToValue(const QColor& color);

// The identifiers a colour text may use, in the order colorToText() prefers them.
QStringList colorNames();

} // namespace qz::rtti
