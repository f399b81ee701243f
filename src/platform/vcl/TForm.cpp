/*
 * Implements the plain form's window behaviour. The constructor ties the form's lifetime to its
 * owner, and Color, WindowState, BorderIcons and BorderStyle are mapped onto the Qt palette,
 * window state and window flags. Children are arranged again when the form is loaded, resized
 * (also while hidden) or loses a child. applyWindowFlags rebuilds the flags from the stored border
 * style and icons, so the two setters only store a value and call it.
 */
#include "platform/vcl/TForm.h"

#include "platform/vcl/ComponentOrder.h"
#include "platform/vcl/ControlLayout.h"

#include <QEvent>
#include <QPalette>

namespace qz::vcl {

// The QWidget parent is the owner only when the owner is a widget; for any other owner
// qobject_cast yields null and the form is a parentless window.
TForm::TForm(QObject* owner)
    : QWidget(qobject_cast<QWidget*>(owner), Qt::Window)
    , m_owner(owner)
    , m_componentIndex(nextComponentIndex()) {
    // A widget owner is the window's parent and frees it; any other owner frees it when it goes.
    if (owner && !owner->isWidgetType())
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    // Runs at construction so the flags already match the defaults (bsSizeable with system menu,
    // minimize and maximize) before any property is set.
    applyWindowFlags();
}

QColor TForm::color() const {
    return palette().color(QPalette::Window);
}

void TForm::setColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
    // Makes Qt paint the Window role colour as the form's background.
    setAutoFillBackground(true);
}

TWindowState TForm::windowStateValue() const {
    const Qt::WindowStates state = windowState();
    // Minimized is tested first, so a state carrying both the minimized and the maximized flag
    // reads as wsMinimized.
    if (state & Qt::WindowMinimized)
        return wsMinimized;
    return state & Qt::WindowMaximized ? wsMaximized : wsNormal;
}

void TForm::setWindowStateValue(TWindowState state) {
    switch (state) {
    case wsNormal:
        // Each case clears only the opposite state flag, so other state bits such as
        // Qt::WindowFullScreen are kept; going from maximized to wsMinimized clears Maximized and
        // sets Minimized.
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    case wsMinimized:
        setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        break;
    case wsMaximized:
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    }
}

void TForm::setBorderIcons(TBorderIcons icons) {
    m_borderIcons = icons;
    applyWindowFlags();
}

void TForm::setBorderStyle(TFormBorderStyle style) {
    m_borderStyle = style;
    applyWindowFlags();
}

// The anchor rules are taken from the bounds that the form file set before the first arrangement,
// so that arrangement keeps the designed distances.
void TForm::Loaded() {
    rememberChildAnchors(this);
    arrangeChildren(this);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeChildren(this);
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The base handling runs first, so the removed child is already gone when the others are
    // arranged.
    if (event->type() == QEvent::ChildRemoved)
        arrangeChildren(this);
    return handled;
}

// Example: a hidden form going from 400x300 to 500x300 gets no resize event yet, so it arranges
// here; a size equal to the old one, also after Qt's size limits, arranges nothing.
void TForm::resizeTo(const QSize& size) {
    const QSize oldSize = this->size();
    resize(size);
    // A form that is not shown gets no resize event now.
    if (!isVisible() && this->size() != oldSize)
        arrangeChildren(this);
}

void TForm::applyWindowFlags() {
    // A form used as a plain child widget keeps its flags untouched.
    if (!isWindow())
        return;
    // Only the window type bits are dropped, so flags set elsewhere survive.
    Qt::WindowFlags flags = windowFlags() & ~Qt::WindowType_Mask;
    flags |=
        m_borderStyle == bsToolWindow || m_borderStyle == bsSizeToolWin ? Qt::Tool : Qt::Window;
    // With CustomizeWindowHint only the requested hints are honoured, so title and close button
    // are always asked for and the rest follow the icon set.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::FramelessWindowHint, m_borderStyle == bsNone);
    flags.setFlag(Qt::WindowSystemMenuHint, m_borderIcons.testFlag(biSystemMenu));
    flags.setFlag(Qt::WindowMinimizeButtonHint, m_borderIcons.testFlag(biMinimize));
    flags.setFlag(Qt::WindowMaximizeButtonHint, m_borderIcons.testFlag(biMaximize));
    flags.setFlag(Qt::WindowContextHelpButtonHint, m_borderIcons.testFlag(biHelp));
    // setWindowFlags hides the widget, so a form that was shown is shown again.
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

} // namespace qz::vcl
