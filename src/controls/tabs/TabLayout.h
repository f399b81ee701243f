#pragma once

#include "controls/tabs/TabTypes.h"

#include <QList>
#include <QRect>
#include <QSize>

namespace qz::controls {

// Where the tabs of a tab control go, apart from drawing. Every tab is given the same size (the
// largest measured, unless TabWidth or TabHeight fixes one dimension); single-line mode shows the
// tabs from the first visible one on, multi-line mode wraps them into rows, each row offset by
// the row thickness less RowOverlap and indented by RowIndent. With AlignTabs the free length of
// each row is shared among its tabs. Rectangles are in the control's coordinates.
struct TabLayoutInput {
    QSize controlSize;
    // One entry per tab: whether it is shown at all, and the size its caption and image need,
    // as drawn (a vertical caption is taller than wide).
    QList<bool> visible;
    QList<QSize> measured;
    int tabWidth = 0;
    int tabHeight = 0;
    tabs::TgwxTabOrientation orientation = tabs::toTop;
    tabs::TgwxTabSequence sequence = tabs::tsStandard;
    tabs::TgwxTabStyle style = tabs::tsSingleSlant;
    bool multiLine = false;
    bool alignTabs = false;
    int margin = 0;
    int rowIndent = 5;
    int rowOverlap = 5;
    // Single-line mode: the first tab shown, and the room the scroller and close button take at
    // the end of the row.
    int firstVisible = 0;
    int reservedLength = 0;
};

struct TabLayoutResult {
    // Per tab; empty for a hidden tab or one scrolled out of a single row.
    QList<QRect> rects;
    // Per tab: the row it is in (-1 when not placed).
    QList<int> rows;
    int rowCount = 0;
    // The thickness of the band the tabs take across the control's tab side.
    int bandThickness = 0;
    // Single-line mode: whether every visible tab fits without scrolling, and the visible tabs
    // shown completely with this first tab.
    bool allFit = true;
    QList<bool> fullyShown;
};

bool horizontalTabs(tabs::TgwxTabOrientation orientation);

TabLayoutResult layoutTabs(const TabLayoutInput& input);

// The client area left for pages once the band of tabs is taken off its side.
QRect pageArea(const QSize& controlSize, tabs::TgwxTabOrientation orientation, int bandThickness);

} // namespace qz::controls
