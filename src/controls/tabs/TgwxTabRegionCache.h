#pragma once

#include <QList>
#include <QRect>
#include <QRegion>
#include <functional>
#include <stdexcept>

namespace qz::controls {

// The shapes of the tabs last drawn, most recently used first: a shape is looked up by its exact
// rectangle and made only on a miss; beyond the capacity the least recently used one goes.
class TgwxTabRegionCache {
public:
    static constexpr int KeepAll = -1;

    int capacity() const { return m_capacity; }
    // -1 keeps every shape; 0 and anything below -1 throw std::invalid_argument. A lower
    // capacity drops shapes from the end.
    void setCapacity(int capacity);
    int count() const { return int(m_entries.size()); }
    // Forgets every shape (the tabs were laid out or shaped anew).
    void clear() { m_entries.clear(); }

    // The shape of `rect`, made by `make` when it is not kept.
    QRegion regionFor(const QRect& rect, const std::function<QRegion()>& make);
    // The rectangles kept, most recently used first.
    QList<QRect> rects() const;

private:
    struct Entry {
        QRect rect;
        QRegion region;
    };
    void trim();

    QList<Entry> m_entries;
    int m_capacity = 1;
};

} // namespace qz::controls
