/*
 * Derives a control's frame widths and frame colours, and its palette and font, from an edit style
 * item. frameMargins turns the border style into a line width on each named edge, and paintFrame
 * fills exactly those margins as solid bands, so a control should reserve the same margins that it
 * paints. The overloads that take only the style use the style's own edges.
 */
#include "controls/common/EditStyleLook.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace qz::controls {

using namespace styles;

namespace {

// ebsThick and ebs3D are two pixels wide, ebsNone is zero, and every other border style is one.
int lineWidth(TEditBorderStyle border) {
    switch (border) {
    case ebsNone:
        return 0;
    case ebsThick:
    case ebs3D:
        return 2;
    default:
        return 1;
    }
}

// Without an explicit border colour, a single border takes the palette's text colour and any other
// border style takes the mid tone.
QColor frameColor(const TgwxEditStyleItem& style) {
    if (style.borderColor.isValid())
        return style.borderColor;
    const QPalette palette = QApplication::palette();
    return style.borderStyle == ebsSingle ? palette.color(QPalette::WindowText)
                                          : palette.color(QPalette::Mid);
}

} // namespace

QMargins EditStyleLook::frameMargins(const TgwxEditStyleItem& style) {
    return frameMargins(style, style.edges);
}

QMargins EditStyleLook::frameMargins(const TgwxEditStyleItem& style, TEdgeBorders edges) {
    const int width = lineWidth(style.borderStyle);
    return {edges & bLeft ? width : 0, edges & bTop ? width : 0, edges & bRight ? width : 0,
            edges & bBottom ? width : 0};
}

void EditStyleLook::paintFrame(QPainter& painter, const QRect& bounds,
                               const TgwxEditStyleItem& style) {
    paintFrame(painter, bounds, style, style.edges);
}

void EditStyleLook::paintFrame(QPainter& painter, const QRect& bounds,
                               const TgwxEditStyleItem& style, TEdgeBorders edges) {
    const QMargins margins = frameMargins(style, edges);
    const QColor colour = frameColor(style);
    // A 3D border paints its right and bottom bands in the palette's light colour, so they differ
    // from the left and top bands; the other styles use one colour all round.
    const QColor light =
        style.borderStyle == ebs3D ? QApplication::palette().color(QPalette::Light) : colour;
    painter.fillRect(QRect(bounds.left(), bounds.top(), margins.left(), bounds.height()), colour);
    painter.fillRect(QRect(bounds.left(), bounds.top(), bounds.width(), margins.top()), colour);
    // QRect::right() is left + width - 1, so right() + 1 - margin starts the band margin pixels
    // inside the outer edge. For bounds spanning x 0..99 with a margin of 2, x 98 and 99 are
    // filled.
    painter.fillRect(
        QRect(bounds.right() + 1 - margins.right(), bounds.top(), margins.right(), bounds.height()),
        light);
    painter.fillRect(QRect(bounds.left(), bounds.bottom() + 1 - margins.bottom(), bounds.width(),
                           margins.bottom()),
                     light);
}

void EditStyleLook::applyColors(QWidget& widget, const TgwxEditStyleItem& style) {
    QPalette palette = widget.palette();
    if (style.color.isValid()) {
        palette.setColor(QPalette::Base, style.color);
        palette.setColor(QPalette::Window, style.color);
        // Kinds without a text field (a closed combo box) paint their face in the button role.
        palette.setColor(QPalette::Button, style.color);
    }
    if (style.fontColor.isValid()) {
        palette.setColor(QPalette::Text, style.fontColor);
        palette.setColor(QPalette::WindowText, style.fontColor);
        palette.setColor(QPalette::ButtonText, style.fontColor);
    }
    widget.setPalette(palette);
    // The background is filled only when the style gives a colour; otherwise the parent shows
    // through.
    widget.setAutoFillBackground(style.color.isValid());
    QFont font = widget.font();
    if (!style.fontName.isEmpty())
        font.setFamily(style.fontName);
    // A font size of zero or less keeps the widget's current size.
    if (style.fontSize > 0)
        font.setPointSize(style.fontSize);
    widget.setFont(font);
}

} // namespace qz::controls
