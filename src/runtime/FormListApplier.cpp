/*
 * Applies the FormList section of a configuration document to a live form. The element
 * root/FormList/<control code>/<form name> configures the form, and each descendant element
 * carrying a Class attribute configures the owned component named by its tag, creating it from the
 * class registry when missing. Properties go through a PropertyElements instance whose name-path
 * resolver searches from the form's topmost owner. Grid elements are handed to a replaceable
 * process-wide treatment instead. Each element's properties are applied before its children are
 * walked.
 */
#include "runtime/FormListApplier.h"

#include "platform/rtti/ClassRegistry.h"
#include "platform/vcl/TComponent.h"
#include "platform/vcl/TControl.h"
#include "platform/vcl/TForm.h"
#include "runtime/FormComponents.h"

#include <QWidget>

namespace qz::runtime {

namespace {

const QString classAttribute = QStringLiteral("Class");

FormListApplier::GridTreatment& gridTreatment() {
    // Shared by every applier; when empty, grids get plain property application.
    static FormListApplier::GridTreatment treatment;
    return treatment;
}

bool isComponentClass(const QMetaObject* metaObject) {
    return metaObject->inherits(&vcl::TComponent::staticMetaObject) ||
           metaObject->inherits(&vcl::TControl::staticMetaObject) ||
           metaObject->inherits(&vcl::TForm::staticMetaObject);
}

void placeOn(QWidget* widget, QObject* parent) {
    auto* container = qobject_cast<QWidget*>(parent);
    if (!container || widget->parentWidget() == container)
        return;
    widget->setParent(container);
    // setParent hides a widget, so it is shown again when its new container is already visible.
    if (container->isVisible())
        widget->show();
}

} // namespace

FormListApplier::FormListApplier(QObject* form, const QString& fileName)
    : m_form(form)
    , m_properties(PropertyElements::Rules::FormList, fileName,
                   [form](const QString& path) { return findByNamePath(form, path); }) {}

void FormListApplier::setGridTreatment(GridTreatment treatment) {
    gridTreatment() = std::move(treatment);
}

void FormListApplier::apply(const QDomElement& root) {
    const QString code = controlCodeOf(m_form);
    // A null form, or one without a control code, gives an empty code and stops here before its
    // name is read.
    if (root.isNull() || code.isEmpty() || m_form->objectName().isEmpty())
        return;
    const QDomElement formElement = root.firstChildElement(QStringLiteral("FormList"))
                                        .firstChildElement(code)
                                        .firstChildElement(m_form->objectName());
    if (formElement.isNull())
        return;
    m_properties.apply(m_form, formElement);
    walkChildren(formElement);
}

void FormListApplier::walkChildren(const QDomElement& element) {
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // Elements without Class are skipped together with everything nested in them.
        if (!child.hasAttribute(classAttribute))
            continue;
        QObject* component = ownedComponentNamed(m_form, child.tagName());
        // Grids are never created here; their nested elements are still walked even when the grid
        // does not exist.
        if (child.attribute(classAttribute) == QLatin1String("TgwxGrid")) {
            if (component && gridTreatment())
                gridTreatment()(component, child, m_properties);
            else if (component)
                m_properties.apply(component, child);
            walkChildren(child);
            continue;
        }
        if (!component)
            component = createComponent(child);
        if (!component)
            continue;
        m_properties.apply(component, child);
        walkChildren(child);
    }
}

// The element's parent element names the parent control; the form stands in when there is none
// of that name.
QObject* FormListApplier::createComponent(const QDomElement& element) const {
    const auto* entry = rtti::ClassRegistry::instance().find(element.attribute(classAttribute));
    if (!entry || !entry->metaObject || !isComponentClass(entry->metaObject))
        return nullptr;
    // For a top-level element the parent element is the form's own element, which normally matches
    // no owned component, so the widget lands on the form.
    QObject* parent = ownedComponentNamed(m_form, element.parentNode().toElement().tagName());
    QObject* component = entry->create(m_form);
    if (!component)
        return nullptr;
    if (auto* widget = qobject_cast<QWidget*>(component); widget && !isForm(widget))
        placeOn(widget, parent ? parent : m_form);
    if (component->metaObject()->indexOfProperty("Name") >= 0)
        component->setObjectName(element.tagName());
    // Called after the name is set and the widget placed, so loading sees both.
    if (auto* loadable = dynamic_cast<vcl::Loadable*>(component))
        loadable->finishLoading();
    return component;
}

} // namespace qz::runtime
