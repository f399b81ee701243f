/*
 * Implements the row store and its text arena. addRow adds a chunk every ChunkRows rows, and
 * callers then place the id in m_order. The first change to an unchanged row copies its values
 * into m_originals, which revert and originalValues draw on. Text values are copied into the arena
 * as they enter. Two counters guard the cached per-column text indexes: m_version moves when rows
 * are added, removed, deleted or restored, and m_valueVersion when values change. rowsWithText
 * rebuilds an index when either counter differs.
 */
#include "platform/db/RowStore.h"

#include "platform/db/Result.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qz::db {

QString TextArena::share(const QString& text) {
    const qsizetype size = text.size();
    if (size == 0)
        return text;
    // Strings end with a 0 after their characters, as Qt's own do.
    if (m_used + size + 1 > m_capacity) {
        // A text longer than a block gets a block of its exact size, so 10000 characters give a
        // capacity of 10001. Replacing m_block drops the arena's reference to the old block, which
        // then lives only as long as strings that point into it.
        const qsizetype capacity = std::max(BlockChars, size + 1);
        auto block = QTypedArrayData<char16_t>::allocate(capacity);
        if (!block.first)
            throw std::bad_alloc();
        m_block = QString::DataPointer(block, 0);
        m_used = 0;
        m_capacity = capacity;
    }
    char16_t* characters = m_block.data() + m_used;
    std::memcpy(characters, text.utf16(), size_t(size) * sizeof(char16_t));
    characters[size] = 0;
    m_used += size + 1;
    // Each returned string holds its own reference to the block. The block is freed only once the
    // arena and all such strings have let go.
    m_block.d_ptr()->ref();
    return QString(QString::DataPointer(m_block.d_ptr(), characters, size));
}

RowStore::RowStore(std::vector<CacheColumn> columns)
    : m_columns(std::move(columns))
    , m_nullRow(m_columns.size()) {
    // Lookup tries the spelling as given first. Names differing only in case share one lower-cased
    // entry, which holds the later column's index.
    for (int i = 0; i < columnCount(); ++i) {
        m_columnIndex.insert(m_columns[size_t(i)].name, i);
        m_lowerColumnIndex.insert(m_columns[size_t(i)].name.toLower(), i);
    }
}

int RowStore::indexOf(const QString& name) const {
    const auto found = m_columnIndex.constFind(name);
    if (found != m_columnIndex.cend())
        return *found;
    return m_lowerColumnIndex.value(name.toLower(), -1);
}

void RowStore::reserveRows(size_t rows) {
    // This reserves only the list of chunk pointers; addRow allocates the chunks. For example,
    // 1500 rows plus 1000 more gives 2500 / 1024 + 1 = 3 chunks.
    m_chunks.reserve((m_states.size() + rows) / ChunkRows + 1);
    m_states.reserve(m_states.size() + rows);
    m_order.reserve(m_order.size() + rows);
}

void RowStore::appendFromResult(const Result& result) {
    const RowId row = addRow(RowStatus::Unchanged);
    QVariant* values = rowBegin(row);
    for (int column = 0; column < columnCount(); ++column) {
        result.readValue(column, values[column]);
        storeText(values[column]);
    }
    m_order.push_back(row);
}

RowId RowStore::appendRow(std::vector<QVariant> values, RowStatus status) {
    const RowId row = addRow(status);
    QVariant* cells = rowBegin(row);
    // Values beyond the column count are ignored. Missing columns keep the null QVariant the chunk
    // was created with.
    for (size_t column = 0; column < std::min(values.size(), m_columns.size()); ++column)
        cells[column] = stored(std::move(values[column]));
    m_order.push_back(row);
    ++m_version;
    return row;
}

RowId RowStore::insertNewRow(RowId before) {
    const RowId row = addRow(RowStatus::Inserted);
    // When `before` is NoRow or not in the order, find yields end and the row goes last.
    m_order.insert(std::find(m_order.begin(), m_order.end(), before), row);
    ++m_version;
    return row;
}

// Values live in chunks of rows that never move once allocated: growing one vector of all
// values would move every value again and again while a large result is read.
RowId RowStore::addRow(RowStatus status) {
    const RowId row = RowId(m_states.size());
    // Rows 0, 1024, 2048 and so on open a new chunk. Row 1500 lives in chunk 1 at slot 476, as
    // rowBegin computes.
    if (size_t(row) % ChunkRows == 0)
        m_chunks.push_back(std::make_unique<QVariant[]>(ChunkRows * m_columns.size()));
    m_states.push_back({status, false});
    return row;
}

QVariant RowStore::stored(QVariant value) {
    storeText(value);
    return value;
}

void RowStore::storeText(QVariant& value) {
    if (value.typeId() == QMetaType::QString && !value.isNull()) {
        // The string inside the variant is replaced in place, so the variant keeps its type.
        QString& text = *static_cast<QString*>(value.data());
        text = m_texts.share(text);
    }
}

bool RowStore::contains(RowId row) const {
    // Ids of dropped rows stay in m_states, so an id is never reused, but they are reported as
    // absent.
    return row >= 0 && size_t(row) < m_states.size() && !m_states[size_t(row)].removed;
}

std::span<const QVariant> RowStore::values(RowId row) const {
    return {rowBegin(row), m_columns.size()};
}

std::span<const QVariant> RowStore::originalValues(RowId row) const {
    // A changed row gives its saved copy, an inserted row gives nulls, and an unchanged row gives
    // its current values.
    if (const auto original = m_originals.find(row); original != m_originals.end())
        return original->second;
    if (status(row) == RowStatus::Inserted)
        return m_nullRow;
    return values(row);
}

void RowStore::setValue(RowId row, int column, QVariant value) {
    RowState& state = m_states[size_t(row)];
    // Only the first change saves originals, so later changes keep the values as read. Inserted
    // rows never get originals.
    if (state.status == RowStatus::Unchanged) {
        const auto current = values(row);
        m_originals[row].assign(current.begin(), current.end());
        state.status = RowStatus::Modified;
    }
    rowBegin(row)[column] = stored(std::move(value));
    // Changing a value is not structural, so m_version stays as it is.
    ++m_valueVersion;
}

namespace {

// `text` case-folded into `folded`, whose room is reused: ASCII letter by letter, as
// toCaseFolded() folds it, any other text through toCaseFolded().
void caseFold(QStringView text, QString& folded) {
    folded.resize(text.size());
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // One character at or above 0x80 makes the whole text fold through toCaseFolded,
        // discarding the letters already written.
        if (c >= 0x80) {
            folded = text.toString().toCaseFolded();
            return;
        }
        out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
}

} // namespace

std::optional<std::span<const RowId>> RowStore::rowsWithText(int column,
                                                             const QString& text) const {
    TextIndex& index = m_textIndexes[column];
    // operator[] creates an unbuilt index on first use, so the first call always builds.
    if (!index.built || index.version != m_version || index.valueVersion != m_valueVersion)
        buildTextIndex(index, column);
    // nullopt means some non-null cell of the column is not text.
    if (!index.allText)
        return std::nullopt;
    QString folded;
    caseFold(text, folded);
    const auto found = index.groups.constFind(folded);
    if (found == index.groups.cend())
        return std::span<const RowId>();
    // starts has one more entry than there are groups, so group g spans starts[g] up to starts[g +
    // 1].
    const auto start = size_t(index.starts[size_t(*found)]);
    const auto end = size_t(index.starts[size_t(*found) + 1]);
    return std::span<const RowId>(index.rows).subspan(start, end - start);
}

// Two passes: the group of every row, then the rows laid out group by group in record order.
void RowStore::buildTextIndex(TextIndex& index, int column) const {
    // Resetting the index also gives it a fresh arena for its folded texts.
    index =
        TextIndex{m_version, m_valueVersion, true, true, {}, {}, {}, std::make_unique<TextArena>()};
    std::vector<qsizetype> groupOf;
    groupOf.reserve(m_order.size());
    QString folded;
    for (const RowId row : m_order) {
        const QVariant& value = rowBegin(row)[column];
        // Null cells belong to no group and are left out of rows.
        if (value.isNull()) {
            groupOf.push_back(-1);
            continue;
        }
        // A single non-text cell leaves the index built but unusable until the versions change.
        if (value.typeId() != QMetaType::QString) {
            index.allText = false;
            index.groups.clear();
            return;
        }
        caseFold(*static_cast<const QString*>(value.constData()), folded);
        auto group = index.groups.find(folded);
        if (group == index.groups.end())
            group = index.groups.insert(index.texts->share(folded), index.groups.size());
        groupOf.push_back(*group);
    }
    // This is a counting sort. For groups a, b, a the counts give starts [0, 2, 1], and the
    // running sums turn this into [0, 2, 3].
    index.starts.assign(size_t(index.groups.size()) + 1, 0);
    for (const qsizetype group : groupOf) {
        if (group >= 0)
            ++index.starts[size_t(group) + 1];
    }
    for (size_t group = 1; group < index.starts.size(); ++group)
        index.starts[group] += index.starts[group - 1];
    index.rows.resize(size_t(index.starts.back()));
    // next is the write position of each group, so rows keep record order within a group.
    std::vector<qsizetype> next(index.starts.begin(), index.starts.end() - 1);
    for (size_t i = 0; i < m_order.size(); ++i) {
        if (groupOf[i] >= 0)
            index.rows[size_t(next[size_t(groupOf[i])]++)] = m_order[i];
    }
}

void RowStore::deleteRow(RowId row) {
    // An inserted row vanishes; any other row stays in the order, marked deleted.
    if (status(row) == RowStatus::Inserted) {
        dropRow(row);
        return;
    }
    m_states[size_t(row)].status = RowStatus::Deleted;
    ++m_version;
}

void RowStore::revertRow(RowId row) {
    switch (status(row)) {
    case RowStatus::Inserted:
        dropRow(row);
        return;
    case RowStatus::Deleted:
        // Undeleting makes the row visible again, which is a structural change; a modified row
        // only changes values.
        ++m_version;
        break;
    case RowStatus::Modified:
    case RowStatus::Unchanged:
        break;
    }
    // restoreOriginals advances m_valueVersion even when the row had no originals.
    restoreOriginals(row);
    m_states[size_t(row)].status = RowStatus::Unchanged;
}

void RowStore::revertAll() {
    std::erase_if(m_order, [this](RowId row) {
        if (status(row) != RowStatus::Inserted)
            return false;
        std::fill_n(rowBegin(row), m_columns.size(), QVariant());
        m_states[size_t(row)].removed = true;
        return true;
    });
    // The remaining rows, deleted ones included, get their originals back and become unchanged.
    for (const RowId row : m_order) {
        restoreOriginals(row);
        m_states[size_t(row)].status = RowStatus::Unchanged;
    }
    ++m_version;
}

void RowStore::acceptAll() {
    std::erase_if(m_order, [this](RowId row) {
        RowState& state = m_states[size_t(row)];
        // Rows that are not deleted become unchanged. Clearing m_originals afterwards makes their
        // current values the originals.
        if (state.status != RowStatus::Deleted) {
            state.status = RowStatus::Unchanged;
            return false;
        }
        std::fill_n(rowBegin(row), m_columns.size(), QVariant());
        state.removed = true;
        return true;
    });
    m_originals.clear();
    ++m_version;
}

void RowStore::dropRow(RowId row) {
    // The row must be in m_order; its values are cleared and its id stays unused.
    m_order.erase(std::find(m_order.begin(), m_order.end(), row));
    std::fill_n(rowBegin(row), m_columns.size(), QVariant());
    m_originals.erase(row);
    m_states[size_t(row)].removed = true;
    ++m_version;
}

void RowStore::restoreOriginals(RowId row) {
    ++m_valueVersion;
    const auto original = m_originals.find(row);
    if (original == m_originals.end())
        return;
    // The saved values are moved back into the cells and the copy is discarded.
    std::move(original->second.begin(), original->second.end(), rowBegin(row));
    m_originals.erase(original);
}

} // namespace qz::db
