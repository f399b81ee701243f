#pragma once

#include "runtime/TgwxFormControl.h"

#include <QPointer>

namespace qz::controls {

// The run-time references of a framework control: its owning form, its owning base form (found
// when the control is created) and that form's form control (taken when the control has
// loaded). All three are null where the control sits on a form without them.
class FormControlLink {
public:
    // Walks the owner chain of `control`.
    void findOwners(const QObject* control);
    // Takes the owning base form's form control.
    void takeFormControl();

    QObject* owningForm() const { return m_owningForm; }
    QObject* owningBaseForm() const { return m_owningBaseForm; }
    runtime::TgwxFormControl* formControl() const { return m_formControl; }
    QString baseFormName() const;

private:
    QPointer<QObject> m_owningForm;
    QPointer<QObject> m_owningBaseForm;
    QPointer<runtime::TgwxFormControl> m_formControl;
};

// Moves the focus from `from` to the next control of its window that takes the focus by Tab, as
// the dialog step to the next control does.
void focusNextControl(QWidget* from);

} // namespace qz::controls
