/*
 * Wraps a RowStore that may be shared with clones and changes-free copies, and keeps this cache's
 * own list of visible row ids and a cursor index into it. Every reading method calls syncWithStore
 * first: if the store's version differs from the one this cache last saw, rebuildVisible lists the
 * rows again and keeps the cursor on its row. Edits made through this cache go to the store, then
 * patch m_visible directly and adopt the store's new version. Because of that, the cache's own
 * changes never cause a rebuild, and new or edited rows are not re-tested against the filter.
 * Reads of rows that are gone or out of range return a shared null.
 */
#include "platform/db/RowCache.h"

#include "platform/db/DbError.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/Result.h"
#include "platform/db/RowLocator.h"
#include "platform/db/SchemaInfo.h"
#include "platform/db/ValueConversion.h"

#include <algorithm>

namespace qz::db {

namespace {

// Returned by reference for missing rows or columns, so it must outlive every call.
const QVariant NullValue;

// What the catalogue says about a column read from a known table: a column the table lacks is
// computed.
void applySchemaFacts(CacheColumn& column, SchemaInfo& schema) {
    // Without a known table the column keeps its defaults.
    if (column.sourceTable.isEmpty())
        return;
    const TableSchema table = schema.table(column.sourceTable);
    if (!table.exists())
        return;
    // The table exists but lacks this column, so the column is computed and cannot be written.
    if (!table.hasColumn(column.name)) {
        column.canModify = false;
        return;
    }
    column.nullable = !table.isNotNull(column.name);
    column.canModify = table.writableColumns.contains(column.name, Qt::CaseInsensitive);
}

std::vector<CacheColumn> columnsOf(const Result& rows, SchemaInfo* schema) {
    std::vector<CacheColumn> columns;
    columns.reserve(size_t(rows.columnCount()));
    for (int i = 0; i < rows.columnCount(); ++i) {
        CacheColumn column;
        column.name = rows.columnName(i);
        column.typeLetter = rows.typeLetter(i);
        // The name's letter decides the type; the driver's type is used only when the letter maps
        // to none, for example letter 0.
        column.type = metaTypeOfLetter(column.typeLetter);
        if (!column.type.isValid())
            column.type = rows.driverType(i);
        column.sourceTable = rows.sourceTable(i);
        if (schema)
            applySchemaFacts(column, *schema);
        columns.push_back(std::move(column));
    }
    return columns;
}

// The leading column of changesResult: an int that is never null and never modifiable.
CacheColumn recordUpdateStatusColumn() {
    CacheColumn column = CacheColumn::named(QString::fromLatin1(RecordUpdateStatusColumn),
                                            QMetaType::fromType<int>());
    column.nullable = false;
    column.canModify = false;
    return column;
}

} // namespace

// Construction ------------------------------------------------------------------------------

RowCache RowCache::fromResult(Result rows, SchemaInfo* schema) {
    // The columns are described before any row is read; each next() then appends one row,
    // consuming the result.
    auto store = std::make_shared<RowStore>(columnsOf(rows, schema));
    while (rows.next())
        store->appendFromResult(rows);
    return RowCache(std::move(store), false);
}

RowCache::RowCache(std::vector<CacheColumn> columns)
    : RowCache(std::make_shared<RowStore>(std::move(columns)), false) {}

// m_visible is empty here, so rebuildVisible leaves the cursor alone; the cursor is then put on
// the first row. Recording the version keeps the first read from rebuilding again.
RowCache::RowCache(std::shared_ptr<RowStore> store, bool readOnly)
    : m_store(std::move(store))
    , m_readOnly(readOnly) {
    rebuildVisible();
    m_position = 0;
    m_seenVersion = m_store->version();
}

RowCache::~RowCache() = default;
RowCache::RowCache(RowCache&&) noexcept = default;
RowCache& RowCache::operator=(RowCache&&) noexcept = default;

// Columns and fields ------------------------------------------------------------------------

void RowCache::setTag(int column, int tag) {
    // The tag lives on the store's column, so every cache sharing the store sees it.
    m_store->column(column).tag = tag;
}

Field RowCache::field(int column) {
    if (column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("There is no field number %1").arg(column));
    return Field(*this, column);
}

Field RowCache::field(const QString& name) {
    const int column = indexOf(name);
    if (column < 0)
        throw DbError(QStringLiteral("There is no field named %1").arg(name));
    return Field(*this, column);
}

// Cursor ------------------------------------------------------------------------------------

int RowCache::recordCount() const {
    syncWithStore();
    return int(m_visible.size());
}

RowCache::Bookmark RowCache::visibleRow(int index) const {
    syncWithStore();
    return index >= 0 && index < int(m_visible.size()) ? m_visible[size_t(index)] : NoBookmark;
}

quint64 RowCache::visibleVersion() const {
    syncWithStore();
    return m_visibleVersion;
}

bool RowCache::bof() const {
    syncWithStore();
    return m_visible.empty() || m_position < 0;
}

bool RowCache::eof() const {
    syncWithStore();
    return m_visible.empty() || m_position >= int(m_visible.size());
}

bool RowCache::hasCurrent() const {
    return !bof() && !eof();
}

int RowCache::recNo() const {
    // For example, cursor index 0 gives recNo 1.
    return hasCurrent() ? m_position + 1 : -1;
}

bool RowCache::setRecNo(int recNo) {
    syncWithStore();
    if (recNo < 1 || recNo > int(m_visible.size()))
        return false;
    m_position = recNo - 1;
    return true;
}

void RowCache::first() {
    syncWithStore();
    m_position = 0;
}

void RowCache::last() {
    syncWithStore();
    // On an empty cache this gives -1, which is BOF.
    m_position = int(m_visible.size()) - 1;
}

bool RowCache::next() {
    return moveBy(1);
}

bool RowCache::prior() {
    return moveBy(-1);
}

bool RowCache::moveBy(int distance) {
    syncWithStore();
    // The cursor is clamped between BOF (-1) and EOF (count). With 3 rows at index 2, next()
    // reaches 3 (EOF) and returns false; a further next() stays at 3.
    m_position = std::clamp(m_position + distance, -1, int(m_visible.size()));
    return hasCurrent();
}

RowCache::Bookmark RowCache::bookmark() const {
    return currentRow();
}

bool RowCache::gotoBookmark(Bookmark bookmark) {
    syncWithStore();
    // Walks over the rows (saving a batch, checking it) go from one row to the next.
    const size_t next = size_t(m_position + 1);
    if (bookmark != NoBookmark && next < m_visible.size() && m_visible[next] == bookmark) {
        m_position = int(next);
        return true;
    }
    // Otherwise a linear search. A hidden or gone row is not in m_visible, so the call returns
    // false and the cursor stays where it was.
    const auto found = std::find(m_visible.begin(), m_visible.end(), bookmark);
    if (bookmark == NoBookmark || found == m_visible.end())
        return false;
    m_position = int(found - m_visible.begin());
    return true;
}

// Reading rows ------------------------------------------------------------------------------

RowStatus RowCache::status() const {
    return statusAt(currentRow());
}

const QVariant& RowCache::value(int column) const {
    return valueAt(currentRow(), column);
}

const QVariant& RowCache::oldValue(int column) const {
    return oldValueAt(currentRow(), column);
}

RowStatus RowCache::statusAt(Bookmark row) const {
    return m_store->contains(row) ? m_store->status(row) : RowStatus::Unchanged;
}

const QVariant& RowCache::valueAt(Bookmark row, int column) const {
    if (!m_store->contains(row) || column < 0 || column >= columnCount())
        return NullValue;
    return m_store->values(row)[size_t(column)];
}

const QVariant& RowCache::oldValueAt(Bookmark row, int column) const {
    if (!m_store->contains(row) || column < 0 || column >= columnCount())
        return NullValue;
    return m_store->originalValues(row)[size_t(column)];
}

// Changes -----------------------------------------------------------------------------------

void RowCache::setValue(int column, const QVariant& value) {
    requireWritable(QStringLiteral("set a value"));
    const RowId row = requireCurrentRow(QStringLiteral("set a value"));
    if (column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("There is no field number %1").arg(column));
    // The value is put into the program's form by the column's type letter before the store
    // records it.
    m_store->setValue(row, column, fromDriverValue(value, this->column(column).typeLetter));
}

void RowCache::append() {
    requireWritable(QStringLiteral("append a row"));
    syncWithStore();
    placeNewRow(m_store->insertNewRow(NoRow), int(m_visible.size()));
}

void RowCache::insert() {
    requireWritable(QStringLiteral("insert a row"));
    syncWithStore();
    // BOF is treated as the first row and EOF as the end. With 3 rows and the cursor at EOF (3),
    // the new row goes before NoRow, that is, it is appended.
    const int position = std::clamp(m_position, 0, int(m_visible.size()));
    const RowId before = position < int(m_visible.size()) ? m_visible[size_t(position)] : NoRow;
    placeNewRow(m_store->insertNewRow(before), position);
}

void RowCache::placeNewRow(RowId row, int position) {
    // The new row is spliced into the list instead of rebuilding, so a filter cannot hide it.
    // Taking the store's version prevents the next sync from rebuilding anyway.
    ++m_visibleVersion;
    m_visible.insert(m_visible.begin() + position, row);
    m_position = position;
    m_seenVersion = m_store->version();
}

void RowCache::remove() {
    requireWritable(QStringLiteral("delete a row"));
    m_store->deleteRow(requireCurrentRow(QStringLiteral("delete a row")));
    dropCurrentFromView();
}

void RowCache::cancelRow() {
    requireWritable(QStringLiteral("cancel a row"));
    const RowId row = requireCurrentRow(QStringLiteral("cancel a row"));
    // The status must be read before the revert changes it.
    const bool inserted = m_store->status(row) == RowStatus::Inserted;
    m_store->revertRow(row);
    if (inserted)
        dropCurrentFromView();
}

void RowCache::dropCurrentFromView() {
    ++m_visibleVersion;
    // With 3 rows, removing index 2 leaves the cursor at 1 (the new last row); removing index 0
    // leaves it at 0, the next row. When the list becomes empty, the cursor goes to 0, which is
    // both BOF and EOF.
    m_visible.erase(m_visible.begin() + m_position);
    m_position = std::max(0, std::min(m_position, int(m_visible.size()) - 1));
    m_seenVersion = m_store->version();
}

void RowCache::cancelAll() {
    requireWritable(QStringLiteral("cancel the changes"));
    // The first sync makes sure rebuildVisible starts from an up-to-date list and cursor. The
    // second one rebuilds if the revert changed the store's version.
    syncWithStore();
    m_store->revertAll();
    syncWithStore();
}

void RowCache::acceptChanges() {
    requireWritable(QStringLiteral("accept the changes"));
    syncWithStore();
    m_store->acceptAll();
    // Only deleted rows went, and they were hidden already.
    m_seenVersion = m_store->version();
}

// Pending changes ---------------------------------------------------------------------------

bool RowCache::hasPendingChanges() const {
    // Scans the whole store, hidden rows included, and stops at the first row that is not
    // Unchanged.
    const auto& order = m_store->order();
    return std::any_of(order.begin(), order.end(),
                       [this](RowId row) { return m_store->status(row) != RowStatus::Unchanged; });
}

std::vector<RowCache::Bookmark> RowCache::pendingRows(RowStatuses kinds) const {
    // Kinds outside the pending ones are ignored, so asking for Unchanged yields nothing.
    kinds &= PendingStatuses;
    std::vector<Bookmark> rows;
    for (const RowId row : m_store->order()) {
        if (kinds.testFlag(m_store->status(row)))
            rows.push_back(row);
    }
    return rows;
}

RowCache RowCache::changesResult(RowStatuses kinds) const {
    // The status column comes first, so every copied column sits one index later than in this
    // cache.
    std::vector<CacheColumn> columns{recordUpdateStatusColumn()};
    columns.insert(columns.end(), m_store->columns().begin(), m_store->columns().end());
    auto changes = std::make_shared<RowStore>(std::move(columns));
    const auto copyRow = [&](RowId row, std::span<const QVariant> values) {
        std::vector<QVariant> copy;
        copy.reserve(values.size() + 1);
        // Each copied row carries its status as a RecordUpdateStatus number and is itself
        // Unchanged in the new store.
        copy.emplace_back(recordUpdateStatusOf(m_store->status(row)));
        copy.insert(copy.end(), values.begin(), values.end());
        changes->appendRow(std::move(copy), RowStatus::Unchanged);
    };
    const std::vector<Bookmark> pending = pendingRows(kinds);
    changes->reserveRows(pending.size());
    // Two passes: inserted and modified rows in record order with current values, then deleted
    // rows with their original values.
    for (const RowId row : pending) {
        if (m_store->status(row) != RowStatus::Deleted)
            copyRow(row, m_store->values(row));
    }
    for (const RowId row : pending) {
        if (m_store->status(row) == RowStatus::Deleted)
            copyRow(row, m_store->originalValues(row));
    }
    return RowCache(std::move(changes), true);
}

RowCache RowCache::clone() const {
    // The store is shared rather than copied, so the clone sees later changes but cannot make any.
    return RowCache(m_store, true);
}

// Filter and locate -------------------------------------------------------------------------

void RowCache::setFilter(const QString& expression) {
    std::unique_ptr<FilterExpression> filter;
    // Blank or whitespace-only text removes the filter. Parsing and binding happen in a local
    // first, so a throw leaves m_filter as it was.
    if (!expression.trimmed().isEmpty()) {
        filter = std::make_unique<FilterExpression>(expression);
        filter->bind(m_store->columns());
    }
    m_filter = std::move(filter);
    rebuildVisible();
    m_seenVersion = m_store->version();
    m_position = 0;
}

QString RowCache::filter() const {
    return m_filter ? m_filter->text() : QString();
}

bool RowCache::locate(const QString& fieldNames, const QVariantList& values,
                      LocateOptions options) {
    const RowLocator locator(m_store->columns(), fieldNames, values,
                             options.testFlag(LocateOption::CaseInsensitive),
                             options.testFlag(LocateOption::PartialKey));
    syncWithStore();
    // Only visible rows are searched, in record order. The locator is built before the sync, so a
    // bad field list throws with the cursor untouched.
    const auto found = std::find_if(m_visible.begin(), m_visible.end(), [&](RowId row) {
        return locator.matches(m_store->values(row));
    });
    if (found == m_visible.end())
        return false;
    m_position = int(found - m_visible.begin());
    return true;
}

QHash<QString, RowCache::Bookmark> RowCache::visibleRowsByText(int column) const {
    QHash<QString, Bookmark> rows;
    const CacheColumn& description = m_store->columns()[size_t(column)];
    // For a non-text column the result is an empty map.
    if (description.type.id() != QMetaType::QString)
        return rows;
    const bool upper = description.typeLetter == 'u';
    syncWithStore();
    rows.reserve(qsizetype(m_visible.size()));
    // From the last row to the first, each row replacing a later one of the same text: one
    // lookup per row, and the first row wins.
    for (auto row = m_visible.rbegin(); row != m_visible.rend(); ++row) {
        const QVariant& value = m_store->values(*row)[size_t(column)];
        if (value.isNull())
            continue;
        rows.insert(upper ? value.toString().toUpper() : value.toString(), *row);
    }
    return rows;
}

// Visible rows ------------------------------------------------------------------------------

void RowCache::syncWithStore() const {
    // A cheap version comparison on every read; a rebuild happens only after another cache sharing
    // the store changed its structure.
    if (m_seenVersion == m_store->version())
        return;
    rebuildVisible();
    m_seenVersion = m_store->version();
}

// Lists the visible rows again, keeping the cursor on its row when the row is still visible,
// else at the same place.
void RowCache::rebuildVisible() const {
    // The cursor's row and whether it sat at EOF are remembered before the list is cleared; a
    // cursor at BOF (-1) stays at BOF.
    ++m_visibleVersion;
    const int count = int(m_visible.size());
    const bool onRow = m_position >= 0 && m_position < count;
    const RowId current = onRow ? m_visible[size_t(m_position)] : NoRow;
    const bool atEof = count > 0 && m_position >= count;
    m_visible.clear();
    // When the filter amounts to one text column equal to a text, the store's lookup by text
    // replaces testing every row. Deleted rows still have to be dropped.
    const auto equality = m_filter ? m_filter->textEquality() : std::nullopt;
    const std::optional<std::span<const RowId>> matching =
        equality ? m_store->rowsWithText(equality->column, equality->text) : std::nullopt;
    if (matching) {
        for (const RowId row : *matching) {
            if (m_store->status(row) != RowStatus::Deleted)
                m_visible.push_back(row);
        }
    } else {
        for (const RowId row : m_store->order()) {
            if (passesFilter(row))
                m_visible.push_back(row);
        }
    }
    const int newCount = int(m_visible.size());
    // If the row is still visible, the cursor follows it to its new index. Otherwise the index is
    // clamped: with the cursor at 3 and 2 rows left, it goes to 1.
    if (current != NoRow) {
        const auto found = std::find(m_visible.begin(), m_visible.end(), current);
        m_position = found != m_visible.end() ? int(found - m_visible.begin())
                                              : std::max(0, std::min(m_position, newCount - 1));
    } else if (atEof) {
        // EOF stays EOF under the new count.
        m_position = newCount;
    }
}

bool RowCache::passesFilter(RowId row) const {
    // Deleted rows are always hidden, whatever the filter says.
    if (m_store->status(row) == RowStatus::Deleted)
        return false;
    return !m_filter || m_filter->matches(m_store->values(row));
}

RowId RowCache::currentRow() const {
    // NoRow both at BOF and at EOF.
    return hasCurrent() ? m_visible[size_t(m_position)] : NoRow;
}

RowId RowCache::requireCurrentRow(const QString& operation) const {
    const RowId row = currentRow();
    if (row == NoRow)
        throw DbError(QStringLiteral("Cannot %1: there is no current row").arg(operation));
    return row;
}

void RowCache::requireWritable(const QString& operation) const {
    if (m_readOnly)
        throw DbError(QStringLiteral("Cannot %1: the row cache is read-only").arg(operation));
}

} // namespace qz::db
