#pragma once

#include <QStringList>

namespace qz::common {

// A text as lines, as a string list holds it: split at CR LF, LF or CR; a line break at the end
// ends the last line rather than starting an empty one.
QStringList linesOf(const QString& text);

// The lines as one text, each ended by CR LF (so the text of one line "a" is "a\r\n").
QString textOf(const QStringList& lines);

// Whether the text holds nothing but white space.
bool isBlank(const QString& text);

} // namespace qz::common
