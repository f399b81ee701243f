#pragma once

#include <QColor>

// Lighter and darker shades of a colour as the panels and the tab control draw their bevels:
// the colour is taken to hue, saturation and lightness on a scale of 0 to 240, the lightness
// moved, and the result taken back with every channel clipped to 0..255.
namespace qz::controls {

struct HlsColor {
    int hue = 0;
    int lightness = 0;
    int saturation = 0;
};

HlsColor toHls(const QColor& colour);
// Lightness above 240 is allowed: it gives channels above 255, which are clipped.
QColor fromHls(const HlsColor& hls);

// Lightness plus `amount`, at most 255.
QColor lighterColor(const QColor& colour, int amount);
// Lightness minus `amount`, at least 0.
QColor darkerColor(const QColor& colour, int amount);

} // namespace qz::controls
