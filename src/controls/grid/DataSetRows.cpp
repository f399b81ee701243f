/*
 * Serves a dataset's row cache to the grid, mapping grid rows to the cache's visible rows. While
 * no dataset is set or it is inactive, every member but value answers empty: 0 rows, field -1, a
 * null stamp, row -1, or no move.
 */
#include "controls/grid/DataSetRows.h"

#include "data/dataset/TgwxDataSet.h"
#include "platform/db/RowCache.h"

namespace qz::controls {

int DataSetRows::count() const {
    return m_set && m_set->active() ? m_set->rowCache().recordCount() : 0;
}

int DataSetRows::fieldOf(const QString& name) const {
    return m_set && m_set->active() && !name.isEmpty() ? m_set->rowCache().indexOf(name) : -1;
}

// Unlike the other members, this one checks neither the dataset nor its state, so it needs a set,
// active dataset and a row below count().
const QVariant& DataSetRows::value(int row, int field) const {
    const db::RowCache& cache = m_set->rowCache();
    return cache.valueAt(cache.visibleRow(row), field);
}

QPair<const void*, quint64> DataSetRows::stamp() const {
    if (!m_set || !m_set->active())
        return {nullptr, 0};
    const db::RowCache& cache = m_set->rowCache();
    return {&cache, cache.visibleVersion()};
}

int DataSetRows::currentRow() const {
    if (!m_set || !m_set->active())
        return -1;
    const int recNo = m_set->rowCache().recNo();
    // The cache's recNo counts from 1 and grid rows from 0, so recNo 3 gives row 2; 0 or less
    // means there is no current record.
    return recNo > 0 ? recNo - 1 : -1;
}

bool DataSetRows::moveTo(int row) const {
    if (!m_set || !m_set->active())
        return false;
    const db::RowCache::Bookmark bookmark = m_set->rowCache().visibleRow(row);
    return bookmark != db::RowCache::NoBookmark && m_set->GotoBookmark(bookmark);
}

} // namespace qz::controls
