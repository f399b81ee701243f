#pragma once

#include <QMetaType>
#include <QString>

namespace qz::db {

// The tag value that marks a field as required for the editors and the required check.
inline constexpr int RequiredTag = 2;

// One column of a row cache: what the result said about it and what the catalogue adds.
struct CacheColumn {
    QString name;          // canonical spelling
    char typeLetter = 0;   // from the name ("sRoleID" -> 's'), 0 for none
    QMetaType type;        // the type of the column's values in the program's form
    QString sourceTable;   // the table the column is read from, empty when unknown
    bool nullable = true;  // false when the catalogue says NOT NULL
    bool canModify = true; // false for computed and non-writable columns (identity, generated)
    int tag = 0;           // free for the dataset; RequiredTag marks a required field

    // A column of that name, its type letter and, unless given, the type the letter implies.
    static CacheColumn named(const QString& name, QMetaType type = {});
};

// The value type a type letter implies in the program's form; invalid for no or unknown letters.
QMetaType metaTypeOfLetter(char typeLetter);

// Whether values of the type compare as numbers (integers, floating point, Booleans).
bool isNumericType(QMetaType type);
// Whether values of the type are dates or date-times.
bool isDateType(QMetaType type);

} // namespace qz::db
