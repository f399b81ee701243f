/*
 * Models component ownership over Qt's object tree: ownerOf prefers the owner kept by
 * vcl::TControl and vcl::TForm over the QObject parent, and ownedComponents filters all
 * descendants by that owner. Name paths and searches are built from these two. Framework forms are
 * recognised by an invokable GetControlCode() method returning QString.
 */
#include "runtime/FormComponents.h"

#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"

#include <QMetaMethod>

namespace qz::runtime {

namespace {

bool publishesName(const QObject* object) {
    // Checks for a meta-property called "Name", not objectName; objects without one are never
    // components.
    return object->metaObject()->indexOfProperty("Name") >= 0;
}

QObject* topmostOwner(const QObject* form) {
    QObject* top = const_cast<QObject*>(form);
    // Follows owners until one has none; the form itself is returned when it has no owner.
    while (QObject* owner = ownerOf(top))
        top = owner;
    return top;
}

QObject* searchByPath(const QObject* owner, const QString& path) {
    // Depth-first: each component is compared before the components it owns.
    for (QObject* component : ownedComponents(owner)) {
        if (namePath(component).compare(path, Qt::CaseInsensitive) == 0)
            return component;
        if (QObject* found = searchByPath(component, path))
            return found;
    }
    return nullptr;
}

int controlCodeMethod(const QObject* form) {
    return form ? form->metaObject()->indexOfMethod("GetControlCode()") : -1;
}

} // namespace

QObject* ownerOf(const QObject* component) {
    if (!component)
        return nullptr;
    if (const auto* control = qobject_cast<const vcl::TControl*>(component))
        return control->owner();
    if (const auto* form = qobject_cast<const vcl::TForm*>(component))
        return form->owner();
    return component->parent();
}

QList<QObject*> ownedComponents(const QObject* owner) {
    QList<QObject*> components;
    if (!owner)
        return components;
    // findChildren is recursive, so a component parented deeper in the tree, for example inside a
    // panel, still counts when its owner is this object.
    for (QObject* object : owner->findChildren<QObject*>()) {
        if (publishesName(object) && ownerOf(object) == owner)
            components << object;
    }
    return components;
}

QObject* ownedComponentNamed(const QObject* owner, const QString& name) {
    if (name.isEmpty())
        return nullptr;
    for (QObject* component : ownedComponents(owner)) {
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    }
    return nullptr;
}

QString namePath(const QObject* component) {
    QString path = component->objectName();
    // Stops at a null or unnamed owner: Edit1 owned by PnlTop, owned by FrmX with an unnamed
    // owner, gives "FrmX.PnlTop.Edit1".
    for (const QObject* owner = ownerOf(component); owner && !owner->objectName().isEmpty();
         owner = ownerOf(owner))
        path = owner->objectName() + u'.' + path;
    return path;
}

QObject* findByNamePath(const QObject* form, const QString& path) {
    return form ? searchByPath(topmostOwner(form), path) : nullptr;
}

bool isFrameworkForm(const QObject* form) {
    const int index = controlCodeMethod(form);
    // A GetControlCode() with another return type does not make a framework form, so controlCodeOf
    // only ever reads its result into a QString.
    return index >= 0 && form->metaObject()->method(index).returnType() == QMetaType::QString;
}

QString controlCodeOf(QObject* form) {
    if (!isFrameworkForm(form))
        return {};
    QString code;
    form->metaObject()
        ->method(controlCodeMethod(form))
        .invoke(form, Qt::DirectConnection, Q_RETURN_ARG(QString, code));
    return code;
}

bool isForm(const QObject* component) {
    if (qobject_cast<const vcl::TForm*>(component))
        return true;
    return component->isWidgetType() && static_cast<const QWidget*>(component)->isWindow();
}

} // namespace qz::runtime
