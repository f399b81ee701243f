#pragma once

#include "platform/vcl/TControl.h"

#include <QPixmap>

namespace qz::controls {

// A small picture button of the title bar: it shows its hot picture while the mouse is over it.
class TgwxMiniButton : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(QPixmap DefPicture READ defPicture WRITE setDefPicture)
    Q_PROPERTY(QPixmap HotPicture READ hotPicture WRITE setHotPicture)

public:
    Q_INVOKABLE explicit TgwxMiniButton(QObject* owner = nullptr);

    QPixmap defPicture() const { return m_default; }
    void setDefPicture(const QPixmap& picture);
    QPixmap hotPicture() const { return m_hot; }
    void setHotPicture(const QPixmap& picture) { m_hot = picture; }
    // The picture shown now.
    QPixmap picture() const { return m_shown; }

Q_SIGNALS:
    // Raised only when there is no picture to swap in.
    void OnMouseEnter(QObject* Sender);
    void OnMouseLeaver(QObject* Sender);
    void OnClick(QObject* Sender);
    void OnDblClick(QObject* Sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void show(const QPixmap& picture);

    QPixmap m_default;
    QPixmap m_hot;
    QPixmap m_shown;
};

} // namespace qz::controls
