/*
 * Keeps a control's owning form, owning base form and form control as guarded pointers, which
 * become null if those objects are destroyed. findOwners must run before takeFormControl, because
 * takeFormControl reads the base form that findOwners found.
 */
#include "controls/common/FormControlLink.h"

#include "runtime/IFormControlOwner.h"

#include <QWidget>

namespace qz::controls {

void FormControlLink::findOwners(const QObject* control) {
    m_owningForm = runtime::owningForm(control);
    m_owningBaseForm = runtime::owningBaseForm(control);
}

void FormControlLink::takeFormControl() {
    m_formControl = runtime::formControlOf(m_owningBaseForm);
}

QString FormControlLink::baseFormName() const {
    return m_owningBaseForm ? m_owningBaseForm->objectName() : QString();
}

void focusNextControl(QWidget* from) {
    if (!from)
        return;
    const QWidget* window = from->window();
    // Goes round the focus chain at most once, stopping when it returns to `from`. A target must
    // be in the same window, visible within it, and enabled; children of `from` are skipped, so a
    // composite control's own editors are passed over.
    for (QWidget* next = from->nextInFocusChain(); next && next != from;
         next = next->nextInFocusChain()) {
        const bool takesTab = (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (takesTab && next->window() == window && next->isVisibleTo(window) &&
            next->isEnabled() && !from->isAncestorOf(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace qz::controls
