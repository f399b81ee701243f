#pragma once

#include "platform/vcl/VclTypes.h"

#include <QRect>
#include <optional>

class QWidget;

namespace qz::vcl {

// Where a control that is not aligned goes when its container's client area changes, taken from
// its bounds when it was last placed: its distances to the four edges of the client area, its own
// size, and the position of its centre as a fraction of the client area's width and height
// (none when that extent was zero).
struct AnchorRules {
    int leftGap = 0;
    int topGap = 0;
    int rightGap = 0;
    int bottomGap = 0;
    int width = 0;
    int height = 0;
    std::optional<double> centreX;
    std::optional<double> centreY;

    static AnchorRules of(const QRect& bounds, const QRect& clientArea);

    // The bounds in `clientArea` by `anchors`, per direction: both edges anchored keep both
    // distances and stretch (never below zero); one edge keeps its distance and the size; no
    // edge keeps the centre at the same fraction of the client area (or, when that fraction is
    // unknown, the distance to the left or top edge).
    QRect boundsIn(const QRect& clientArea, TAnchors anchors) const;
};

// Places the visible TControl children of `container` in its client area (contentsRect()) the
// traditional way: first alTop controls from the top down (ordered by their Top), then alBottom
// from the bottom up (the lowest first), alLeft from the left (by Left), alRight from the right
// (the rightmost first), each taking its strip from what remains; alClient controls fill what is
// left. Ties keep the order of creation. Controls aligned alNone follow their Anchors by the
// rules remembered when they were last placed; alCustom controls and widgets that are no
// TControl keep their bounds. Nothing happens while the container is being loaded.
void arrangeChildren(QWidget* container);

// Makes each TControl child of `container` remember its anchor rules from its present bounds.
void rememberChildAnchors(QWidget* container);

} // namespace qz::vcl
