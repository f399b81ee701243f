/*
 * Builds a tab's outline for each tab style by drawing it once for a tab on the top side, then
 * mapping that path onto the tab's real side and rectangle with an affine transform. The path is
 * closed along the edge that opens onto the page.
 */
#include "controls/tabs/TabShapes.h"

#include <QTransform>
#include <algorithm>

namespace qz::controls {

namespace {

// The outline drawn for a tab on the top side: `length` wide, `thickness` high, its open edge
// (towards the page) at the bottom.
QPainterPath topShape(qreal length, qreal thickness, tabs::TgwxTabStyle style, qreal cut) {
    // Capping the slant at a quarter of the length keeps the two slants of a short tab from
    // crossing: 20 thick and 100 long gives 10, 30 long gives 7.5.
    const qreal slant = std::min(thickness / 2, length / 4);
    QPainterPath path;
    switch (style) {
    case tabs::tsSingleSlant:
        path.moveTo(0, thickness);
        path.lineTo(0, 0);
        path.lineTo(length - slant, 0);
        path.lineTo(length, thickness);
        break;
    case tabs::tsDoubleSlant:
        path.moveTo(0, thickness);
        path.lineTo(slant, 0);
        path.lineTo(length - slant, 0);
        path.lineTo(length, thickness);
        break;
    case tabs::tsCutCorner:
        cut = std::min({cut, length / 2, thickness});
        path.moveTo(0, thickness);
        path.lineTo(0, cut);
        path.lineTo(cut, 0);
        path.lineTo(length - cut, 0);
        path.lineTo(length, cut);
        path.lineTo(length, thickness);
        break;
    case tabs::tsRoundCorners: {
        // The corner radius is at most 4 and never more than half the tab's length or thickness.
        const qreal radius = std::min({qreal(4), length / 2, thickness / 2});
        path.moveTo(0, thickness);
        path.lineTo(0, radius);
        path.quadTo(0, 0, radius, 0);
        path.lineTo(length - radius, 0);
        path.quadTo(length, 0, length, radius);
        path.lineTo(length, thickness);
        break;
    }
    }
    path.closeSubpath();
    return path;
}

// Takes the top-side outline (along x, outer edge at y 0) to the tab's side and rectangle.
QTransform sideTransform(const QRect& rect, tabs::TgwxTabOrientation orientation) {
    switch (orientation) {
    case tabs::toTop:
        return QTransform::fromTranslate(rect.x(), rect.y());
    case tabs::toBottom:
        // Mirrors y so the outer edge lands on the rectangle's bottom.
        return QTransform(1, 0, 0, -1, rect.x(), rect.y() + rect.height());
    case tabs::toLeft:
        // Swaps x and y: along becomes down, and the outer edge lands on the left.
        return QTransform(0, 1, 1, 0, rect.x(), rect.y());
    case tabs::toRight:
        // x becomes y, and y maps to rect.x() + width - y, so the outer edge lands on the right.
        return QTransform(0, 1, -1, 0, rect.x() + rect.width(), rect.y());
    }
    return {};
}

} // namespace

QPainterPath tabShape(const QRect& rect, tabs::TgwxTabStyle style,
                      tabs::TgwxTabOrientation orientation, int cutCornerSize) {
    const bool horizontal = orientation == tabs::toTop || orientation == tabs::toBottom;
    const qreal length = horizontal ? rect.width() : rect.height();
    const qreal thickness = horizontal ? rect.height() : rect.width();
    return sideTransform(rect, orientation).map(topShape(length, thickness, style, cutCornerSize));
}

} // namespace qz::controls
