/*
 * Paints a tab control in one pass over a QPainter: the background, then the card, then each tab's
 * face and caption, reading layout, colours and options from the control. Each stage first emits
 * the control's paint signal with a `handled` flag, and a handler that sets it replaces the
 * default fill; captions are drawn either way. Tabs are drawn far to near, so the current tab,
 * drawn last, overlaps its neighbours and opens onto the card.
 */
#include "controls/tabs/TabPainter.h"

#include "controls/panels/PanelColors.h"
#include "controls/tabs/TabShapes.h"
#include "controls/tabs/TgwxCustomTabControl.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

namespace qz::controls {

namespace {

// Pictures are drawn 16 by 16 unless stretched.
constexpr int iconExtent = 16;
// Thickness of the current tab's highlight bar; the caption keeps the same amount clear at its top
// on horizontal sides and at its left on vertical ones.
constexpr int highlightBar = 3;

// The complement of a colour, for hot-tracking by contrast.
QColor complementOf(const QColor& colour) {
    // Alpha is dropped; (200, 100, 0) becomes (55, 155, 255).
    return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}

// Linear mix per channel; a share of 0.35 keeps 65% of `a`.
QColor blend(const QColor& a, const QColor& b, qreal share) {
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

Qt::Alignment alignmentOf(tabs::TgwxHorizontalAlignment horizontal,
                          tabs::TgwxVerticalAlignment vertical) {
    const Qt::Alignment across = vertical == tabs::vaTop      ? Qt::AlignTop
                                 : vertical == tabs::vaBottom ? Qt::AlignBottom
                                                              : Qt::AlignVCenter;
    const Qt::Alignment along = horizontal == tabs::haLeft    ? Qt::AlignLeft
                                : horizontal == tabs::haRight ? Qt::AlignRight
                                                              : Qt::AlignHCenter;
    return across | along;
}

} // namespace

void TabPainter::paint() {
    m_painter.setRenderHint(QPainter::Antialiasing);
    paintBackground();
    paintCard();
    const int current = m_control.tabIndex();
    // Goes from the last tab backwards, skipping the current one, which is drawn last so it lies
    // over its neighbours; with no current tab (-1), every tab is drawn once.
    for (int index = m_control.tabCount() - 1; index >= 0; --index)
        if (index != current)
            paintTab(index);
    if (current >= 0)
        paintTab(current);
}

void TabPainter::paintBackground() {
    bool handled = false;
    const QRect all = m_control.rect();
    Q_EMIT m_control.OnPaintBackground(&m_control, &m_painter, all, handled);
    // A Transparent control without a handler leaves the background unpainted.
    if (!handled && !m_control.Transparent)
        m_painter.fillRect(all, m_control.backgroundColor());
}

void TabPainter::paintCard() {
    // Without rows the band is 0 and the card covers the whole control.
    const int band = m_control.rowCount() > 0 ? m_control.m_layout.bandThickness : 0;
    const QRect card = pageArea(m_control.size(), m_control.TabOrientation, band);
    bool handled = false;
    Q_EMIT m_control.OnPaintCardBackground(&m_control, &m_painter, m_control.rowCount() - 1, card,
                                           handled);
    if (!handled)
        m_painter.fillRect(card, m_control.color());
    if (!m_control.ShowCardFrame)
        return;
    m_painter.setPen(m_control.frameColor());
    m_painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the one-pixel antialiased frame on pixel centres inside the card.
    const QRectF edge = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_control.ShowFullFrame) {
        m_painter.drawRect(edge);
        return;
    }
    // Without the full frame, only the card edge facing the tabs is drawn; the current tab's
    // opening is later painted over it.
    switch (m_control.TabOrientation) {
    case tabs::toTop:
        m_painter.drawLine(edge.topLeft(), edge.topRight());
        break;
    case tabs::toBottom:
        m_painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        break;
    case tabs::toLeft:
        m_painter.drawLine(edge.topLeft(), edge.bottomLeft());
        break;
    case tabs::toRight:
        m_painter.drawLine(edge.topRight(), edge.bottomRight());
        break;
    }
}

QColor TabPainter::faceColor(int index) const {
    const TgwxTabData& tab = m_control.tabs()[index];
    // The current tab takes the card colour, so it reads as part of the page.
    QColor face =
        index == m_control.tabIndex() ? m_control.color() : m_control.tabColors()->Unselected;
    if (m_control.UseColoredTabs && tab.color.isValid())
        face = tab.color;
    // Hot-tracking tints only a non-current tab, and only in the htsTab style: 35% of the hot
    // colour or of its complement.
    if (index == m_control.hotTab() && index != m_control.tabIndex() &&
        m_control.HotTrackStyle == tabs::htsTab) {
        const QColor hot = m_control.HotTrackColorType == tabs::htctComplement
                               ? complementOf(m_control.HotTrackColor)
                               : m_control.HotTrackColor;
        face = blend(face, hot, 0.35);
    }
    return face;
}

void TabPainter::paintTab(int index) {
    const QRect rect = m_control.tabRect(index);
    // Hidden tabs and tabs scrolled out of a single row have an empty rectangle.
    if (rect.isEmpty())
        return;
    bool handled = false;
    Q_EMIT m_control.OnPaintTabBackground(&m_control, &m_painter, index, rect, handled);
    if (!handled)
        paintTabFace(index, rect);
    // The caption is drawn even when a handler painted the face.
    paintCaption(index, rect);
}

void TabPainter::paintTabFace(int index, const QRect& rect) {
    const tabs::TgwxTabOrientation side = m_control.TabOrientation;
    const QPainterPath shape = tabShape(rect, m_control.TabStyle, side, m_control.CutCornerSize);
    const QColor face = faceColor(index);
    if (m_control.ShowShadow && index != m_control.tabIndex()) {
        // Non-current tabs cast a one-pixel shadow down and to the right, filled before the face
        // so only its edge shows.
        m_painter.fillPath(shape.translated(1, 1), m_control.tabColors()->Shadow.darker(115));
    }
    if (m_control.UseGradients) {
        const bool horizontal = horizontalTabs(side);
        QLinearGradient gradient(rect.topLeft(), horizontal ? rect.bottomLeft() : rect.topRight());
        // The gradient runs across the tab, and the lighter colour goes on the outer edge, which
        // is the gradient's start for top and left tabs and its end for bottom and right ones.
        const bool outerFirst = side == tabs::toTop || side == tabs::toLeft;
        gradient.setColorAt(outerFirst ? 0 : 1, lighterColor(face, 30));
        gradient.setColorAt(outerFirst ? 1 : 0, face);
        m_painter.fillPath(shape, gradient);
    } else {
        m_painter.fillPath(shape, face);
    }
    m_painter.setPen(m_control.frameColor());
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(shape);
    if (index != m_control.tabIndex())
        return;
    // The highlight bar along the current tab's outer edge, and its open side onto the card.
    QRect bar;
    // `opening` lies one pixel beyond the tab on the card side, inset one pixel at each end; for a
    // top tab at y 10 and 20 high, it runs along y 30.
    QLine opening;
    switch (side) {
    case tabs::toTop:
        bar = QRect(rect.left() + 2, rect.top() + 1, rect.width() - 4, highlightBar);
        opening = QLine(rect.bottomLeft() + QPoint(1, 1), rect.bottomRight() + QPoint(-1, 1));
        break;
    case tabs::toBottom:
        bar = QRect(rect.left() + 2, rect.bottom() - highlightBar, rect.width() - 4, highlightBar);
        opening = QLine(rect.topLeft() + QPoint(1, -1), rect.topRight() + QPoint(-1, -1));
        break;
    case tabs::toLeft:
        bar = QRect(rect.left() + 1, rect.top() + 2, highlightBar, rect.height() - 4);
        opening = QLine(rect.topRight() + QPoint(1, 1), rect.bottomRight() + QPoint(1, -1));
        break;
    case tabs::toRight:
        bar = QRect(rect.right() - highlightBar, rect.top() + 2, highlightBar, rect.height() - 4);
        opening = QLine(rect.topLeft() + QPoint(-1, 1), rect.bottomLeft() + QPoint(-1, -1));
        break;
    }
    m_painter.fillRect(bar, m_control.tabColors()->HighlightBar);
    // The line is drawn without antialiasing in the face colour so that it exactly covers the card
    // frame under the current tab; antialiasing is restored for the tabs that follow.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(QPen(face, 1));
    m_painter.drawLine(opening);
    m_painter.setRenderHint(QPainter::Antialiasing);
}

// Draws the tab's picture where ImagePosition puts it; returns the area left for the caption.
QRect TabPainter::paintPicture(int index, const QRect& area) {
    const TgwxTabData& tab = m_control.tabs()[index];
    // A disabled tab shows disabledIndex; an index outside the image list means no picture, and
    // the whole area goes to the caption.
    const int picture = tab.enabled ? tab.imageIndex : tab.disabledIndex;
    if (picture < 0 || picture >= m_control.images().size())
        return area;
    const QIcon& icon = m_control.images()[picture];
    const int margin = m_control.ImageMargin;
    const QSize extent(iconExtent, iconExtent);
    // The picture is first aligned within the area less the margin, then pushed to ImagePosition's
    // edge, which overrides the alignment in that direction.
    QRect place = QStyle::alignedRect(
        Qt::LeftToRight, alignmentOf(m_control.ImageAlignment, m_control.ImageAlignmentVertical),
        extent, area.adjusted(margin, margin, -margin, -margin));
    QRect rest = area;
    switch (m_control.ImagePosition) {
    case tabs::ipLeft:
        place.moveLeft(area.left() + margin);
        // Example: with area left 10 and margin 2, the picture spans 12 to 27 and the caption
        // starts at 29.
        rest.setLeft(place.right() + margin);
        break;
    case tabs::ipRight:
        place.moveRight(area.right() - margin);
        rest.setRight(place.left() - margin);
        break;
    case tabs::ipTop:
        place.moveTop(area.top() + margin);
        rest.setTop(place.bottom() + margin);
        break;
    case tabs::ipBottom:
        place.moveBottom(area.bottom() - margin);
        rest.setBottom(place.top() - margin);
        break;
    // ipBack leaves the caption area whole, so the caption is drawn over the picture.
    case tabs::ipBack:
        break;
    case tabs::ipStretch:
        place = area;
        break;
    }
    icon.paint(&m_painter, place, Qt::AlignCenter, tab.enabled ? QIcon::Normal : QIcon::Disabled);
    return rest;
}

void TabPainter::paintCaption(int index, QRect area) {
    const TgwxTabData& tab = m_control.tabs()[index];
    const bool current = index == m_control.tabIndex();
    const bool horizontalSide = horizontalTabs(m_control.TabOrientation);
    // Keep the caption off the highlight bar and the slanted sides.
    const int across = horizontalSide ? area.height() : area.width();
    // Slant styles give up half the tab thickness at a slanted end, other styles 3. A single slant
    // has a straight leading edge, so only the double slant insets both ends. Example: a top tab
    // 20 high in tsSingleSlant gets area.adjusted(3, 3, -10, 0).
    const int slant = m_control.TabStyle == tabs::tsSingleSlant   ? across / 2
                      : m_control.TabStyle == tabs::tsDoubleSlant ? across / 2
                                                                  : 3;
    area = horizontalSide ? area.adjusted(m_control.TabStyle == tabs::tsDoubleSlant ? slant : 3,
                                          highlightBar, -slant, 0)
                          : area.adjusted(highlightBar, 3, 0, -3);
    area = paintPicture(index, area);
    QFont captionFont = m_control.font();
    if (current && m_control.BoldCurrentTab)
        captionFont.setBold(true);
    m_painter.setFont(captionFont);
    const Qt::Alignment alignment =
        alignmentOf(m_control.TextAlignment, m_control.TextAlignmentVertical);
    const auto drawText = [&](const QRect& box, const QColor& colour) {
        m_painter.setPen(colour);
        if (m_control.textOrientation() == tabs::orHorizontal) {
            m_painter.drawText(box, int(alignment) | Qt::TextSingleLine, tab.caption);
            return;
        }
        m_painter.save();
        m_painter.translate(box.center());
        m_painter.rotate(-90);
        // After turning -90° about the box centre, a rectangle with width and height swapped
        // covers the same box, so the text reads bottom to top.
        const QRect turned(-box.height() / 2, -box.width() / 2, box.height(), box.width());
        m_painter.drawText(turned, int(alignment) | Qt::TextSingleLine, tab.caption);
        m_painter.restore();
    };
    // Disabled captions are embossed: the highlight colour one pixel down and to the right, with
    // the shadow colour drawn over it.
    if (!tab.enabled || !m_control.isEnabled()) {
        drawText(area.translated(1, 1), m_control.textColorOf(index, tabs::ttsDisabledHighlight));
        drawText(area, m_control.textColorOf(index, tabs::ttsDisabledShadow));
    } else {
        // With HotTrack on, the hot colour wins over the selected one.
        const tabs::TgwxTabTextState state = index == m_control.hotTab() && m_control.HotTrack
                                                 ? tabs::ttsHotTracked
                                             : current ? tabs::ttsSelected
                                                       : tabs::ttsUnselected;
        drawText(area, m_control.textColorOf(index, state));
    }
    if (current && m_control.hasFocus() && m_control.ShowFocusRect) {
        QPen dotted(m_control.textColors()->Selected, 1, Qt::DotLine);
        m_painter.setPen(dotted);
        m_painter.setBrush(Qt::NoBrush);
        // The dotted frame sits inside the caption area, after the picture's share has been taken
        // off.
        m_painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -1.5, -1.5));
    }
}

} // namespace qz::controls
