/*
 * Places the tabs of a tab control from plain inputs, without a widget. layoutTabs gives every
 * visible tab the common size and lays them out in row terms: along the tab side, and across from
 * the control's outer edge. It uses the single-line or the multi-line routine, and each maps
 * places to control coordinates through toControl. It then reports the band thickness that
 * pageArea takes off the control's tab side.
 */
#include "controls/tabs/TabLayout.h"

#include <algorithm>

namespace qz::controls {

namespace {

// A tab's place in row terms: from `along` for `length` along the row, from `across` (counted
// from the control's outer edge) for `thickness`.
struct RowPlace {
    int along = 0;
    int length = 0;
    int across = 0;
    int thickness = 0;
};

// Mirrors reversed sequences along the row: in a row 200 long, a tab at 10 of length 50 lands at
// 140. On the bottom and right sides `across` runs inwards from the far edge, so row 0 always lies
// at the outer edge.
QRect toControl(const RowPlace& place, const TabLayoutInput& input) {
    const int length =
        horizontalTabs(input.orientation) ? input.controlSize.width() : input.controlSize.height();
    const int along =
        input.sequence == tabs::tsReverse ? length - place.along - place.length : place.along;
    const QSize size = input.controlSize;
    switch (input.orientation) {
    case tabs::toTop:
        return QRect(along, place.across, place.length, place.thickness);
    case tabs::toBottom:
        return QRect(along, size.height() - place.across - place.thickness, place.length,
                     place.thickness);
    case tabs::toLeft:
        return QRect(place.across, along, place.thickness, place.length);
    case tabs::toRight:
        return QRect(size.width() - place.across - place.thickness, along, place.thickness,
                     place.length);
    }
    return {};
}

// The common tab size: the largest measured, or TabWidth and TabHeight where they are set.
QSize commonSize(const TabLayoutInput& input) {
    // An invalid size until the first expandedTo; value() reads a tab beyond the visible list as
    // hidden.
    QSize largest;
    for (qsizetype index = 0; index < input.measured.size(); ++index) {
        if (input.visible.value(index))
            largest = largest.expandedTo(input.measured[index]);
    }
    return {input.tabWidth > 0 ? input.tabWidth : largest.width(),
            input.tabHeight > 0 ? input.tabHeight : largest.height()};
}

void layoutSingleLine(const TabLayoutInput& input, int along, int across, int length,
                      TabLayoutResult& result) {
    const int count = int(input.visible.size());
    const int end = length - input.margin - input.reservedLength;
    int total = 0;
    for (int index = 0; index < count; ++index)
        total += input.visible[index] ? along : 0;
    // Counts the tabs before firstVisible too, so scrolling does not change allFit.
    result.allFit = total <= length - 2 * input.margin - input.reservedLength;
    int position = input.margin;
    for (int index = std::max(0, input.firstVisible); index < count; ++index) {
        if (!input.visible[index])
            continue;
        if (position < end) {
            result.rects[index] = toControl({position, along, 0, across}, input);
            result.rows[index] = 0;
        }
        // A tab that starts before `end` is placed whole even if it runs into the reserved room.
        // Example: with end 258 and tabs 80 long from 2, tabs start at 2, 82, 162 and 242; the
        // last is placed but not fully shown (322 > 258).
        result.fullyShown[index] = position + along <= end;
        position += along;
    }
}

QList<QList<int>> wrapIntoRows(const TabLayoutInput& input, int along, int length) {
    QList<QList<int>> rows;
    int used = 0;
    for (int index = 0; index < input.visible.size(); ++index) {
        if (!input.visible[index])
            continue;
        const int room = length - 2 * input.margin - int(rows.size() - 1) * input.rowIndent;
        // A new row opens only when the current one already has a tab, so no row is empty, even
        // for a tab longer than the room. Example: length 300, no margin, indent 5, tabs 100 long:
        // tabs 0 to 2 fill row 0, and tab 3 opens row 1, whose room is 295.
        if (rows.isEmpty() || (used + along > room && !rows.last().isEmpty())) {
            rows.append(QList<int>());
            used = 0;
        }
        rows.last().append(index);
        used += along;
    }
    return rows;
}

void layoutMultiLine(const TabLayoutInput& input, int along, int across, int length,
                     bool lengthFixed, TabLayoutResult& result) {
    const QList<QList<int>> rows = wrapIntoRows(input, along, length);
    result.rowCount = int(rows.size());
    const int rowCount = result.rowCount;
    for (int row = 0; row < rowCount; ++row) {
        const QList<int>& tabsOfRow = rows[row];
        const int tabCount = int(tabsOfRow.size());
        int free = 0;
        // A fixed TabWidth or TabHeight along the row turns stretching off; every row's free
        // length is taken with the deepest indent.
        if (input.alignTabs && !lengthFixed) {
            free = length - 2 * input.margin - (rowCount - 1) * input.rowIndent - tabCount * along -
                   (input.style == tabs::tsRoundCorners ? 4 : 0);
            free = std::max(0, free);
        }
        int position = input.margin + row * input.rowIndent;
        // Rows overlap: tabs 20 thick with overlap 5 put row 1 at 15.
        const int acrossStart = row * (across - input.rowOverlap);
        for (int place = 0; place < tabCount; ++place) {
            // The remainder goes one unit each to the first tabs: 10 free over 3 tabs gives 4, 3,
            // 3.
            const int extra = free / tabCount + (place < free % tabCount ? 1 : 0);
            const int index = tabsOfRow[place];
            result.rects[index] = toControl({position, along + extra, acrossStart, across}, input);
            result.rows[index] = row;
            result.fullyShown[index] = true;
            position += along + extra;
        }
    }
}

} // namespace

bool horizontalTabs(tabs::TgwxTabOrientation orientation) {
    return orientation == tabs::toTop || orientation == tabs::toBottom;
}

TabLayoutResult layoutTabs(const TabLayoutInput& input) {
    const int count = int(input.visible.size());
    TabLayoutResult result;
    result.rects.resize(count);
    // Unplaced tabs keep row -1, an empty rectangle and fullyShown false; with none visible the
    // result has no rows and a band of 0.
    result.rows.fill(-1, count);
    result.fullyShown.fill(false, count);
    if (std::ranges::none_of(input.visible, [](bool shown) { return shown; }))
        return result;
    const bool horizontal = horizontalTabs(input.orientation);
    const QSize size = commonSize(input);
    const int along = horizontal ? size.width() : size.height();
    const int across = horizontal ? size.height() : size.width();
    const int length = horizontal ? input.controlSize.width() : input.controlSize.height();
    if (input.multiLine) {
        const bool lengthFixed = horizontal ? input.tabWidth > 0 : input.tabHeight > 0;
        layoutMultiLine(input, along, across, length, lengthFixed, result);
    } else {
        result.rowCount = 1;
        layoutSingleLine(input, along, across, length, result);
    }
    // Three rows 20 thick with overlap 5 take 20 + 2 × 15 = 50.
    result.bandThickness = across + (result.rowCount - 1) * (across - input.rowOverlap);
    return result;
}

QRect pageArea(const QSize& controlSize, tabs::TgwxTabOrientation orientation, int bandThickness) {
    const QRect all(QPoint(0, 0), controlSize);
    switch (orientation) {
    case tabs::toTop:
        return all.adjusted(0, bandThickness, 0, 0);
    case tabs::toBottom:
        return all.adjusted(0, 0, 0, -bandThickness);
    case tabs::toLeft:
        return all.adjusted(bandThickness, 0, 0, 0);
    case tabs::toRight:
        return all.adjusted(0, 0, -bandThickness, 0);
    }
    return all;
}

} // namespace qz::controls
