#pragma once

#include "runtime/styles/TgwxEditStyles.h"

#include <QMargins>
#include <QRect>

class QPainter;
class QWidget;

namespace qz::controls {

// How an edit style shows on a control: the frame it draws on the edges the style names, and the
// colours and font of the text inside.
struct EditStyleLook {
    static QMargins frameMargins(const styles::TgwxEditStyleItem& style);
    static void paintFrame(QPainter& painter, const QRect& bounds,
                           const styles::TgwxEditStyleItem& style);
    // The same on the edges given instead of the style's (kinds that always frame all four).
    static QMargins frameMargins(const styles::TgwxEditStyleItem& style,
                                 styles::TEdgeBorders edges);
    static void paintFrame(QPainter& painter, const QRect& bounds,
                           const styles::TgwxEditStyleItem& style, styles::TEdgeBorders edges);
    // Background, text colour and font of `widget` (and the widgets inside it).
    static void applyColors(QWidget& widget, const styles::TgwxEditStyleItem& style);
};

} // namespace qz::controls
