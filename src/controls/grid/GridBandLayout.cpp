/*
 * Builds a banded layout once from bands and columns, then places it in pixels on demand. arrange
 * orders the shown bands parents first and gathers each band's shown columns into cells, each with
 * a line and a place. From the cells it derives the header sections, the record's line count and
 * the caption rows. placeColumns gives first-line cells their sections' spans and lets lower lines
 * share their band's span; placeBands spans each band over its own columns and those of its
 * descendants. Inside the layout, bands are identified by their place in m_bands, not by the
 * caller's band index.
 */
#include "controls/grid/GridBandLayout.h"

#include "controls/grid/TgwxGridBand.h"
#include "controls/grid/TgwxGridColumn.h"

#include <QHeaderView>
#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <tuple>

namespace qz::controls {

namespace {

// The parent of each band; -1 for a top band, for a parent that does not exist, and for the band
// that closes a chain of parents going round.
QList<int> parentsOf(const QList<TgwxGridBand*>& bands) {
    const qsizetype count = bands.size();
    QList<int> parents(count, -1);
    for (qsizetype i = 0; i < count; ++i) {
        const int parent = bands[i]->position()->BandIndex;
        // A parent that is out of range or names the band itself counts as none.
        parents[i] = parent >= 0 && parent < count && parent != i ? parent : -1;
    }
    for (qsizetype i = 0; i < count; ++i) {
        qsizetype steps = 0;
        // Any walk longer than count steps must be going round, so the band whose walk it is loses
        // its parent. For example, bands 0 and 1 naming each other: band 0's walk takes 3 steps,
        // so it becomes a top band and band 1 stays its child.
        for (int at = parents[i]; at >= 0 && steps <= count; at = parents[at])
            ++steps;
        if (steps > count)
            parents[i] = -1;
    }
    return parents;
}

bool isShown(const TgwxGridColumn& column) {
    // Columns with a group index of 0 or more are left out, just like hidden ones.
    return column.visible() && column.groupIndex() < 0;
}

// Starts inverted, so the first add sets both ends; it is valid only after a span of nonzero width
// has been added.
struct Extent {
    int left = INT_MAX;
    int right = INT_MIN;
    void add(int from, int to) {
        left = std::min(left, from);
        right = std::max(right, to);
    }
    bool valid() const { return left < right; }
};

} // namespace

GridBandLayout GridBandLayout::arrange(const QList<TgwxGridBand*>& bands,
                                       const QList<TgwxGridColumn*>& columns) {
    GridBandLayout layout;
    const QList<int> parents = parentsOf(bands);
    QList<int> placeOf(bands.size(), -1); // band index -> place among the shown bands
    // Shown bands parents first, each band's children in the order of their ColIndex.
    std::function<void(int, int, int)> visit = [&](int parent, int parentPlace, int level) {
        QList<int> children;
        for (qsizetype i = 0; i < bands.size(); ++i)
            if (parents[i] == parent && bands[i]->visible())
                children << int(i);
        // stable_sort keeps index order among bands with equal ColIndex.
        std::stable_sort(children.begin(), children.end(), [&](int a, int b) {
            return bands[a]->position()->ColIndex < bands[b]->position()->ColIndex;
        });
        for (const int band : std::as_const(children)) {
            placeOf[band] = int(layout.m_bands.size());
            layout.m_bands << Band{bands[band]->caption(), parentPlace, level, false};
            visit(band, placeOf[band], level + 1);
        }
    };
    if (bands.isEmpty())
        layout.m_bands << Band{}; // all columns in one band without caption
    else
        visit(-1, -1, 0);

    // The columns of each band, after those of its child bands.
    std::function<void(int)> collect = [&](int place) {
        for (qsizetype child = place + 1; child < layout.m_bands.size(); ++child)
            if (layout.m_bands[child].parent == place)
                collect(int(child));
        QList<const TgwxGridColumn*> own;
        QList<int> modelColumns;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const int band = columns[i]->position()->BandIndex;
            // Without bands, every column belongs to place 0. A column whose band is out of range,
            // hidden, or under a hidden band maps to -1 and matches no place.
            const int bandPlace = bands.isEmpty()                      ? 0
                                  : band >= 0 && band < placeOf.size() ? placeOf[band]
                                                                       : -1;
            if (bandPlace == place && isShown(*columns[i])) {
                own << columns[i];
                modelColumns << int(i);
            }
        }
        layout.addCells(place, own, modelColumns);
    };
    for (qsizetype place = 0; place < layout.m_bands.size(); ++place)
        if (layout.m_bands[place].parent < 0)
            collect(int(place));

    // Caption rows as deep as the bands that hold columns.
    QList<bool> used(layout.m_bands.size(), false);
    for (const Cell& cell : std::as_const(layout.m_cells)) {
        // Sections follow the order of m_cells, so the header's sections run band by band, in
        // ColIndex order within each band.
        if (cell.line == 0)
            layout.m_sections << cell.column;
        layout.m_lines = std::max(layout.m_lines, cell.line + cell.lineCount);
        // Marks the cell's band and its ancestors. The walk stops at a band already marked,
        // because that band's ancestors are marked as well.
        for (int band = cell.band; band >= 0 && !used[band]; band = layout.m_bands[band].parent)
            used[band] = true;
    }
    // fillDown needs the final m_lines, so it runs only after every cell has been counted.
    layout.fillDown();
    for (qsizetype place = 0; place < layout.m_bands.size(); ++place) {
        const Band& band = layout.m_bands[place];
        if (!used[place])
            continue;
        if (band.parent >= 0)
            layout.m_bands[band.parent].hasChildren = true;
        // Caption rows go as deep as the deepest band that is used; without bands, the single band
        // has no caption row.
        if (!bands.isEmpty())
            layout.m_captionRows = std::max(layout.m_captionRows, band.level + 1);
    }
    return layout;
}

// The band's RowIndex values, in their order, become its lines 0, 1, ...
void GridBandLayout::addCells(int band, const QList<const TgwxGridColumn*>& columns,
                              const QList<int>& modelColumns) {
    std::set<int> rows;
    for (const TgwxGridColumn* column : std::as_const(columns))
        rows.insert(column->position()->RowIndex);
    QList<Cell> cells;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const TgwxGridColumnPosition& position = *columns[i]->position();
        const int line = int(std::distance(rows.begin(), rows.find(position.RowIndex)));
        cells << Cell{modelColumns[i],
                      band,
                      line,
                      std::max(position.LineCount, 1),
                      position.ColIndex,
                      std::max(columns[i]->width(), 1)};
    }
    // Cells are ordered by line, then by ColIndex; the stable sort keeps column order among ties.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return std::tie(a.line, a.place) < std::tie(b.line, b.place);
    });
    m_cells << cells;
}

// A band with fewer lines than the record has lets the columns of its last line reach down.
void GridBandLayout::fillDown() {
    QList<int> bandLines(m_bands.size(), 0);
    for (const Cell& cell : std::as_const(m_cells))
        bandLines[cell.band] = std::max(bandLines[cell.band], cell.line + cell.lineCount);
    for (Cell& cell : m_cells)
        if (cell.line + cell.lineCount == bandLines[cell.band])
            cell.lineCount = m_lines - cell.line;
}

int GridBandLayout::bandOfSection(int column) const {
    for (const Cell& cell : m_cells)
        if (cell.column == column && cell.line == 0)
            return cell.band;
    return -1;
}

QList<GridBandLayout::PlacedColumn> GridBandLayout::placeColumns(const QHeaderView& header) const {
    QList<PlacedColumn> placed;
    QList<Extent> extents(m_bands.size());
    for (const Cell& cell : m_cells) {
        // Only first-line cells have sections, and hidden sections add no span, so a band's extent
        // covers only the sections it actually shows.
        if (cell.line != 0 || header.isSectionHidden(cell.column))
            continue;
        const int left = header.sectionViewportPosition(cell.column);
        const int right = left + header.sectionSize(cell.column);
        placed << PlacedColumn{cell.column, cell.band, left, right, 0, cell.lineCount};
        extents[cell.band].add(left, right);
    }
    for (qsizetype band = 0; band < m_bands.size(); ++band)
        if (extents[band].valid())
            placeLowerLines(placed, int(band), extents[band].left, extents[band].right);
    return placed;
}

// Each lower line shares the band's width among its columns, in proportion to their widths;
// columns reaching down from the lines above keep their place at the band's edges.
void GridBandLayout::placeLowerLines(QList<PlacedColumn>& placed, int band, int left,
                                     int right) const {
    for (int line = 1; line < m_lines; ++line) {
        QList<const Cell*> onLine;
        int weights = 0;
        for (const Cell& cell : m_cells)
            if (cell.band == band && cell.line == line) {
                onLine << &cell;
                weights += cell.weight;
            }
        if (onLine.isEmpty())
            continue;
        int from = left;
        int to = right;
        // Narrows the span past any column from an earlier line that still covers this line and
        // overlaps an edge. The loop repeats until nothing moves, because one narrowing can bring
        // another such column onto the new edge.
        for (bool moved = true; moved;) {
            moved = false;
            for (const PlacedColumn& above : std::as_const(placed)) {
                if (above.band != band || above.line >= line ||
                    above.line + above.lineCount <= line)
                    continue;
                if (above.left <= from && above.right > from) {
                    from = above.right;
                    moved = true;
                }
                if (above.right >= to && above.left < to) {
                    to = above.left;
                    moved = true;
                }
            }
        }
        int x = from;
        for (qsizetype i = 0; i < onLine.size(); ++i) {
            const Cell& cell = *onLine[i];
            // Every column but the last takes its weight's share of the span, rounded down; the
            // last takes what remains, so the line ends exactly at `to`. A 100-pixel span with
            // weights 1, 1, 1 gives 33, 33 and 34.
            const int width = i + 1 == onLine.size()
                                  ? std::max(to - x, 0)
                                  : std::max(to - from, 0) * cell.weight / std::max(weights, 1);
            placed << PlacedColumn{cell.column, band, x, x + width, line, cell.lineCount};
            x += width;
        }
    }
}

QList<GridBandLayout::PlacedBand> GridBandLayout::placeBands(const QHeaderView& header) const {
    // No caption rows means no bands, or none that holds a column, so there are no band captions
    // to place.
    if (m_captionRows == 0)
        return {};
    QList<Extent> extents(m_bands.size());
    // The walk up the parents makes each band span its own columns and all its descendants'
    // columns.
    for (const PlacedColumn& column : placeColumns(header))
        for (int band = column.band; band >= 0; band = m_bands[band].parent)
            extents[band].add(column.left, column.right);
    QList<PlacedBand> placed;
    for (qsizetype place = 0; place < m_bands.size(); ++place) {
        const Band& band = m_bands[place];
        if (extents[place].valid())
            placed << PlacedBand{band.caption, extents[place].left, extents[place].right,
                                 band.level, band.hasChildren ? 1 : m_captionRows - band.level};
    }
    return placed;
}

} // namespace qz::controls
