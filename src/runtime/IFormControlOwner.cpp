/*
 * Walks a component's owner chain upward to find the base form that owns a form control, that
 * control itself, or the nearest form.
 */
#include "runtime/IFormControlOwner.h"

#include "runtime/FormComponents.h"

#include <QCoreApplication>

namespace qz::runtime {

QObject* owningBaseForm(const QObject* component) {
    // Stopping at the application object keeps the search within the forms, so a component owned
    // directly by it yields null.
    for (QObject* owner = component ? ownerOf(component) : nullptr;
         owner && owner != QCoreApplication::instance(); owner = ownerOf(owner)) {
        if (dynamic_cast<IFormControlOwner*>(owner))
            return owner;
    }
    return nullptr;
}

TgwxFormControl* formControlOf(const QObject* baseForm) {
    const auto* owner = dynamic_cast<const IFormControlOwner*>(baseForm);
    return owner ? owner->formControl() : nullptr;
}

QObject* owningForm(const QObject* component) {
    for (QObject* owner = component ? ownerOf(component) : nullptr; owner; owner = ownerOf(owner)) {
        if (isForm(owner))
            return owner;
    }
    return nullptr;
}

} // namespace qz::runtime
