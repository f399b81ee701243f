/*
 * Draws one picture scaled to its whole rectangle and swaps between the default and the hot
 * picture as the mouse enters and leaves; with no picture to swap in it raises the enter or leave
 * signal instead. A left release inside the button raises OnClick, and a left double-click raises
 * OnDblClick.
 */
#include "controls/panels/TgwxMiniButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace qz::controls {

TgwxMiniButton::TgwxMiniButton(QObject* owner)
    : vcl::TControl(owner) {}

// Shown at once, wherever the mouse is; the hot picture only appears on the next enter.
void TgwxMiniButton::setDefPicture(const QPixmap& picture) {
    m_default = picture;
    show(picture);
}

void TgwxMiniButton::enterEvent(QEnterEvent* event) {
    vcl::TControl::enterEvent(event);
    if (!m_hot.isNull())
        show(m_hot);
    else
        Q_EMIT OnMouseEnter(this);
}

void TgwxMiniButton::leaveEvent(QEvent* event) {
    vcl::TControl::leaveEvent(event);
    if (!m_default.isNull())
        show(m_default);
    else
        Q_EMIT OnMouseLeaver(this);
}

// Taken here, a press never reaches the title bar, whose system move would swallow the release.
void TgwxMiniButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        vcl::TControl::mousePressEvent(event);
}

// A release outside the button drops the click, so pressing and then dragging off it raises
// nothing.
void TgwxMiniButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT OnClick(this);
}

void TgwxMiniButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT OnDblClick(this);
}

void TgwxMiniButton::paintEvent(QPaintEvent*) {
    // Nothing is painted until a picture has been shown, leaving the widget's background as it is.
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_shown);
}

void TgwxMiniButton::show(const QPixmap& picture) {
    m_shown = picture;
    update();
}

} // namespace qz::controls
