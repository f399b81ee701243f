#include "platform/vcl/FocusChain.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <algorithm>

namespace qz::vcl {

namespace {

QHash<const QWidget*, int> chainPositions(const QWidget* start) {
    QHash<const QWidget*, int> positions;
    int position = 0;
    for (const QWidget* widget = start->nextInFocusChain(); widget && widget != start;
         widget = widget->nextInFocusChain()) {
        if (positions.contains(widget))
            break;
        positions.insert(widget, position++);
    }
    return positions;
}

// The widget and its descendants in chain order.
QList<QWidget*> blockOf(QWidget* widget) {
    QList<QWidget*> block{widget};
    for (QWidget* next = widget->nextInFocusChain(); next && next != widget;
         next = next->nextInFocusChain()) {
        if (widget->isAncestorOf(next))
            block << next;
    }
    return block;
}

// QWidget::setTabOrder() ignores widgets without focus and moves compound widgets together with
// their focus proxies. While the chain is rebuilt, each widget involved takes focus and has no
// proxy, so that every call moves exactly one widget; the settings come back afterwards.
class FocusSettingsSuspended {
public:
    explicit FocusSettingsSuspended(const QList<QWidget*>& widgets) {
        for (QWidget* widget : widgets) {
            m_saved.push_back({widget, widget->focusPolicy(), widget->focusProxy()});
            widget->setFocusProxy(nullptr);
            if (widget->focusPolicy() == Qt::NoFocus)
                widget->setFocusPolicy(Qt::TabFocus);
        }
    }
    ~FocusSettingsSuspended() {
        for (const Saved& saved : m_saved) {
            if (!saved.widget)
                continue;
            saved.widget->setFocusPolicy(saved.policy);
            saved.widget->setFocusProxy(saved.proxy);
        }
    }
    FocusSettingsSuspended(const FocusSettingsSuspended&) = delete;
    FocusSettingsSuspended& operator=(const FocusSettingsSuspended&) = delete;

private:
    struct Saved {
        QPointer<QWidget> widget;
        Qt::FocusPolicy policy;
        QPointer<QWidget> proxy;
    };
    std::vector<Saved> m_saved;
};

// The widget before the earliest of `chain` that is not itself in `chain`.
QWidget* predecessorOutside(const QList<QWidget*>& chain, const QWidget* parent) {
    const QList<QWidget*> sorted = sortedByFocusChain(parent, chain);
    const QSet<QWidget*> members(chain.begin(), chain.end());
    QWidget* before = sorted.front()->previousInFocusChain();
    while (members.contains(before))
        before = before->previousInFocusChain();
    return before;
}

} // namespace

QList<QWidget*> sortedByFocusChain(const QWidget* start, QList<QWidget*> widgets) {
    const QHash<const QWidget*, int> positions = chainPositions(start);
    std::stable_sort(widgets.begin(), widgets.end(), [&](const QWidget* a, const QWidget* b) {
        return positions.value(a, -1) < positions.value(b, -1);
    });
    return widgets;
}

void chainInOrder(const QList<QWidget*>& siblings) {
    if (siblings.isEmpty() || !siblings.front()->parentWidget())
        return;
    QList<QWidget*> chain;
    for (QWidget* sibling : siblings)
        chain << blockOf(sibling);
    QWidget* previous = predecessorOutside(chain, siblings.front()->parentWidget());
    const FocusSettingsSuspended suspended(chain + QList<QWidget*>{previous});
    for (QWidget* widget : chain) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace qz::vcl
