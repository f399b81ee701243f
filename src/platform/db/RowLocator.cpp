/*
 * Builds a locate search from a list of field names and their values, then tests cached rows
 * against it. The constructor splits the names, resolves each one to a column without regard to
 * case, and turns each value into a Key. A Key holds its null flag, text, number and date, all
 * prepared once. matches() only compares: every key must agree with its cell, and the cell's own
 * type decides which form of the key is used.
 */
#include "platform/db/RowLocator.h"

#include "platform/db/DbError.h"
#include "platform/db/ValueConversion.h"

#include <QRegularExpression>
#include <algorithm>

namespace qz::db {

namespace {

int findColumn(const std::vector<CacheColumn>& columns, const QString& name) {
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const CacheColumn& c) {
        return c.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    // The result is -1 when no column has that name; the constructor turns this into a DbError.
    return found == columns.end() ? -1 : int(found - columns.begin());
}

QStringList splitFieldNames(const QString& fieldNames) {
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList names;
    // Both "a;;b" and " a , b" give two names. A part made only of spaces is dropped.
    for (const QString& name : fieldNames.split(separators, Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            names.append(name.trimmed());
    }
    return names;
}

QDateTime dateTimeOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        // A date counts as the start of its day, so it equals a date-time only at midnight.
        return value.toDate().startOfDay();
    case QMetaType::QString:
        return parseDateTimeText(value.toString());
    default:
        return {};
    }
}

} // namespace

RowLocator::RowLocator(const std::vector<CacheColumn>& columns, const QString& fieldNames,
                       const QVariantList& values, bool caseInsensitive, bool partialKey)
    : m_case(caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive)
    , m_partialKey(partialKey) {
    const QStringList names = splitFieldNames(fieldNames);
    // Names and values pair up by position, so "A;B" with one value throws. A text with no names
    // throws as well.
    if (names.isEmpty() || names.size() != values.size())
        throw DbError(
            QStringLiteral("Locate: %1 field(s) \"%2\" but %3 value(s)")
                .arg(QString::number(names.size()), fieldNames, QString::number(values.size())));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int column = findColumn(columns, names[i]);
        if (column < 0)
            throw DbError(QStringLiteral("Locate: there is no field named %1").arg(names[i]));
        m_keys.push_back(keyFor(column, columns[size_t(column)].typeLetter, values[i]));
    }
}

RowLocator::Key RowLocator::keyFor(int column, char typeLetter, const QVariant& value) {
    Key key;
    key.column = column;
    key.isNull = value.isNull();
    key.isGuid = typeLetter == 'u';
    // GUID text is normalised once here; textMatches also ignores case for GUID keys.
    key.text = key.isGuid ? normalizeGuidText(value.toString()) : value.toString();
    bool isNumber = false;
    // Every form is prepared whatever the field's type, because the cell's type is only known at
    // match time. For example, the text "12" also yields the number 12.
    const double number = value.toDouble(&isNumber);
    if (isNumber)
        key.number = number;
    key.dateTime = dateTimeOf(value);
    return key;
}

bool RowLocator::matches(std::span<const QVariant> row) const {
    return std::all_of(m_keys.begin(), m_keys.end(),
                       [&](const Key& key) { return keyMatches(key, row[size_t(key.column)]); });
}

bool RowLocator::keyMatches(const Key& key, const QVariant& value) const {
    // A null key matches only a null cell, and a null cell matches only a null key.
    if (key.isNull || value.isNull())
        return key.isNull && value.isNull();
    if (value.typeId() == QMetaType::QString)
        return textMatches(key, value.toString());
    // A key whose value did not convert to a number never matches a numeric cell.
    if (isNumericType(value.metaType()))
        return key.number && value.toDouble() == *key.number;
    if (isDateType(value.metaType()))
        return key.dateTime.isValid() && dateTimeOf(value) == key.dateTime;
    // Cells of any other type compare by their text form, exactly.
    return value.toString() == key.text;
}

bool RowLocator::textMatches(const Key& key, const QString& value) const {
    const Qt::CaseSensitivity sensitivity = key.isGuid ? Qt::CaseInsensitive : m_case;
    // With a partial key and no case, "Ab" finds "abcd". The partial match applies only to text
    // cells.
    if (m_partialKey)
        return value.startsWith(key.text, sensitivity);
    return value.compare(key.text, sensitivity) == 0;
}

} // namespace qz::db
