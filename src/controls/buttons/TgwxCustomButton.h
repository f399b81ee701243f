#pragma once

#include "controls/buttons/ButtonFade.h"
#include "controls/buttons/TgwxControlColors.h"
#include "platform/vcl/TControl.h"

#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class QShortcut;

namespace qz::controls {

// The base of the framework's self-drawn controls: a tab stop that takes the focus on a left
// press and tells when the mouse comes and goes.
class TgwxCustomControl : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(bool TextShadow MEMBER TextShadow)

public:
    Q_INVOKABLE explicit TgwxCustomControl(QObject* owner = nullptr);

    bool TextShadow = true;

Q_SIGNALS:
    void OnMouseEnter(QObject* Sender);
    void OnMouseLeave(QObject* Sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The gradient button: three vertical gradients (resting, under the mouse, pressed) blended by
// its hover and press levels as they rise and fall at the FadeSpeed ticks, a glyph beside the
// caption, an optional drop-down part with its menu. Space, Enter (when focused or Default), Esc
// (when Cancel) and the caption's accelerator click it; a click hands ModalResult to the dialog
// it is on and raises OnClick.
class TgwxCustomButton : public TgwxCustomControl {
    Q_OBJECT
    Q_PROPERTY(bool Cancel READ cancel WRITE setCancel)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(QObject* Colors READ colors)
    Q_PROPERTY(qz::controls::TFadeSpeed FadeSpeed READ fadeSpeed WRITE setFadeSpeed)
    Q_PROPERTY(QPixmap Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(bool GradientBorder MEMBER GradientBorder)
    Q_PROPERTY(bool HotTrack MEMBER HotTrack)
    Q_PROPERTY(qz::controls::TButtonLayout Layout MEMBER Layout)
    Q_PROPERTY(int ModalResult MEMBER ModalResult)
    Q_PROPERTY(int NumGlyphs MEMBER NumGlyphs)
    Q_PROPERTY(bool ShowFocusRect MEMBER ShowFocusRect)
    Q_PROPERTY(int Spacing READ spacing WRITE setSpacing)

public:
    // The width of the drop-down part at the right of a cxbkDropDownButton.
    static constexpr int DropDownWidth = 16;

    Q_INVOKABLE explicit TgwxCustomButton(QObject* owner = nullptr);

    bool GradientBorder = true;
    bool HotTrack = false;
    TButtonLayout Layout = blGlyphLeft;
    int ModalResult = 0;
    int NumGlyphs = 2;
    bool ShowFocusRect = true;

    bool cancel() const { return m_cancel; }
    void setCancel(bool cancel);
    bool isDefault() const { return m_default; }
    void setDefault(bool isDefault);
    TgwxControlColors* colors() const { return m_colors; }
    TFadeSpeed fadeSpeed() const { return m_fadeSpeed; }
    void setFadeSpeed(TFadeSpeed speed);
    QPixmap glyph() const { return m_glyph; }
    void setGlyph(const QPixmap& glyph);
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing) { m_spacing = std::max(spacing, 0); }

    TcxButtonKind kind() const { return m_kind; }
    void setKind(TcxButtonKind kind);
    QMenu* dropDownMenu() const { return m_dropDownMenu; }
    void setDropDownMenu(QMenu* menu) { m_dropDownMenu = menu; }
    // Whether a left press at `point` opens the drop-down menu.
    bool opensMenuAt(const QPoint& point) const;
    bool menuOpen() const { return m_menuOpen; }

    const ButtonFade& fade() const { return m_fade; }
    // One tick of the hover and press animation (the timer's).
    void fadeTick();
    QTimer& fadeTimer() { return m_fadeTimer; }

    // Also sets up the caption's accelerator.
    void setCaption(const QString& caption) override;
    // The ordinary click: ModalResult to the dialog, then OnClick.
    virtual void Click();

Q_SIGNALS:
    void OnClick(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void startFade();
    void openMenu();
    void rebuildPictures();
    void updateShortcuts();
    void paintCaption(QPainter& painter, const QRect& area);

    TgwxControlColors* m_colors;
    TFadeSpeed m_fadeSpeed = fsMedium;
    QPixmap m_glyph;
    int m_spacing = 2;
    bool m_cancel = false;
    bool m_default = false;
    TcxButtonKind m_kind = cxbkStandard;
    QPointer<QMenu> m_dropDownMenu;
    bool m_menuOpen = false;
    bool m_hovering = false;
    bool m_pressed = false;
    bool m_pressOnDropDown = false;
    ButtonFade m_fade;
    QTimer m_fadeTimer;
    QImage m_resting;
    QImage m_over;
    QImage m_clicked;
    QShortcut* m_defaultKey = nullptr;
    QShortcut* m_enterKey = nullptr;
    QShortcut* m_cancelKey = nullptr;
    QShortcut* m_accelerator = nullptr;
};

// A vertical gradient of `size` from `top` at the first row to `bottom` at the last.
QImage verticalGradient(const QSize& size, const QColor& top, const QColor& bottom);
// A disabled button's glyph: each pixel the mean of its three channels plus 64 (at most 255).
QImage greyGlyph(const QImage& glyph);

} // namespace qz::controls
