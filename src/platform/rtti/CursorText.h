#pragma once

#include <QString>
#include <Qt>

namespace qz::rtti {

// Cursors as the configuration files write them (type TCursor): an identifier such as crHourGlass
// or its number (crDefault 0, crNone -1, crArrow -2 ... crSizeAll -22). Identifiers compare
// without case. Several cursors share a Qt shape (crDefault and crArrow are both the arrow,
// crHourGlass and crSQLWait the wait cursor, crNoDrop and crNo the forbidden sign); such a shape
// reads back as the first of them.

// The shape named or numbered by `text`; throws PropertyError for anything else.
Qt::CursorShape cursorFromText(const QString& text);
// The identifier of `shape`; a Qt shape without a counterpart (the open hand, for example)
// reads as crDefault.
QString cursorToText(Qt::CursorShape shape);
// The identifiers in the order cursorToText() prefers them.
QStringList cursorNames();

} // namespace qz::rtti
