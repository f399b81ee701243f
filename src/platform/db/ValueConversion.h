#pragma once

#include "platform/db/Backend.h"

#include <QDateTime>
#include <QVariant>

// The one place where values change form between the program and a backend. In the program a
// GUID is 38-character text "{UPPER}", a date-time a local QDateTime, a flag 0/1.
namespace qz::db {

// "yyyy-MM-dd HH:mm:ss" with ".zzz" only when there are milliseconds: how date-times are stored
// as text and bound as parameters. Text comparisons then order as the times do, and a range that
// ends at '2008-01-05 23:59:59' includes a row stored at exactly that second.
QString canonicalDateTimeText(const QDateTime& value);
// Reads the canonical text and the ISO forms drivers produce; invalid when it is none of them.
QDateTime parseDateTimeText(const QString& text);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" for any spelling of a GUID, or the text unchanged.
QString normalizeGuidText(const QString& text);

// The value as a parameter for the backend's driver.
QVariant toDriverValue(const QVariant& value, Backend backend);

// The type letter that starts a column name ("uGUID" -> 'u'), or 0 when the name has none.
char typeLetterOf(const QString& columnName);

// A driver's value in the program's form, by the column's type letter.
QVariant fromDriverValue(QVariant value, char typeLetter);
// The same in place: reading a large result converts every value once, without moving it.
void convertFromDriverValue(QVariant& value, char typeLetter);

} // namespace qz::db
