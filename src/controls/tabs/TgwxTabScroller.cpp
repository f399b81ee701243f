/*
 * Paints the two small buttons of the tab row and handles their mouse input. Each draws a framed
 * rectangle filled with the Mid palette colour while pressed and the Button colour otherwise, and
 * its glyph shifts one pixel down and right while pressed. The scroller splits its rect at the
 * middle along its orientation, remembers which half took the left press and whether the mouse is
 * still over it, and emits halfClicked only on a left release over that half. The close button
 * emits clicked on a left release inside its rect.
 */
#include "controls/tabs/TgwxTabScroller.h"

#include <QMouseEvent>
#include <QPainter>

namespace qz::controls {

namespace {

// A small filled arrow in `rect` pointing `direction` (an arrow key).
void paintArrow(QPainter& painter, const QRect& rect, Qt::Key direction, const QColor& colour) {
    const QPointF centre = QRectF(rect).center();
    // For a 16-pixel square, size = 16/4 + 1 = 5: the left arrow's tip lies 2.5 left of the
    // centre, and its base, 2.5 right of the centre, runs from 5 above to 5 below.
    const qreal size = qMin(rect.width(), rect.height()) / 4.0 + 1;
    QPolygonF arrow;
    switch (direction) {
    case Qt::Key_Left:
        arrow << centre + QPointF(-size / 2, 0) << centre + QPointF(size / 2, -size)
              << centre + QPointF(size / 2, size);
        break;
    case Qt::Key_Right:
        arrow << centre + QPointF(size / 2, 0) << centre + QPointF(-size / 2, -size)
              << centre + QPointF(-size / 2, size);
        break;
    case Qt::Key_Up:
        arrow << centre + QPointF(0, -size / 2) << centre + QPointF(-size, size / 2)
              << centre + QPointF(size, size / 2);
        break;
    // Any key other than left, right or up draws a down arrow.
    default:
        arrow << centre + QPointF(0, size / 2) << centre + QPointF(-size, -size / 2)
              << centre + QPointF(size, -size / 2);
        break;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrow);
}

} // namespace

TgwxTabScroller::TgwxTabScroller(QWidget* parent)
    : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void TgwxTabScroller::setOrientation(tabs::TOrientation orientation) {
    m_orientation = orientation;
    updateGeometry();
    update();
}

void TgwxTabScroller::setFrameColor(const QColor& colour) {
    m_frameColor = colour;
    update();
}

QSize TgwxTabScroller::sizeHint() const {
    return m_orientation == tabs::orHorizontal ? QSize(32, 16) : QSize(16, 32);
}

QRect TgwxTabScroller::halfRect(Half half) const {
    const QRect all = rect();
    if (half == NoHalf)
        return {};
    if (m_orientation == tabs::orHorizontal) {
        // With an odd width the second half gets the extra pixel: width 33 gives columns 0..15 and
        // 16..32.
        const int middle = all.width() / 2;
        return half == FirstHalf ? QRect(0, 0, middle, all.height())
                                 : QRect(middle, 0, all.width() - middle, all.height());
    }
    const int middle = all.height() / 2;
    return half == FirstHalf ? QRect(0, 0, all.width(), middle)
                             : QRect(0, middle, all.width(), all.height() - middle);
}

TgwxTabScroller::Half TgwxTabScroller::halfAt(const QPoint& point) const {
    if (halfRect(FirstHalf).contains(point))
        return FirstHalf;
    if (halfRect(SecondHalf).contains(point))
        return SecondHalf;
    // Only points outside the widget reach here, since the two halves cover its whole rect.
    return NoHalf;
}

void TgwxTabScroller::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool horizontal = m_orientation == tabs::orHorizontal;
    for (const Half half : {FirstHalf, SecondHalf}) {
        // The frame is shrunk one pixel at the right and bottom so that the outline drawn by
        // drawRect stays inside the half.
        const QRect area = halfRect(half).adjusted(0, 0, -1, -1);
        // pressedHalf is NoHalf while the mouse is away from the held half, so that half is drawn
        // raised again.
        const bool pressed = pressedHalf() == half;
        painter.setPen(m_frameColor);
        painter.setBrush(pressed ? palette().color(QPalette::Mid)
                                 : palette().color(QPalette::Button));
        painter.drawRect(area);
        const Qt::Key direction = half == FirstHalf ? (horizontal ? Qt::Key_Left : Qt::Key_Up)
                                                    : (horizontal ? Qt::Key_Right : Qt::Key_Down);
        paintArrow(painter, area.translated(pressed ? QPoint(1, 1) : QPoint()), direction,
                   isEnabled() ? palette().color(QPalette::ButtonText)
                               : palette().color(QPalette::Dark));
    }
}

void TgwxTabScroller::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = halfAt(event->position().toPoint());
    // The press lands on the half it picked, so the mouse starts out over it.
    m_mouseOver = m_pressed != NoHalf;
    update();
}

void TgwxTabScroller::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking also delivers moves with no button held; these are ignored.
    if (m_pressed == NoHalf)
        return;
    const bool over = halfAt(event->position().toPoint()) == m_pressed;
    // Repaints only when the mouse crosses the border of the held half, not on every move.
    if (over != m_mouseOver) {
        m_mouseOver = over;
        update();
    }
}

void TgwxTabScroller::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_pressed == NoHalf)
        return;
    // The half is copied before m_pressed is cleared, so the signal still reports it while the
    // widget already draws nothing pressed.
    const Half pressed = m_pressed;
    const bool over = halfAt(event->position().toPoint()) == pressed;
    m_pressed = NoHalf;
    m_mouseOver = false;
    update();
    // A release away from the held half cancels the click.
    if (over)
        Q_EMIT halfClicked(pressed);
}

TgwxTabCloseButton::TgwxTabCloseButton(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TgwxTabCloseButton::setFrameColor(const QColor& colour) {
    m_frameColor = colour;
    update();
}

void TgwxTabCloseButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    painter.setPen(m_frameColor);
    painter.setBrush(m_pressed ? palette().color(QPalette::Mid)
                               : palette().color(QPalette::Button));
    painter.drawRect(area);
    // In the 15-pixel hint size the frame spans 0..13 and the cross runs from 4,4 to 9,9.
    const QRect cross = area.adjusted(4, 4, -4, -4).translated(m_pressed ? QPoint(1, 1) : QPoint());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1.5));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void TgwxTabCloseButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    update();
}

void TgwxTabCloseButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    // The button keeps looking pressed while the mouse is held outside it; only where the release
    // lands decides whether clicked is sent.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace qz::controls
