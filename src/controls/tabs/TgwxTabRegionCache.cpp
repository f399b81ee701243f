/*
 * Keeps the shapes in a list ordered by last use: hits move to the front, misses are made and
 * prepended, and trim cuts from the back.
 */
#include "controls/tabs/TgwxTabRegionCache.h"

namespace qz::controls {

void TgwxTabRegionCache::setCapacity(int capacity) {
    // A capacity of 0 would drop every shape as soon as it was made.
    if (capacity == 0 || capacity < KeepAll)
        throw std::invalid_argument("Capacity must be -1 (to cache all regions) or > 0");
    m_capacity = capacity;
    trim();
}

QRegion TgwxTabRegionCache::regionFor(const QRect& rect, const std::function<QRegion()>& make) {
    for (qsizetype at = 0; at < m_entries.size(); ++at) {
        // Rectangles must match exactly, and the search is linear.
        if (m_entries[at].rect == rect) {
            m_entries.move(at, 0);
            return m_entries.front().region;
        }
    }
    m_entries.prepend({rect, make()});
    trim();
    return m_entries.front().region;
}

QList<QRect> TgwxTabRegionCache::rects() const {
    QList<QRect> kept;
    for (const Entry& entry : m_entries)
        kept << entry.rect;
    return kept;
}

void TgwxTabRegionCache::trim() {
    if (m_capacity == KeepAll)
        return;
    while (m_entries.size() > m_capacity)
        m_entries.removeLast();
}

} // namespace qz::controls
