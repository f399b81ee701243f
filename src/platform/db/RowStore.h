#pragma once

#include "platform/db/CacheColumn.h"
#include "platform/db/RowStatus.h"

#include <QHash>
#include <QVariant>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace qz::db {

class Result;

// The texts of a store, laid one after another in blocks that the strings of the values share:
// a text value costs no allocation of its own. Each string holds a reference to its block, so a
// string copied out of the store keeps the block alive and never dangles; changing such a copy
// copies its characters first, as for any shared string.
class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // A string of the same characters in the arena; an empty text is given back as it is.
    QString share(const QString& text);

private:
    static constexpr qsizetype BlockChars = 8192;
    QString::DataPointer m_block; // the block being filled, with one reference of its own
    qsizetype m_used = 0;
    qsizetype m_capacity = 0;
};

// A row's identity inside its store: never reused, so it serves as a bookmark.
using RowId = int;
inline constexpr RowId NoRow = -1;

// The rows of a row cache, shared by the cache and its clones. Values lie row after row in chunks
// of rows, their texts in the store's text arena, so that a cell needs no allocation of its own;
// a row's id is its place there. The record order is a separate list of ids, so inserting
// a row in the middle moves ids, not values. A row keeps its original values only once it has
// been changed. Structural changes (rows added, deleted or brought back) advance version(), which
// tells the views over the store to rebuild their lists of visible rows.
class RowStore {
public:
    explicit RowStore(std::vector<CacheColumn> columns);

    int columnCount() const { return int(m_columns.size()); }
    const std::vector<CacheColumn>& columns() const { return m_columns; }
    CacheColumn& column(int index) { return m_columns[size_t(index)]; }
    // Case-insensitive; -1 when there is no such column.
    int indexOf(const QString& name) const;
    // Room for this many more rows without moving the values again.
    void reserveRows(size_t rows);

    // Moves the result's current row into the store as an unchanged row at the end.
    void appendFromResult(const Result& result);
    // A row of the given values and status at the end of the record order.
    RowId appendRow(std::vector<QVariant> values, RowStatus status);
    // A new, empty inserted row placed before `before` in the record order (at the end for NoRow).
    RowId insertNewRow(RowId before);

    // Ids of the rows in record order, deleted rows included.
    const std::vector<RowId>& order() const { return m_order; }
    quint64 version() const { return m_version; }
    bool contains(RowId row) const;
    RowStatus status(RowId row) const { return m_states[size_t(row)].status; }
    std::span<const QVariant> values(RowId row) const;
    // The values as read or last accepted; nulls for an inserted row.
    std::span<const QVariant> originalValues(RowId row) const;

    // The rows, in record order, whose value in a column of texts equals `text` without regard
    // to case (deleted rows included); none when the column holds a value that is not text. The
    // index behind it is built on first use and kept until a value or the rows change: detail
    // datasets refilter to every master row this way.
    std::optional<std::span<const RowId>> rowsWithText(int column, const QString& text) const;

    // Sets one value; an unchanged row keeps its original values and becomes modified.
    void setValue(RowId row, int column, QVariant value);
    // An inserted row disappears completely; any other row becomes deleted and keeps its
    // original values.
    void deleteRow(RowId row);
    // Undoes the changes of one row: an inserted row disappears, others get back their original
    // values and become unchanged.
    void revertRow(RowId row);
    void revertAll();
    // All rows become unchanged with their current values as original ones; deleted rows go.
    void acceptAll();

private:
    struct RowState {
        RowStatus status = RowStatus::Unchanged;
        bool removed = false;
    };

    RowId addRow(RowStatus status);
    // The value as the store keeps it: a text moves into the arena.
    QVariant stored(QVariant value);
    void storeText(QVariant& value);
    void dropRow(RowId row);
    void restoreOriginals(RowId row);
    static constexpr size_t ChunkRows = 1024;
    QVariant* rowBegin(RowId row) const {
        return m_chunks[size_t(row) / ChunkRows].get() +
               (size_t(row) % ChunkRows) * m_columns.size();
    }

    std::vector<CacheColumn> m_columns;
    // By name as spelled (the usual lookup) and lower-cased (any other spelling).
    QHash<QString, int> m_columnIndex;
    QHash<QString, int> m_lowerColumnIndex;
    std::vector<std::unique_ptr<QVariant[]>> m_chunks;
    std::vector<RowState> m_states;
    std::unordered_map<RowId, std::vector<QVariant>> m_originals;
    std::vector<RowId> m_order;
    std::vector<QVariant> m_nullRow;
    TextArena m_texts;
    quint64 m_version = 0;
    quint64 m_valueVersion = 0; // advanced by every change of a value

    // The rows of a column grouped by case-folded text, without an allocation per row: the
    // folded texts lie in an arena, and the rows of group g are rows[starts[g], starts[g + 1]).
    struct TextIndex {
        quint64 version = 0;
        quint64 valueVersion = 0;
        bool built = false;
        bool allText = true;
        QHash<QString, qsizetype> groups; // by case-folded text
        std::vector<qsizetype> starts;
        std::vector<RowId> rows;
        std::unique_ptr<TextArena> texts;
    };
    void buildTextIndex(TextIndex& index, int column) const;
    mutable std::unordered_map<int, TextIndex> m_textIndexes;
};

} // namespace qz::db
