/*
 * Reads a query result once into a flat, row-major table of values and their texts, where the cell
 * of row r and column c sits at r * columnCount + c. While reading, it indexes the key column by
 * case-folded text, so that rowOfKey finds rows without scanning. Pinyin initials are made per
 * column on first request and cached.
 */
#include "controls/lookups/LookupRows.h"

#include "controls/common/ColumnPlaceholders.h"
#include "platform/db/Result.h"
#include "runtime/PinyinInitials.h"

namespace qz::controls {

LookupRows::LookupRows(db::Result& result, const QString& keyField) {
    const int columns = result.columnCount();
    for (int column = 0; column < columns; ++column) {
        m_columns << result.columnName(column);
        // Names are stored lower-cased, so columnOf ignores case. With a repeated name, the later
        // column replaces the earlier one in the index.
        m_columnIndex.insert(m_columns.last().toLower(), column);
    }
    // The key column is found before the rows are read, so the key index fills during the same
    // pass.
    m_keyColumn = columnOf(keyField.trimmed());
    while (result.next()) {
        for (int column = 0; column < columns; ++column) {
            QVariant& value = m_values.emplace_back();
            result.readValue(column, value);
            m_texts.push_back(columnValueText(value));
        }
        if (m_keyColumn >= 0)
            m_keyRows.insert(text(m_rowCount, m_keyColumn).toCaseFolded(), m_rowCount);
        ++m_rowCount;
    }
    // A key held by several rows finds the first of them.
    if (m_keyColumn >= 0 && m_keyRows.size() < m_rowCount) {
        m_keyRows.clear();
        // Walking backwards lets the earliest row with each key overwrite the later ones.
        for (int row = m_rowCount - 1; row >= 0; --row)
            m_keyRows.insert(text(row, m_keyColumn).toCaseFolded(), row);
    }
}

int LookupRows::rowOfKey(const QString& key) const {
    return m_keyRows.value(key.toCaseFolded(), -1);
}

const QStringList& LookupRows::initials(int column) const {
    // The cache is mutable, so this const accessor can fill it on first use.
    auto found = m_initials.find(column);
    if (found != m_initials.end())
        return *found;
    QStringList forms;
    forms.reserve(m_rowCount);
    for (int row = 0; row < m_rowCount; ++row)
        forms << runtime::pinyinInitials(text(row, column), runtime::pmKeepOthers, 255);
    return *m_initials.insert(column, forms);
}

} // namespace qz::controls
