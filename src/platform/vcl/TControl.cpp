/*
 * Implements a visual control on QWidget: bounds, alignment and anchors, tab order, own or
 * inherited colour and font, and an embedded inner widget. Changes of bounds, alignment or
 * visibility make the parent re-arrange its children, and resizes lay out the control's own
 * contents. A tab order set while loading or without a parent is kept in m_pendingTabOrder and
 * applied in Loaded() or when the control joins a parent.
 */
#include "platform/vcl/TControl.h"

#include "platform/vcl/ComponentOrder.h"
#include "platform/vcl/FocusChain.h"

#include <QEvent>
#include <QLayout>
#include <QPalette>
#include <algorithm>
#include <climits>

namespace qz::vcl {

namespace {

// The palette bits that an own colour sets, whatever the palette's internal layout.
QPalette::ResolveMask windowColourBits() {
    // The mask is probed by setting one colour on an empty mask and reading which bits were set,
    // so no bit values are hard-coded.
    QPalette probe;
    probe.setResolveMask(0);
    probe.setColor(QPalette::Window, Qt::black);
    return probe.resolveMask();
}

} // namespace

TControl::TControl(QObject* owner)
    : QWidget(qobject_cast<QWidget*>(owner))
    , m_owner(owner)
    , m_componentIndex(nextComponentIndex()) {
    // A widget owner is the control's first parent and frees it; any other owner frees it when
    // it goes.
    if (owner && !owner->isWidgetType())
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    // Does nothing without a parent widget, as for a control whose owner is no widget.
    rememberAnchorRules();
    // Controls are visible unless hidden; Qt keeps a new child of a shown parent hidden.
    if (parentWidget() && parentWidget()->isVisible())
        show();
}

void TControl::setBounds(const QRect& bounds) {
    const QSize oldSize = size();
    setGeometry(bounds);
    // Anchor rules are taken from the new geometry; for an aligned control the parent's
    // arrangement that follows may move it again.
    rememberAnchorRules();
    // A control that is not shown gets no resize event now.
    if (!isVisible() && size() != oldSize)
        layoutContents();
    if (isAligned())
        arrangeParent();
    boundsChanged();
}

void TControl::setAlign(TAlign align) {
    if (align == m_align)
        return;
    m_align = align;
    // A control leaving alignment takes its current geometry as its anchor basis.
    if (!isAligned())
        rememberAnchorRules();
    arrangeParent();
}

void TControl::setAnchors(TAnchors anchors) {
    m_anchors = anchors;
    rememberAnchorRules();
}

void TControl::rememberAnchorRules() {
    // Rules are relative to the parent's contents rect; a window or parentless control keeps its
    // old rules.
    if (const QWidget* parent = parentWidget(); parent && !isWindow())
        m_anchorRules = AnchorRules::of(geometry(), parent->contentsRect());
}

// False only for a control hidden explicitly; a child that Qt keeps hidden by itself counts as
// shown with its parent.
bool TControl::isShownWithParent() const {
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

bool TControl::isEnabledItself() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

// A pending position is returned as set, so TabOrder reads back what the file wrote during
// loading; -1 means no parent, a window, or not in the tab order.
int TControl::tabOrder() const {
    if (m_pendingTabOrder)
        return *m_pendingTabOrder;
    if (!parentWidget() || isWindow())
        return -1;
    return int(tabOrderedControls(parentWidget()).indexOf(this));
}

void TControl::setTabOrder(int position) {
    // While loading, siblings named later in the file may not exist yet, so the position only
    // waits for Loaded().
    if (isLoading() || !parentWidget() || isWindow()) {
        m_pendingTabOrder = position;
        return;
    }
    m_pendingTabOrder.reset();
    moveInTabOrder(position);
}

QColor TControl::color() const {
    return palette().color(QPalette::Window);
}

void TControl::setColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
    // Without autoFillBackground the Window colour would not be painted.
    setAutoFillBackground(true);
    m_ownColor = true;
}

void TControl::setParentColor(bool fromParent) {
    // Turning inheritance off freezes the currently shown colour as the control's own.
    if (!fromParent) {
        setColor(color());
        return;
    }
    QPalette colours = palette();
    // Only the Window bits are cleared, so other own palette colours stay and the Window colour is
    // inherited again.
    colours.setResolveMask(colours.resolveMask() & ~windowColourBits());
    setPalette(colours);
    setAutoFillBackground(false);
    m_ownColor = false;
}

bool TControl::parentFont() const {
    return !testAttribute(Qt::WA_SetFont);
}

void TControl::setParentFont(bool fromParent) {
    if (fromParent) {
        // A default QFont resolves no property, so the control takes its parent's font again; the
        // other branch marks every property of the current font as set.
        setFont(QFont());
        return;
    }
    QFont own = font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    setFont(own);
}

// After the file's geometry is in place, children's anchor rules are taken anew, contents are laid
// out, and the pending tab orders of all siblings are applied together.
void TControl::Loaded() {
    rememberChildAnchors(this);
    layoutContents();
    if (m_pendingTabOrder && parentWidget() && !isWindow())
        applyPendingTabOrders(parentWidget());
}

void TControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContents();
}

bool TControl::event(QEvent* event) {
    // Qt handles the event first; the control then reacts to a new parent, its own showing or
    // hiding, or a removed child.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        joinParent();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        arrangeParent();
        break;
    case QEvent::ChildRemoved:
        arrangeChildren(this);
        break;
    default:
        break;
    }
    return handled;
}

// The inner widget fills the rect less the inner margins, sits below the other children and takes
// the control's focus.
void TControl::embed(QWidget* widget) {
    m_inner = widget;
    widget->setParent(this);
    widget->setGeometry(rect() - m_innerMargins);
    widget->lower();
    setFocusProxy(widget);
    if (isVisible())
        widget->show();
}

void TControl::setInnerMargins(const QMargins& margins) {
    if (margins == m_innerMargins)
        return;
    m_innerMargins = margins;
    layoutContents();
}

void TControl::layoutContents() {
    if (m_inner)
        m_inner->setGeometry(rect() - m_innerMargins);
    arrangeChildren(this);
}

void TControl::arrangeParent() {
    QWidget* parent = parentWidget();
    // A parent with a Qt layout is left to that layout.
    if (parent && !isWindow() && !parent->layout())
        arrangeChildren(parent);
}

// A control put on another parent is shown there unless hidden explicitly, remembers its place
// and goes last in the new parent's tab order (or where an earlier TabOrder asked).
void TControl::joinParent() {
    QWidget* parent = parentWidget();
    if (!parent || isWindow())
        return;
    rememberAnchorRules();
    if (isShownWithParent() && isHidden() && parent->isVisible())
        show();
    // During loading the move waits for Loaded(); INT_MAX is clamped to the last place.
    if (!isLoading() && inTabOrder()) {
        moveInTabOrder(m_pendingTabOrder.value_or(INT_MAX));
        m_pendingTabOrder.reset();
    }
    arrangeParent();
}

void TControl::moveInTabOrder(int position) {
    QList<TControl*> controls = tabOrderedControls(parentWidget());
    const qsizetype from = controls.indexOf(this);
    if (from < 0)
        return;
    // The position is clamped: 10 among three controls gives index 2, and -1 gives index 0; a
    // control not in the list is left alone.
    controls.move(from, std::clamp<qsizetype>(position, 0, controls.size() - 1));
    chainInOrder(QList<QWidget*>(controls.begin(), controls.end()));
}

QList<TControl*> TControl::tabOrderedControls(const QWidget* parent) {
    QList<QWidget*> widgets;
    // Only direct TControl children that are not windows and take part in the tab order, sorted by
    // the present focus chain.
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<TControl*>(child);
        if (control && !control->isWindow() && control->inTabOrder())
            widgets << control;
    }
    QList<TControl*> controls;
    for (QWidget* widget : sortedByFocusChain(parent, widgets))
        controls << static_cast<TControl*>(widget);
    return controls;
}

// Each control whose pending position is within range goes to that position, lowest position
// first; when two ask for the same one, the later in the present order wins it.
void TControl::applyPendingTabOrders(const QWidget* parent) {
    // For controls [A, B, C] with C pending 0 and A pending 2, byPosition is [C, null, A]: moving
    // C gives [C, A, B], then A gives [C, B, A]. Every pending value is cleared, including ones
    // out of range.
    QList<TControl*> controls = tabOrderedControls(parent);
    QList<TControl*> byPosition(controls.size(), nullptr);
    for (TControl* control : controls) {
        const int position = control->m_pendingTabOrder.value_or(-1);
        if (position >= 0 && position < controls.size())
            byPosition[position] = control;
        control->m_pendingTabOrder.reset();
    }
    for (qsizetype position = 0; position < byPosition.size(); ++position) {
        if (byPosition[position])
            controls.move(controls.indexOf(byPosition[position]), position);
    }
    chainInOrder(QList<QWidget*>(controls.begin(), controls.end()));
}

} // namespace qz::vcl
