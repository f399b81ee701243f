/*
 * Paints a panel in layers: background, outer border, a band of BorderColor, inner border,
 * optional grid, then caption. Each layer shrinks the rectangle, but only on the sides in
 * BorderSides. Setters that change how wide the borders are go through frameChanged, which keeps
 * the contents margins equal to the painted borders so aligned children stay inside them. Other
 * setters only repaint. A frame controller lends its look through UpdateFromFrameController, which
 * reads the controller's properties by name. Enable changes save and restore the direct children's
 * states in m_childrenEnabled.
 */
#include "controls/panels/TgwxCustomPanel.h"

#include "controls/panels/PanelColors.h"
#include "controls/panels/TgwxFrameController.h"
#include "platform/rtti/ColorText.h"

#include <QEvent>
#include <QPainter>

namespace qz::controls {

using namespace panels;

namespace {

QColor systemColour(const char* name) {
    return rtti::colorFromText(QString::fromLatin1(name));
}

// The two colours of one ring of a border: top and left, bottom and right.
struct RingColours {
    QColor topLeft;
    QColor bottomRight;
};

// Each ring is one pixel wide. Bottom and right are filled after top and left, so the bottom-left
// and top-right corner pixels take the bottomRight colour.
void paintRing(QPainter& painter, const QRect& ring, TSides sides, const RingColours& colours) {
    if (sides & sdTop)
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), colours.topLeft);
    if (sides & sdLeft)
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), colours.topLeft);
    if (sides & sdBottom)
        painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), colours.bottomRight);
    if (sides & sdRight)
        painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), colours.bottomRight);
}

// Example: a 100x50 rect at 0,0 with sides left and top and width 2 becomes 98x48 at 2,2, while
// the right and bottom edges stay.
QRect shrink(const QRect& rect, TSides sides, int width) {
    return rect.adjusted(sides & sdLeft ? width : 0, sides & sdTop ? width : 0,
                         sides & sdRight ? -width : 0, sides & sdBottom ? -width : 0);
}

} // namespace

TgwxCustomPanel::TgwxCustomPanel(QObject* owner)
    : vcl::TControl(owner)
    , m_borderColor(systemColour("clBtnFace"))
    , m_highlight(systemColour("clBtnHighlight"))
    , m_shadow(systemColour("clBtnShadow"))
    , m_flatColor(systemColour("clBtnShadow"))
    , m_gridColor(systemColour("clBtnShadow")) {
    // Cleared because a transparent panel leaves its background unpainted.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(185, 41);
    // With the default raised outer border this sets 2-pixel margins on all four sides.
    frameChanged();
}

void TgwxCustomPanel::setAlignment(TAlignment alignment) {
    m_alignment = alignment;
    update();
}

void TgwxCustomPanel::setAlignmentVertical(TAlignmentVertical alignment) {
    m_alignmentVertical = alignment;
    update();
}

void TgwxCustomPanel::setBorderOuter(TFrameStyleEx style) {
    m_outer = style;
    frameChanged();
}

void TgwxCustomPanel::setBorderInner(TFrameStyleEx style) {
    m_inner = style;
    frameChanged();
}

void TgwxCustomPanel::setBorderSides(TSides sides) {
    m_sides = sides;
    frameChanged();
}

void TgwxCustomPanel::setBorderColor(const QColor& colour) {
    m_borderColor = colour;
    update();
}

void TgwxCustomPanel::setBorderHighlight(const QColor& colour) {
    m_highlight = colour;
    update();
}

void TgwxCustomPanel::setBorderShadow(const QColor& colour) {
    m_shadow = colour;
    update();
}

void TgwxCustomPanel::setBorderWidth(int width) {
    // Kept at 0 or more because it is added into the margins and used to shrink the paint area.
    m_borderWidth = std::max(width, 0);
    frameChanged();
}

void TgwxCustomPanel::setBevelWidth(int width) {
    // At least 1, so status and popup frames always draw a ring.
    m_bevelWidth = std::max(width, 1);
    frameChanged();
}

void TgwxCustomPanel::setFlatColor(const QColor& colour) {
    m_flatColor = colour;
    update();
}

void TgwxCustomPanel::setFlatColorAdjustment(int adjustment) {
    m_flatColorAdjustment = adjustment;
    update();
}

// The panel leaves the old controller's list and joins the new one's, taking its frame at once.
void TgwxCustomPanel::setFrameController(QObject* controller) {
    // Re-assigning the same controller neither relinks nor re-reads its look.
    if (controller == m_frameController)
        return;
    // A controller of another class is stored but not linked. It can still lend its look when
    // UpdateFromFrameController is called.
    if (auto* previous = qobject_cast<TgwxFrameController*>(m_frameController))
        previous->unlinkControl(this);
    m_frameController = controller;
    if (auto* next = qobject_cast<TgwxFrameController*>(controller))
        next->linkControl(this);
    // Clearing the controller leaves the panel's current look as it is.
    if (controller)
        UpdateFromFrameController();
}

// The controller is read through its published properties, so that any component offering
// them can lend a panel its frame.
void TgwxCustomPanel::UpdateFromFrameController() {
    QObject* controller = m_frameController;
    // A hidden controller frame leaves the panel's look unchanged.
    if (!controller || !controller->property("FrameVisible").toBool())
        return;
    const QVariant style = controller->property("FrameStyle");
    if (style.isValid())
        m_outer = TFrameStyleEx(style.toInt());
    const QVariant sides = controller->property("FrameSides");
    if (sides.isValid())
        m_sides = TSides(sides.toInt());
    const QVariant frameColour = controller->property("FrameColor");
    if (frameColour.canConvert<QColor>())
        m_flatColor = frameColour.value<QColor>();
    // Reset to 0 each time a visible controller frame is taken.
    m_flatColorAdjustment = 0;
    const QVariant colour = controller->property("Color");
    // An invalid colour leaves colour, highlight and shadow as they were. Otherwise, for a base of
    // lightness 120, the highlight gets 220 and the shadow 70.
    if (colour.canConvert<QColor>() && colour.value<QColor>().isValid()) {
        const QColor base = colour.value<QColor>();
        setColor(base);
        m_highlight = lighterColor(base, 100);
        m_shadow = darkerColor(base, 50);
    }
    if (controller->property("ParentColor").toBool())
        setParentColor(true);
    // Style and sides may have changed, so the margins are recomputed, which also repaints.
    frameChanged();
}

void TgwxCustomPanel::setShowGrid(bool show) {
    m_showGrid = show;
    update();
}

void TgwxCustomPanel::setGridStyle(TgwxGridStyle style) {
    m_gridStyle = style;
    update();
}

void TgwxCustomPanel::setGridColor(const QColor& colour) {
    m_gridColor = colour;
    update();
}

void TgwxCustomPanel::setGridXSize(int size) {
    // The grid loops step by this size, so it must stay at least 1 for them to advance.
    m_gridXSize = std::max(size, 1);
    update();
}

void TgwxCustomPanel::setGridYSize(int size) {
    m_gridYSize = std::max(size, 1);
    update();
}

void TgwxCustomPanel::setTransparent(bool transparent) {
    m_transparent = transparent;
    // Background auto-fill is off while transparent or while ParentColor is set.
    setAutoFillBackground(!transparent && !parentColor());
    update();
}

void TgwxCustomPanel::setCaption(const QString& caption) {
    vcl::TControl::setCaption(caption);
    update();
}

int TgwxCustomPanel::frameWidth(TFrameStyleEx style) const {
    // These widths match paintBorder's ring counts: fsGroove draws two rings for 2 pixels, and
    // fsStatus with BevelWidth 3 takes 3.
    switch (style) {
    case fsNone:
        return 0;
    case fsFlat:
        return 1;
    case fsStatus:
    case fsPopup:
        return m_bevelWidth;
    default:
        return 2;
    }
}

// The client area, where aligned children are placed, lies inside both borders.
void TgwxCustomPanel::frameChanged() {
    // Example: a raised outer border (2), BorderWidth 3 and a flat inner border (1) give 6 on each
    // side in BorderSides and 0 on the others.
    const int width = frameWidth(m_outer) + m_borderWidth + frameWidth(m_inner);
    setContentsMargins(m_sides & sdLeft ? width : 0, m_sides & sdTop ? width : 0,
                       m_sides & sdRight ? width : 0, m_sides & sdBottom ? width : 0);
    update();
}

void TgwxCustomPanel::changeEvent(QEvent* event) {
    vcl::TControl::changeEvent(event);
    // Comparing with the stored flag means only a real flip of the panel's own enabled state
    // re-records or restores its children.
    if (event->type() == QEvent::EnabledChange && isEnabledItself() != m_enabledItself) {
        m_enabledItself = isEnabledItself();
        enabledChanged();
    }
}

// Disabling remembers which direct children were enabled; enabling gives each its state back,
// so a child disabled beforehand stays disabled.
void TgwxCustomPanel::enabledChanged() {
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (!m_enabledItself) {
        m_childrenEnabled.clear();
        for (QWidget* child : children) {
            // WA_ForceDisabled marks a child disabled on its own, so it is recorded as not
            // enabled.
            m_childrenEnabled.append({child, !child->testAttribute(Qt::WA_ForceDisabled)});
            child->setEnabled(false);
        }
    } else {
        for (QWidget* child : children) {
            // A child with no record, such as one added while the panel was disabled, is enabled.
            // A destroyed child's null pointer never matches.
            bool wasEnabled = true;
            for (const auto& [recorded, enabled] : m_childrenEnabled)
                if (recorded == child)
                    wasEnabled = enabled;
            child->setEnabled(wasEnabled);
        }
        // Emptied so the next disable records afresh.
        m_childrenEnabled.clear();
    }
    update();
}

QRect TgwxCustomPanel::paintBorder(QPainter& painter, QRect bounds, TFrameStyleEx style) const {
    const QColor flat = m_flatColor;
    // Darker still than the shadow, for the outer ring of the lowered and raised styles.
    const QColor darkShadow = darkerColor(m_shadow, 50);
    QList<RingColours> rings;
    switch (style) {
    case fsNone:
        return bounds;
    case fsFlat:
        rings = {{flat, flat}};
        break;
    case fsFlatBold:
        rings = {{flat, flat}, {flat, flat}};
        break;
    case fsFlatRounded: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(flat, 2));
        // The 2-pixel pen on a rectangle inset by 1 keeps the stroke inside bounds. It draws all
        // round, whatever BorderSides holds, though only the chosen sides shrink.
        painter.drawRoundedRect(QRectF(bounds).adjusted(1, 1, -1, -1), 4, 4);
        painter.restore();
        return shrink(bounds, m_sides, 2);
    }
    case fsGroove:
        rings = {{m_shadow, m_highlight}, {m_highlight, m_shadow}};
        break;
    case fsBump:
        rings = {{m_highlight, m_shadow}, {m_shadow, m_highlight}};
        break;
    case fsLowered:
    case fsButtonDown:
        rings = {{m_shadow, m_highlight}, {darkShadow, m_borderColor}};
        break;
    case fsRaised:
    case fsButtonUp:
        rings = {{m_highlight, darkShadow}, {m_borderColor, m_shadow}};
        break;
    case fsStatus:
        // One ring for each pixel of BevelWidth, as frameWidth counts it.
        rings = QList<RingColours>(m_bevelWidth, {m_shadow, m_highlight});
        break;
    case fsPopup:
        rings = QList<RingColours>(m_bevelWidth, {m_highlight, m_shadow});
        break;
    }
    // Each ring shrinks the rectangle by 1 on the chosen sides, so the pixels taken equal the
    // number of rings.
    for (const RingColours& ring : rings) {
        paintRing(painter, bounds, m_sides, ring);
        bounds = shrink(bounds, m_sides, 1);
    }
    return bounds;
}

void TgwxCustomPanel::paintGrid(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setClipRect(area);
    painter.setPen(m_gridColor);
    // Dots fall every GridXSize by GridYSize pixels from the area's top-left. For example, width
    // 10 with size 4 gives x offsets 0, 4 and 8.
    for (int x = area.left(); x <= area.right(); x += m_gridXSize) {
        for (int y = area.top(); y <= area.bottom(); y += m_gridYSize) {
            if (m_gridStyle == gsDots)
                painter.drawPoint(x, y);
        }
    }
    if (m_gridStyle != gsDots) {
        QPen pen(m_gridColor);
        // One unit drawn, one unit skipped along each line.
        if (m_gridStyle == gsDottedLines)
            pen.setDashPattern({1, 1});
        painter.setPen(pen);
        for (int x = area.left(); x <= area.right(); x += m_gridXSize)
            painter.drawLine(x, area.top(), x, area.bottom());
        for (int y = area.top(); y <= area.bottom(); y += m_gridYSize)
            painter.drawLine(area.left(), y, area.right(), y);
    }
    painter.restore();
}

void TgwxCustomPanel::paintCaption(QPainter& painter, const QRect& area) const {
    const QString text = caption();
    // A caption of only blanks draws nothing.
    if (text.trimmed().isEmpty())
        return;
    Qt::Alignment flags = m_alignment == taLeftJustify    ? Qt::AlignLeft
                          : m_alignment == taRightJustify ? Qt::AlignRight
                                                          : Qt::AlignHCenter;
    flags |= m_alignmentVertical == avTop      ? Qt::AlignTop
             : m_alignmentVertical == avBottom ? Qt::AlignBottom
                                               : Qt::AlignVCenter;
    // Word wrap breaks long captions inside the area that is left.
    const int textFlags = int(flags) | Qt::TextWordWrap;
    painter.setFont(font());
    if (isEnabled()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, textFlags, text);
        return;
    }
    // Embossed: a light copy one pixel down and right under the shadow-coloured text.
    painter.setPen(m_highlight);
    painter.drawText(area.translated(1, 1), textFlags, text);
    painter.setPen(m_shadow);
    painter.drawText(area, textFlags, text);
}

void TgwxCustomPanel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter painter(this);
    // Skipping the fill lets whatever lies behind a transparent panel show through.
    if (!m_transparent)
        painter.fillRect(rect(), color());
    QRect area = paintBorder(painter, rect(), m_outer);
    if (m_borderWidth > 0) {
        const QRect inside = shrink(area, m_sides, m_borderWidth);
        painter.save();
        // The clip limits the fill to the band between the outer and inner borders, on the chosen
        // sides only.
        painter.setClipRegion(QRegion(area).subtracted(inside));
        painter.fillRect(area, m_borderColor);
        painter.restore();
        area = inside;
    }
    // After the inner border the area matches the client area that frameChanged set with the
    // margins.
    area = paintBorder(painter, area, m_inner);
    if (m_showGrid)
        paintGrid(painter, area);
    paintCaption(painter, area);
    painter.end();
    // Emitted only after everything of the panel has been drawn.
    Q_EMIT OnPaint();
}

} // namespace qz::controls
