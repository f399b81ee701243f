#pragma once

#include "platform/db/CacheColumn.h"
#include "platform/db/Field.h"
#include "platform/db/RowStatus.h"
#include "platform/db/RowStore.h"

#include <QVariant>
#include <memory>
#include <vector>

namespace qz::db {

class FilterExpression;
class Result;
class SchemaInfo;

// The client-side row cache under a dataset: the rows of a result with their change status
// (unchanged, inserted, modified, deleted) and original values, a cursor over the visible rows
// (deleted rows and rows the filter rejects are hidden), bookmarks, filter, locate, clones and
// a listing of the pending changes. Changes stay in the cache until acceptChanges() or a cancel;
// writing them to the database is the dataset's business.
//
// Cursor: positions run from BOF (before the first row) through the rows to EOF (after the
// last); an empty cache is at BOF and EOF at once. Opening, filtering and first() put the cursor
// on the first row. RecNo is 1-based, -1 without a current row.
//
// Bookmarks are row ids: they stay valid across filters, edits and accepted changes, and across
// the clones of a cache, until their row is gone (an inserted row cancelled or deleted, a deleted
// row accepted). A bookmark of a row that is gone or hidden cannot be gone to.
//
// Filters apply when set: a row added through this cache stays visible, and an edited row is not
// tested again, until the filter is set again (as a client recordset does).
//
// Clones share the rows (and the column descriptions, tags included) and see every change made
// through the cache; each has its own cursor and filter and is read-only.
//
// Errors are DbError (FilterError for filters).
class RowCache {
public:
    enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    using Bookmark = RowId;
    static constexpr Bookmark NoBookmark = NoRow;

    // Reads all rows of the result, moving each value into the cache once. With the schema the
    // columns learn nullability and whether they can be modified from the catalogue.
    static RowCache fromResult(Result rows, SchemaInfo* schema = nullptr);
    // An empty cache with these columns, for rows added by the program.
    explicit RowCache(std::vector<CacheColumn> columns);

    ~RowCache();
    RowCache(RowCache&&) noexcept;
    RowCache& operator=(RowCache&&) noexcept;
    RowCache(const RowCache&) = delete;
    RowCache& operator=(const RowCache&) = delete;

    // Columns and fields.
    int columnCount() const { return m_store->columnCount(); }
    const CacheColumn& column(int index) const { return m_store->columns()[size_t(index)]; }
    // Case-insensitive; -1 when there is no such column.
    int indexOf(const QString& name) const { return m_store->indexOf(name); }
    void setTag(int column, int tag);
    Field field(int column);
    // Throws DbError for an unknown name.
    Field field(const QString& name);

    // Cursor.
    int recordCount() const;
    // The row at `index` (0-based) among the visible rows in record order, without moving the
    // cursor; NoBookmark outside them. Views read the rows through it.
    Bookmark visibleRow(int index) const;
    // Changes whenever rows are shown, hidden, added or removed (not when values change), so
    // that a view knows when to read the rows again.
    quint64 visibleVersion() const;
    bool isEmpty() const { return recordCount() == 0; }
    bool bof() const;
    bool eof() const;
    bool hasCurrent() const;
    int recNo() const;
    bool setRecNo(int recNo);
    void first();
    void last();
    // These return whether the cursor is on a row afterwards.
    bool next();
    bool prior();
    bool moveBy(int distance);
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark bookmark);

    // The current row; values are null and the status Unchanged without one.
    RowStatus status() const;
    const QVariant& value(int column) const;
    const QVariant& oldValue(int column) const;
    bool isNull(int column) const { return value(column).isNull(); }
    // Sets a value of the current row in the program's form (GUIDs "{UPPER}", flags 0/1,
    // date-times as QDateTime); an unchanged row keeps its original values and becomes modified.
    void setValue(int column, const QVariant& value);

    // Any row by bookmark, deleted rows included; null / Unchanged for a row that is gone.
    RowStatus statusAt(Bookmark row) const;
    const QVariant& valueAt(Bookmark row, int column) const;
    const QVariant& oldValueAt(Bookmark row, int column) const;

    // Changes. Each needs a writable cache; all but append() and insert() a current row.
    bool isReadOnly() const { return m_readOnly; }
    // A new inserted row of nulls, at the end or before the current row; the cursor moves to it.
    void append();
    void insert();
    // Deletes the current row (an inserted row disappears completely); the cursor moves to the
    // next row, or to the last when the deleted row was the last.
    void remove();
    // Undoes the changes of the current row; a cancelled inserted row disappears.
    void cancelRow();
    // Undoes all pending changes; the cursor stays on its row when that row remains.
    void cancelAll();
    // Every row becomes unchanged with its current values as originals; deleted rows are dropped.
    void acceptChanges();

    // Pending rows, in record order, of the given kinds.
    bool hasPendingChanges() const;
    std::vector<Bookmark> pendingRows(RowStatuses kinds = PendingStatuses) const;
    // The pending rows of the given kinds as a read-only cache: first the column
    // RecordUpdateStatus (0 inserted, 1 modified, 2 deleted), then this cache's columns. Inserted
    // and modified rows come in record order with their current values, then the deleted rows
    // with their original values.
    RowCache changesResult(RowStatuses kinds = PendingStatuses) const;
    // A read-only cache over the same rows with its own cursor (on the first row), no filter.
    RowCache clone() const;

    // Filter, in the notation of FilterExpression; empty text removes it. The cursor goes to the
    // first visible row. An invalid filter throws and leaves the previous one in force.
    void setFilter(const QString& expression);
    QString filter() const;

    // Moves to the first visible row whose fields ("a;b" or "a,b") hold the values; the cursor
    // stays where it was when there is none.
    bool locate(const QString& fieldNames, const QVariantList& values, LocateOptions options = {});
    // The visible rows by the text of a text column, the first row winning, for many exact
    // locates in a row: a GUID column's texts are upper-cased (GUIDs match without regard to
    // case), others kept as they are. Empty for a column that does not hold text.
    QHash<QString, Bookmark> visibleRowsByText(int column) const;

private:
    RowCache(std::shared_ptr<RowStore> store, bool readOnly);

    void syncWithStore() const;
    void rebuildVisible() const;
    bool passesFilter(RowId row) const;
    RowId currentRow() const;
    RowId requireCurrentRow(const QString& operation) const;
    void requireWritable(const QString& operation) const;
    void dropCurrentFromView();
    void placeNewRow(RowId row, int position);

    std::shared_ptr<RowStore> m_store;
    bool m_readOnly = false;
    std::unique_ptr<FilterExpression> m_filter;
    // Ids of the visible rows in record order, and the cursor: an index into them, -1 for BOF,
    // their count for EOF. Rebuilt when the store's structure changed through another cache.
    mutable std::vector<RowId> m_visible;
    mutable int m_position = 0;
    mutable quint64 m_seenVersion = 0;
    mutable quint64 m_visibleVersion = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RowCache::LocateOptions)

} // namespace qz::db
