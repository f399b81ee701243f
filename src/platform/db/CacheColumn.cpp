/*
 * Builds row-cache column descriptions and classifies value types. named() takes the type letter
 * from the column's name and, unless the caller passes a valid type, uses the type that letter
 * implies.
 */
#include "platform/db/CacheColumn.h"

#include "platform/db/ValueConversion.h"

#include <QDateTime>

namespace qz::db {

CacheColumn CacheColumn::named(const QString& name, QMetaType type) {
    CacheColumn column;
    column.name = name;
    column.typeLetter = typeLetterOf(name);
    column.type = type.isValid() ? type : metaTypeOfLetter(column.typeLetter);
    return column;
}

QMetaType metaTypeOfLetter(char typeLetter) {
    switch (typeLetter) {
    case 's':
    case 'u':
        return QMetaType::fromType<QString>();
    case 'i':
    // 'b' columns hold integers, not Booleans.
    case 'b':
        return QMetaType::fromType<int>();
    case 'f':
        return QMetaType::fromType<double>();
    case 't':
        return QMetaType::fromType<QDateTime>();
    default:
        return {};
    }
}

// Bool counts as numeric, so Boolean values compare as numbers.
bool isNumericType(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isDateType(QMetaType type) {
    // Time-only values are not date types.
    return type.id() == QMetaType::QDateTime || type.id() == QMetaType::QDate;
}

} // namespace qz::db
