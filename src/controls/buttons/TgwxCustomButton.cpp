/*
 * Draws and drives a self-painted gradient button with an optional drop-down part. Mouse events
 * set the hover and press flags, move the ButtonFade levels and start the fade timer; each tick
 * calls fadeTick until the fade reports it is finished. paintEvent layers three prebuilt gradient
 * images by those levels, then draws the border, the drop-down mark, the caption and the focus
 * frame. The images are rebuilt on resize and when the gradient colours change. updateShortcuts
 * adds or deletes the Return, Enter, Escape and accelerator shortcuts, and every path ends in
 * Click, which passes ModalResult to the window and emits OnClick.
 */
#include "controls/buttons/TgwxCustomButton.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace qz::controls {

namespace {

// With GradientBorder on, the pressed gradient is drawn this far inside each edge, so the outer
// pixels keep the resting or hover picture.
constexpr int gradientMargin = 3;

// True only when none of Shift, Control or Alt is held; other modifiers are not checked.
bool noShiftKeys(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
           Qt::NoModifier;
}

// An invalid colour, such as a default-constructed QColor, falls back to the palette colour.
QColor orPalette(const QColor& colour, const QColor& palette) {
    return colour.isValid() ? colour : palette;
}

} // namespace

QImage verticalGradient(const QSize& size, const QColor& top, const QColor& bottom) {
    // expandedTo keeps the image at least 1x1, so an empty widget size still yields an image with
    // valid scan lines.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const int rows = picture.height();
    for (int row = 0; row < rows; ++row) {
        // `at` runs from 0 on the first row to 1 on the last: with 5 rows, row 2 gives 0.5,
        // halfway between the colours. A single row gets the top colour.
        const double at = rows > 1 ? double(row) / (rows - 1) : 0.0;
        const QColor colour =
            QColor::fromRgbF(float(top.redF() + (bottom.redF() - top.redF()) * at),
                             float(top.greenF() + (bottom.greenF() - top.greenF()) * at),
                             float(top.blueF() + (bottom.blueF() - top.blueF()) * at));
        // Format_RGB32 stores one QRgb per pixel, so a whole row can be filled as a QRgb array.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
        std::fill(line, line + picture.width(), colour.rgb());
    }
    return picture;
}

QImage greyGlyph(const QImage& glyph) {
    // ARGB32 gives each pixel a QRgb that carries alpha, so transparency survives the greying.
    QImage grey = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb pixel = line[x];
            // For example, (100, 150, 200) has mean 150 and becomes level 214; white would reach
            // 319 and is clamped to 255.
            const int level = std::min((qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3 + 64, 255);
            line[x] = qRgba(level, level, level, qAlpha(pixel));
        }
    }
    return grey;
}

TgwxCustomControl::TgwxCustomControl(QObject* owner)
    : vcl::TControl(owner) {
    setFocusPolicy(Qt::StrongFocus);
    // The widget promises to paint every pixel itself, so Qt skips erasing the background before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TgwxCustomControl::enterEvent(QEnterEvent* event) {
    vcl::TControl::enterEvent(event);
    Q_EMIT OnMouseEnter(this);
}

void TgwxCustomControl::leaveEvent(QEvent* event) {
    vcl::TControl::leaveEvent(event);
    Q_EMIT OnMouseLeave(this);
}

void TgwxCustomControl::mousePressEvent(QMouseEvent* event) {
    // Focus is taken only on a left press, only when not already focused and only if the policy
    // allows focus, before the base handler runs.
    if (event->button() == Qt::LeftButton && !hasFocus() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    vcl::TControl::mousePressEvent(event);
}

TgwxCustomButton::TgwxCustomButton(QObject* owner)
    : TgwxCustomControl(owner)
    , m_colors(new TgwxControlColors(this)) {
    resize(75, 25);
    // The tick interval follows the fade speed; setFadeSpeed keeps the two in step.
    m_fadeTimer.setInterval(ButtonFade::tickInterval(m_fadeSpeed));
    connect(&m_fadeTimer, &QTimer::timeout, this, &TgwxCustomButton::fadeTick);
    // A gradient colour change must rebuild the three images before repainting; other colour
    // changes only repaint.
    connect(m_colors, &TgwxCustomColors::gradientChanged, this, [this] {
        rebuildPictures();
        update();
    });
    connect(m_colors, &TgwxCustomColors::changed, this, qOverload<>(&QWidget::update));
    rebuildPictures();
}

void TgwxCustomButton::setCancel(bool cancel) {
    m_cancel = cancel;
    updateShortcuts();
}

// Enter clicks a Default button wherever the focus is on its window.
void TgwxCustomButton::setDefault(bool isDefault) {
    m_default = isDefault;
    updateShortcuts();
    update();
}

void TgwxCustomButton::setFadeSpeed(TFadeSpeed speed) {
    m_fadeSpeed = speed;
    m_fadeTimer.setInterval(ButtonFade::tickInterval(speed));
}

void TgwxCustomButton::setGlyph(const QPixmap& glyph) {
    m_glyph = glyph;
    update();
}

void TgwxCustomButton::setKind(TcxButtonKind kind) {
    m_kind = kind;
    update();
}

void TgwxCustomButton::setCaption(const QString& caption) {
    TgwxCustomControl::setCaption(caption);
    updateShortcuts();
    update();
}

// `ensure` creates a shortcut on first need and deletes it when unwanted; std::exchange nulls the
// member before the delete, so it never points at a freed shortcut.
void TgwxCustomButton::updateShortcuts() {
    const auto ensure = [this](QShortcut*& shortcut, const QKeySequence& keys, bool wanted) {
        if (!wanted) {
            delete std::exchange(shortcut, nullptr);
            return;
        }
        if (!shortcut) {
            shortcut = new QShortcut(this);
            shortcut->setContext(Qt::WindowShortcut);
            // With WindowShortcut context the key works anywhere in the button's window, but it
            // clicks only while the button is enabled and visible.
            connect(shortcut, &QShortcut::activated, this, [this] {
                if (isEnabled() && isVisible())
                    Click();
            });
        }
        shortcut->setKey(keys);
    };
    // Return and the keypad Enter are separate keys, hence two shortcuts for Default.
    ensure(m_defaultKey, QKeySequence(Qt::Key_Return), m_default);
    ensure(m_enterKey, QKeySequence(Qt::Key_Enter), m_default);
    ensure(m_cancelKey, QKeySequence(Qt::Key_Escape), m_cancel);
    // A caption such as "&Save" yields Alt+S; with no ampersand the sequence is empty and any old
    // accelerator is deleted.
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption());
    ensure(m_accelerator, mnemonic, !mnemonic.isEmpty());
}

bool TgwxCustomButton::opensMenuAt(const QPoint& point) const {
    if (!rect().contains(point))
        return false;
    // With a width of 75, a cxbkDropDownButton opens its menu for presses at x 59 or more; a
    // cxbkDropDown opens it anywhere inside.
    return m_kind == cxbkDropDown ||
           (m_kind == cxbkDropDownButton && point.x() >= width() - DropDownWidth);
}

// A dialog ends with ModalResult; a framework form shown modally keeps it and closes.
void TgwxCustomButton::Click() {
    // With ModalResult 0 no window is closed, but OnClick is still emitted.
    if (ModalResult != 0) {
        QWidget* form = window();
        if (auto* dialog = qobject_cast<QDialog*>(form)) {
            dialog->done(ModalResult);
        } else if (form && form != this && form->isModal()) {
            // The result is stored as the form's dynamic "ModalResult" property before the form
            // closes.
            form->setProperty("ModalResult", ModalResult);
            form->close();
        }
    }
    Q_EMIT OnClick(this);
}

void TgwxCustomButton::startFade() {
    // An already running timer is left alone, so a new rise or fall does not reset its phase.
    if (!m_fadeTimer.isActive())
        m_fadeTimer.start();
}

void TgwxCustomButton::fadeTick() {
    // The tick sees the current press and hover state; the repaint happens on every tick,
    // including the last.
    if (!m_fade.tick(m_pressed, m_hovering))
        m_fadeTimer.stop();
    update();
}

void TgwxCustomButton::enterEvent(QEnterEvent* event) {
    TgwxCustomControl::enterEvent(event);
    m_hovering = true;
    m_fade.rise();
    startFade();
}

void TgwxCustomButton::leaveEvent(QEvent* event) {
    TgwxCustomControl::leaveEvent(event);
    m_hovering = false;
    m_fade.fall();
    startFade();
}

void TgwxCustomButton::mousePressEvent(QMouseEvent* event) {
    TgwxCustomControl::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Remembered so the release does not click and paint shows no pressed look for a press on the
    // drop-down part.
    m_pressOnDropDown = opensMenuAt(event->position().toPoint());
    // Without a menu, a press on the drop-down part still sets m_pressed, yet neither paints
    // pressed nor clicks on release.
    if (m_pressOnDropDown && m_dropDownMenu) {
        openMenu();
        return;
    }
    m_pressed = true;
    m_fade.rise();
    startFade();
}

void TgwxCustomButton::mouseReleaseEvent(QMouseEvent* event) {
    TgwxCustomControl::mouseReleaseEvent(event);
    // A press that opened the menu returned before m_pressed was set, so its release is ignored
    // here.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    const bool inside = rect().contains(event->position().toPoint());
    // While still under the mouse, the fade restarts so the ticks carry the levels on from the
    // pressed state, now with m_pressed false.
    if (m_hovering) {
        m_fade.rise();
        startFade();
    }
    // Releasing outside the button cancels the click.
    if (inside && !m_pressOnDropDown)
        Click();
}

void TgwxCustomButton::keyPressEvent(QKeyEvent* event) {
    // Space needs no Shift, Control or Alt, while Return and Enter click with any modifiers; other
    // keys go to the base class.
    const bool space = event->key() == Qt::Key_Space && noShiftKeys(*event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (space || enter) {
        Click();
        return;
    }
    TgwxCustomControl::keyPressEvent(event);
}

void TgwxCustomButton::changeEvent(QEvent* event) {
    TgwxCustomControl::changeEvent(event);
    // Repaints so the caption and glyph switch between the enabled and disabled looks.
    if (event->type() == QEvent::EnabledChange)
        update();
}

// Below the button's lower left corner, or above it where the screen ends.
void TgwxCustomButton::openMenu() {
    QPoint at = mapToGlobal(QPoint(0, height()));
    const QSize menuSize = m_dropDownMenu->sizeHint();
    // If the menu would pass the bottom of the available screen area, its bottom is put at the
    // button's top; with no screen it stays below.
    if (const QScreen* screen = this->screen();
        screen && at.y() + menuSize.height() > screen->availableGeometry().bottom())
        at = mapToGlobal(QPoint(0, -menuSize.height()));
    m_menuOpen = true;
    update();
    // exec blocks until the menu closes; meanwhile m_menuOpen makes paint show the full pressed
    // look and the clicked mark colour.
    m_dropDownMenu->exec(at);
    m_menuOpen = false;
    m_pressed = false;
    update();
}

void TgwxCustomButton::resizeEvent(QResizeEvent* event) {
    TgwxCustomControl::resizeEvent(event);
    // The gradient images match the widget size, so every resize rebuilds them.
    rebuildPictures();
}

void TgwxCustomButton::rebuildPictures() {
    m_resting = verticalGradient(size(), m_colors->DefaultFrom, m_colors->DefaultTo);
    m_over = verticalGradient(size(), m_colors->OverFrom, m_colors->OverTo);
    m_clicked = verticalGradient(size(), m_colors->ClickedFrom, m_colors->ClickedTo);
}

void TgwxCustomButton::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    QPainter painter(this);
    // The resting image covers the widget; the hover image is layered over it at hoverLevel
    // percent, e.g. level 40 gives opacity 0.4.
    painter.drawImage(0, 0, m_resting);
    if (m_fade.hoverLevel() > 0) {
        painter.setOpacity(m_fade.hoverLevel() / 100.0);
        painter.drawImage(0, 0, m_over);
    }
    // The press look follows the press level unless the press was on the drop-down part, and is
    // always fully shown while the menu is open.
    const bool pressedLook = (m_fade.pressLevel() > 0 && !m_pressOnDropDown) || m_menuOpen;
    if (pressedLook) {
        painter.setOpacity(m_menuOpen ? 1.0 : m_fade.pressLevel() / 100.0);
        const QRect area = GradientBorder ? rect().adjusted(gradientMargin, gradientMargin,
                                                            -gradientMargin, -gradientMargin)
                                          : rect();
        // Same source and target rectangle copies only the inner part; on 75x25 with margin 3 that
        // is 69x19 at (3, 3).
        painter.drawImage(area, m_clicked, area);
    }
    painter.setOpacity(1.0);
    painter.setPen(m_colors->BorderColor);
    // One pixel is taken off the right and bottom so the one-pixel outline falls on the last
    // column and row.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QRect content = rect().adjusted(2, 2, -2, -2);
    if (m_kind == cxbkDropDownButton) {
        // Width 75 puts the divider at x 59 and ends the caption area at 58.
        const int split = width() - DropDownWidth;
        painter.drawLine(split, 3, split, height() - 4);
        content.setRight(split - 1);
    }
    if (m_kind != cxbkStandard) {
        const int right = width() - 4;
        const int middle = height() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_menuOpen ? m_colors->DropDownMarkClicked : m_colors->DropDownMark);
        // A downward triangle 6 pixels wide and 4 tall; at width 75 it spans x 63 to 69, inside
        // the 16-pixel drop-down part.
        const QPoint mark[] = {
            {right - 8, middle - 2}, {right - 2, middle - 2}, {right - 5, middle + 2}};
        painter.drawPolygon(mark, 3);
        // For cxbkDropDown the caption ends 10 pixels left of the mark's anchor: width 75 gives
        // right 71 and content right 61.
        if (m_kind == cxbkDropDown)
            content.setRight(right - 10);
    }
    paintCaption(painter, content);
    if (hasFocus() && ShowFocusRect) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// The glyph and the one-line caption, centred together in `area` as Layout places them.
void TgwxCustomButton::paintCaption(QPainter& painter, const QRect& area) {
    const QString text = caption();
    QPixmap glyph = m_glyph;
    // The disabled glyph is greyed on each paint, not cached.
    if (!isEnabled() && !glyph.isNull())
        glyph = QPixmap::fromImage(greyGlyph(glyph.toImage()));
    const QFontMetrics metrics(font());
    // The width is measured without ampersands, since TextShowMnemonic draws them as an underline.
    const QSize textSize(metrics.horizontalAdvance(QString(text).remove(u'&')), metrics.height());
    // The logical size is used, so a high-DPI pixmap is laid out at its device-independent size.
    const QSize glyphSize = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    const int gap = glyph.isNull() || text.isEmpty() ? 0 : m_spacing;
    const bool across = Layout == blGlyphLeft || Layout == blGlyphRight;
    // A 16x16 glyph, 40x14 text and gap 2 give 58x16 across and 40x32 stacked.
    const QSize whole = across ? QSize(glyphSize.width() + gap + textSize.width(),
                                       std::max(glyphSize.height(), textSize.height()))
                               : QSize(std::max(glyphSize.width(), textSize.width()),
                                       glyphSize.height() + gap + textSize.height());
    QRect block(QPoint(), whole);
    block.moveCenter(area.center());
    QRect glyphRect(QPoint(), glyphSize);
    QRect textRect(QPoint(), textSize);
    switch (Layout) {
    case blGlyphLeft:
        glyphRect.moveTopLeft({block.left(), block.center().y() - glyphSize.height() / 2});
        // QRect::right() is inclusive: a glyph at x 10 with width 16 ends at 25, so the text
        // starts at 26 plus the gap.
        textRect.moveTopLeft(
            {glyphRect.right() + 1 + gap, block.center().y() - textSize.height() / 2});
        break;
    case blGlyphRight:
        textRect.moveTopLeft({block.left(), block.center().y() - textSize.height() / 2});
        glyphRect.moveTopLeft(
            {textRect.right() + 1 + gap, block.center().y() - glyphSize.height() / 2});
        break;
    case blGlyphTop:
        glyphRect.moveTopLeft({block.center().x() - glyphSize.width() / 2, block.top()});
        textRect.moveTopLeft(
            {block.center().x() - textSize.width() / 2, glyphRect.bottom() + 1 + gap});
        break;
    case blGlyphBottom:
        textRect.moveTopLeft({block.center().x() - textSize.width() / 2, block.top()});
        glyphRect.moveTopLeft(
            {block.center().x() - glyphSize.width() / 2, textRect.bottom() + 1 + gap});
        break;
    }
    if (!glyph.isNull())
        painter.drawPixmap(glyphRect, glyph);
    if (text.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    const QPalette& colours = palette();
    // Disabled text is drawn light, offset by one pixel, under a dark copy; shadow and hot-track
    // colours are not used.
    if (!isEnabled()) {
        painter.setPen(colours.color(QPalette::Light));
        painter.drawText(textRect.translated(1, 1), flags, text);
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawText(textRect, flags, text);
        return;
    }
    if (TextShadow) {
        painter.setPen(m_colors->TextShadow);
        painter.drawText(textRect.translated(1, 1), flags, text);
    }
    // Priority rises from TextColor (or the palette's ButtonText), to HotTrack while hovering, to
    // a valid TextColorClicked while the press level is above zero.
    QColor colour = orPalette(m_colors->TextColor, colours.color(QPalette::ButtonText));
    if (HotTrack && m_hovering)
        colour = m_colors->HotTrack;
    if (m_fade.pressLevel() > 0)
        colour = orPalette(m_colors->TextColorClicked, colour);
    painter.setPen(colour);
    painter.drawText(textRect, flags, text);
}

} // namespace qz::controls
