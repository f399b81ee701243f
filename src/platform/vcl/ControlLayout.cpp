/*
 * Lays out a container's visible TControl children. Aligned controls cut strips off one shrinking
 * Remaining rectangle, taking top, bottom, left and right in turn. alClient controls then get what
 * is left, and alNone controls are placed by the AnchorRules recorded from their earlier bounds.
 * AnchorRules::of records those rules from bounds and a client area, boundsIn replays them for a
 * new client area, and rememberChildAnchors records them for every TControl child. place() only
 * touches widgets whose geometry changes, and it sends hidden widgets their resize event at once.
 */
#include "platform/vcl/ControlLayout.h"

#include "platform/vcl/Loadable.h"
#include "platform/vcl/TControl.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace qz::vcl {

namespace {

// No fraction when the extent is zero or negative; anchoredSpan then falls back to the near-edge
// distance.
std::optional<double> fractionOf(int offset, int extent) {
    if (extent <= 0)
        return std::nullopt;
    return double(offset) / double(extent);
}

// One direction of AnchorRules::boundsIn(): returns {position, size} relative to the area.
std::pair<int, int> anchoredSpan(bool nearEdge, bool farEdge, int nearGap, int farGap, int size,
                                 std::optional<double> centre, int extent) {
    // Both edges anchored: keep both gaps and stretch, e.g. extent 300 with gaps 10 and 20 gives
    // position 10 and size 270; the size is clamped at 0 when the gaps exceed the extent.
    if (nearEdge && farEdge)
        return {nearGap, std::max(0, extent - nearGap - farGap)};
    // Only the far edge anchored: keep the far gap, e.g. extent 300, far gap 20 and size 50 give
    // position 230.
    if (farEdge)
        return {extent - farGap - size, size};
    if (nearEdge || !centre)
        return {nearGap, size};
    // Neither edge anchored: keep the centre fraction, e.g. centre 0.5, extent 400 and size 100
    // give lround(200 - 50) = 150.
    return {int(std::lround(*centre * extent - size / 2.0)), size};
}

// What remains of the client area while aligned controls take their strips.
struct Remaining {
    int x;
    int y;
    int width;
    int height;

    // Width and height go negative once strips overrun the area; only the rectangles handed out
    // are clamped to zero.
    QRect rect() const { return QRect(x, y, std::max(0, width), std::max(0, height)); }
};

void place(QWidget* widget, const QRect& bounds) {
    const QSize oldSize = widget->size();
    // Unchanged geometry returns early, so no setGeometry and no synthetic resize event happen for
    // it.
    if (widget->geometry() == bounds)
        return;
    widget->setGeometry(bounds);
    // A widget that is not shown gets its resize event only when it is shown; its own children
    // must be in place before that.
    if (!widget->isVisible() && oldSize != bounds.size()) {
        QResizeEvent resized(bounds.size(), oldSize);
        QCoreApplication::sendEvent(widget, &resized);
    }
}

// Each case shrinks `remaining` by the control's height or width and returns the strip just cut
// off; the strip's other extent is the remaining width or height.
QRect stripFor(TAlign align, const QSize& size, Remaining& remaining) {
    switch (align) {
    case alTop:
        // E.g. remaining y 0 and height 300 with a control 40 high: the strip is y 0 to 40, and y
        // 40 with height 260 remains.
        remaining.y += size.height();
        remaining.height -= size.height();
        return QRect(remaining.x, remaining.y - size.height(), std::max(0, remaining.width),
                     size.height());
    case alBottom:
        // Bottom strips stay at the far end: their top sits after the shrunk remaining height, so
        // the remaining top edge does not move.
        remaining.height -= size.height();
        return QRect(remaining.x, remaining.y + std::max(0, remaining.height),
                     std::max(0, remaining.width), size.height());
    case alLeft:
        remaining.x += size.width();
        remaining.width -= size.width();
        return QRect(remaining.x - size.width(), remaining.y, size.width(),
                     std::max(0, remaining.height));
    case alRight:
        remaining.width -= size.width();
        return QRect(remaining.x + std::max(0, remaining.width), remaining.y, size.width(),
                     std::max(0, remaining.height));
    // arrangeChildren only passes the four strip alignments here; anything else gets the whole
    // remaining area.
    default:
        return remaining.rect();
    }
}

// The sort key that puts controls of one alignment in the order they take their strips.
int alignOrderKey(const TControl* control, TAlign align) {
    const QRect bounds = control->geometry();
    switch (align) {
    case alTop:
        return bounds.y();
    // The bottom edge is negated so the lowest control sorts first; alRight does the same so the
    // rightmost comes first.
    case alBottom:
        return -(bounds.y() + bounds.height());
    case alLeft:
        return bounds.x();
    case alRight:
        return -(bounds.x() + bounds.width());
    default:
        return 0;
    }
}

QList<TControl*> shownControls(const QWidget* container) {
    QList<TControl*> controls;
    for (QObject* child : container->children()) {
        auto* control = qobject_cast<TControl*>(child);
        // Top-level windows, and controls whose isShownWithParent() is false, take no strip and
        // are not placed.
        if (control && !control->isWindow() && control->isShownWithParent())
            controls << control;
    }
    return controls;
}

QList<TControl*> alignedAs(const QList<TControl*>& controls, TAlign align) {
    QList<TControl*> aligned;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(aligned),
                 [align](const TControl* control) { return control->align() == align; });
    // stable_sort leaves controls with equal keys in the order shownControls found them among
    // children().
    std::stable_sort(aligned.begin(), aligned.end(),
                     [align](const TControl* first, const TControl* second) {
                         return alignOrderKey(first, align) < alignOrderKey(second, align);
                     });
    return aligned;
}

} // namespace

AnchorRules AnchorRules::of(const QRect& bounds, const QRect& clientArea) {
    const int left = bounds.x() - clientArea.x();
    const int top = bounds.y() - clientArea.y();
    // Gaps are measured from the client area's edges, e.g. client (0,0,400,300) with bounds
    // (50,20,100,40) gives left 50, top 20, right 250 and bottom 240.
    return {left,
            top,
            clientArea.width() - left - bounds.width(),
            clientArea.height() - top - bounds.height(),
            bounds.width(),
            bounds.height(),
            fractionOf(2 * left + bounds.width(), 2 * clientArea.width()),
            fractionOf(2 * top + bounds.height(), 2 * clientArea.height())};
}

QRect AnchorRules::boundsIn(const QRect& clientArea, TAnchors anchors) const {
    const auto [x, w] = anchoredSpan(anchors.testFlag(akLeft), anchors.testFlag(akRight), leftGap,
                                     rightGap, width, centreX, clientArea.width());
    const auto [y, h] = anchoredSpan(anchors.testFlag(akTop), anchors.testFlag(akBottom), topGap,
                                     bottomGap, height, centreY, clientArea.height());
    return QRect(clientArea.x() + x, clientArea.y() + y, w, h);
}

void arrangeChildren(QWidget* container) {
    // A null container, or one still being loaded, is left as it is.
    if (!container || isLoading(container))
        return;
    const QRect clientArea = container->contentsRect();
    const QList<TControl*> controls = shownControls(container);
    Remaining remaining{clientArea.x(), clientArea.y(), clientArea.width(), clientArea.height()};
    // The order matters: top and bottom strips take the full width first, so left and right strips
    // only get the height between them.
    for (const TAlign align : std::array{alTop, alBottom, alLeft, alRight}) {
        for (TControl* control : alignedAs(controls, align))
            place(control, stripFor(align, control->size(), remaining));
    }
    // Every alClient control gets the same final remainder; alNone controls are anchored against
    // the full client area, not the remainder.
    for (TControl* control : controls) {
        if (control->align() == alClient)
            place(control, remaining.rect());
        else if (control->align() == alNone)
            place(control, control->anchorRules().boundsIn(clientArea, control->anchors()));
    }
}

// Unlike arrangeChildren, this includes hidden TControl children.
void rememberChildAnchors(QWidget* container) {
    for (QObject* child : container->children()) {
        if (auto* control = qobject_cast<TControl*>(child))
            control->rememberAnchorRules();
    }
}

} // namespace qz::vcl
