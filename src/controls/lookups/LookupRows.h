#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace qz::db {
class Result;
}

namespace qz::controls {

// The rows of a lookup query, read once and kept: their values (written back into the edited
// record on choosing), their texts (shown and filtered), an index of the key column and, per
// filtered column, the pinyin initials of every text, so that filtering while typing reads no
// database and converts nothing twice.
class LookupRows {
public:
    LookupRows() = default;
    // Reads every row of `result`; `keyField` names the key column (no index when none).
    LookupRows(db::Result& result, const QString& keyField);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return int(m_columns.size()); }
    const QString& columnName(int column) const { return m_columns[column]; }
    // Case-insensitive; -1 when there is no such column.
    int columnOf(const QString& name) const { return m_columnIndex.value(name.toLower(), -1); }
    int keyColumn() const { return m_keyColumn; }

    const QVariant& value(int row, int column) const {
        return m_values[size_t(row) * m_columns.size() + column];
    }
    const QString& text(int row, int column) const {
        return m_texts[size_t(row) * m_columns.size() + column];
    }
    // The first row whose key text equals `key` ignoring case; -1 when none.
    int rowOfKey(const QString& key) const;
    // The pinyin-initials form of every text of `column` (see the filter), made on first use.
    const QStringList& initials(int column) const;

private:
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;
    std::vector<QVariant> m_values;
    std::vector<QString> m_texts;
    int m_rowCount = 0;
    int m_keyColumn = -1;
    QHash<QString, int> m_keyRows; // case-folded key text -> first row
    mutable QHash<int, QStringList> m_initials;
};

} // namespace qz::controls
