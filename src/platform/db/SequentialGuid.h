#pragma once

#include <QDateTime>
#include <QString>

namespace qz::db {

// The key that stands for no row: the parent of top-level entries, the item of shared factors.
inline const QString EmptyKey = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// A time-ordered GUID made on this computer: a random GUID whose last six bytes hold the whole
// days since 1900-01-01 (two bytes) and (day fraction + 2) * 10^9 (four bytes), high byte first,
// so keys made later sort later by their last group. Braced, upper case.
QString newSequentialGuid(const QDateTime& now = QDateTime::currentDateTime());

// A random GUID, braced, upper case.
QString newRandomGuid();

} // namespace qz::db
