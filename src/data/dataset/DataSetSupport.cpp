/*
 * Supplies the value written in place of a null into a column that may not hold null, and turns
 * modified-row entries into the plain key lists that event handlers edit and back again.
 */
#include "data/dataset/DataSetSupport.h"

#include "platform/db/CacheColumn.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

namespace qz::data {

namespace {

const QString emptyGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// An int 0 converted in place, so a numeric column gets a zero of its own type (a double column
// gets 0.0) rather than an int.
QVariant typedZero(QMetaType type) {
    QVariant zero(0);
    zero.convert(type);
    return zero;
}

// A QDate column gets today's date; any other date type gets today at midnight as a QDateTime.
QVariant todayAs(QMetaType type) {
    if (type.id() == QMetaType::QDate)
        return QDate::currentDate();
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace

// The type letter is checked before the QMetaType, so a 'u' column gets the constant whatever its
// type; a type matching no branch gets an invalid QVariant.
QVariant nullDefaultFor(const db::CacheColumn& column) {
    if (column.typeLetter == 'u')
        return emptyGuid;
    const QMetaType type = column.type;
    if (type.id() == QMetaType::QString)
        return QString();
    if (type.id() == QMetaType::Bool)
        return false;
    if (db::isDateType(type))
        return todayAs(type);
    if (db::isNumericType(type))
        return typedZero(type);
    return {};
}

QStringList modifiedKeyTexts(const ModifiedKeyList& entries) {
    QStringList keys;
    for (const ModifiedKey& entry : entries)
        keys << entry.key;
    return keys;
}

// Walks `keys`, not `entries`, so the result follows the handler's order. Example: entries A,B and
// keys B,C,B give B with B's fields, then C with null fields; A goes and the second B is skipped.
ModifiedKeyList entriesForKeys(ModifiedKeyList entries, const QStringList& keys) {
    ModifiedKeyList result;
    for (const QString& key : keys) {
        const auto taken = std::ranges::find(result, key, &ModifiedKey::key);
        if (key.isEmpty() || taken != result.end())
            continue;
        const auto found = std::ranges::find(entries, key, &ModifiedKey::key);
        result.push_back({key, found == entries.end() ? nullptr : std::move(found->fields)});
    }
    return result;
}

} // namespace qz::data
