#pragma once

#include "controls/tabs/TabTypes.h"

#include <QPainterPath>
#include <QRect>

namespace qz::controls {

// The outline of a tab in `rect`, open towards the page: single slant (the far side slanted),
// double slant, cut corners of `cutCornerSize` or round corners, turned for the side the tabs
// sit on.
QPainterPath tabShape(const QRect& rect, tabs::TgwxTabStyle style,
                      tabs::TgwxTabOrientation orientation, int cutCornerSize);

} // namespace qz::controls
