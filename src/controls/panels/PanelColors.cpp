/*
 * Converts colours between RGB and hue, lightness and saturation on a 0..240 scale, and back
 * again. toHls and fromHls share the Scale constant. fromHls rebuilds each channel through
 * hueToChannel at hue plus 80, hue, and hue minus 80. lighterColor and darkerColor convert, move
 * only the lightness and convert back, so hue and saturation are kept up to rounding.
 */
#include "controls/panels/PanelColors.h"

#include <algorithm>
#include <cmath>

namespace qz::controls {

namespace {

constexpr double Scale = 240.0;

// Wraps the hue once into 0..240, rises from low to high over the first sixth, holds high until
// the half, and falls back over the next sixth. Example: low 0, high 1, hue 20 gives 0.5.
double hueToChannel(double low, double high, double hue) {
    if (hue < 0)
        hue += Scale;
    if (hue > Scale)
        hue -= Scale;
    if (hue < Scale / 6)
        return low + (high - low) * hue / (Scale / 6);
    if (hue < Scale / 2)
        return high;
    if (hue < Scale * 2 / 3)
        return low + (high - low) * (Scale * 2 / 3 - hue) / (Scale / 6);
    return low;
}

int clipChannel(double value) {
    return std::clamp(int(std::lround(value)), 0, 255);
}

} // namespace

HlsColor toHls(const QColor& colour) {
    const double red = colour.redF();
    const double green = colour.greenF();
    const double blue = colour.blueF();
    const double high = std::max({red, green, blue});
    const double low = std::min({red, green, blue});
    const double lightness = (high + low) / 2;
    if (high == low)
        return {0, int(std::lround(lightness * Scale)), 0};
    const double spread = high - low;
    const double saturation =
        lightness <= 0.5 ? spread / (high + low) : spread / (2.0 - high - low);
    double hue = 0;
    // Yields the sextant of the strongest channel in about -1..5. Pure red (1,0,0) gives 0, with
    // lightness 120 and saturation 240.
    if (high == red)
        hue = (green - blue) / spread;
    else if (high == green)
        hue = 2.0 + (blue - red) / spread;
    else
        hue = 4.0 + (red - green) / spread;
    hue *= Scale / 6;
    // The red sextant goes negative when blue exceeds green, so it wraps to the top of the scale.
    if (hue < 0)
        hue += Scale;
    // Rounding can reach 240, for example from 239.6, and the modulo folds it back to 0.
    return {int(std::lround(hue)) % int(Scale), int(std::lround(lightness * Scale)),
            int(std::lround(saturation * Scale))};
}

QColor fromHls(const HlsColor& hls) {
    const double lightness = hls.lightness / Scale;
    const double saturation = hls.saturation / Scale;
    if (hls.saturation == 0) {
        const int grey = clipChannel(lightness * 255);
        return QColor(grey, grey, grey);
    }
    const double high = lightness <= 0.5 ? lightness * (1 + saturation)
                                         : lightness + saturation - lightness * saturation;
    const double low = 2 * lightness - high;
    const double hue = hls.hue;
    // Red is read a third of the circle ahead of the hue and blue a third behind it.
    return QColor(clipChannel(hueToChannel(low, high, hue + Scale / 3) * 255),
                  clipChannel(hueToChannel(low, high, hue) * 255),
                  clipChannel(hueToChannel(low, high, hue - Scale / 3) * 255));
}

QColor lighterColor(const QColor& colour, int amount) {
    HlsColor hls = toHls(colour);
    hls.lightness = std::min(hls.lightness + amount, 255);
    return fromHls(hls);
}

QColor darkerColor(const QColor& colour, int amount) {
    HlsColor hls = toHls(colour);
    hls.lightness = std::max(hls.lightness - amount, 0);
    return fromHls(hls);
}

} // namespace qz::controls
