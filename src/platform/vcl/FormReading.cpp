/*
 * Reads a parsed form file into an existing root object. apply() checks the root element, then
 * walks nested object, property and event elements: it creates components through the class
 * registry, places them, and assigns properties through Qt's meta-object system. Object references
 * and event bindings are only recorded while the tree is read, then resolved and bound once every
 * component exists, so a reference may name a component written further down. Each created
 * component goes into m_created and each prior value of a pre-existing object's property into
 * m_saved, which is what rollBack() undoes after a FormFileError; finishLoading() is a separate
 * later step. Every error goes through fail(), which throws FormFileError with the file name and
 * the element's line.
 */
#include "platform/vcl/FormReading.h"

#include "platform/rtti/ClassRegistry.h"
#include "platform/rtti/PropertyError.h"
#include "platform/rtti/PublishedMethods.h"
#include "platform/vcl/FontProperties.h"
#include "platform/vcl/FormFileError.h"
#include "platform/vcl/IComponentContainer.h"
#include "platform/vcl/Loadable.h"

#include <QPalette>
#include <QScopeGuard>
#include <QWidget>

namespace qz::vcl {

using rtti::PropertyError;
using rtti::PropertyInfo;

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Only properties whose type is a pointer to a QObject subclass may take a ref attribute or nested
// property elements.
bool isObjectPointer(const QMetaProperty& property) {
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// Looks a Qt property up by its exact name; an unknown name gives index -1, for which property()
// returns an invalid QMetaProperty.
QMetaProperty metaPropertyOf(const QObject* object, const char* name) {
    const QMetaObject* metaObject = object->metaObject();
    return metaObject->property(metaObject->indexOfProperty(name));
}

} // namespace

// Used in error messages: the element path followed by the class name that rtti::className reports
// for the object.
QString FormReading::Target::label() const {
    return path + QStringLiteral(" (") + rtti::className(object->metaObject()) + QLatin1Char(')');
}

// startRoot checks the file and marks the root loading before anything is assigned; references are
// resolved only after readBody has created every component, and events are bound last. A root that
// is no widget passes a null container, so a visual component written directly under it fails in
// placeComponent.
void FormReading::apply(const FormElement& form) {
    startRoot(form);
    const QString path = form.attribute(QStringLiteral("name")).value_or(m_root->objectName());
    readBody(Target{m_root, path, true}, form, qobject_cast<QWidget*>(m_root));
    resolveReferences();
    bindEvents();
}

// The old objectName is remembered before the root is renamed, so rollBack restores it;
// collectExistingNames runs first, and the root itself is found later through its current
// objectName in componentNamed.
void FormReading::startRoot(const FormElement& form) {
    if (form.name != QLatin1String("form"))
        fail(form, QStringLiteral("the document element is <%1>, not <form>").arg(form.name));
    allowAttributes(form, {QStringLiteral("class"), QStringLiteral("name")});
    checkRootClass(form);
    // Only a Loadable root is marked; m_rootLoading tells rollBack and finishLoading that its
    // loading must be ended.
    if (auto* loadable = dynamic_cast<Loadable*>(m_root)) {
        loadable->beginLoading();
        m_rootLoading = true;
    }
    collectExistingNames();
    if (const auto name = form.attribute(QStringLiteral("name"))) {
        remember(m_root, metaPropertyOf(m_root, "objectName"));
        m_root->setObjectName(*name);
    }
}

// The root's whole class chain is searched, so a file naming any ancestor class of the root is
// accepted.
void FormReading::checkRootClass(const FormElement& form) {
    const QString className = requiredAttribute(form, QStringLiteral("class"));
    for (const QMetaObject* metaObject = m_root->metaObject(); metaObject;
         metaObject = metaObject->superClass()) {
        if (rtti::className(metaObject) == className)
            return;
    }
    fail(form, QStringLiteral("the form file is for class %1, not for %2")
                   .arg(className, rtti::className(m_root->metaObject())));
}

// Components that the root already has (named objects that publish a Name) keep their names.
void FormReading::collectExistingNames() {
    // findChildren is recursive, so every descendant counts; names are stored lower-case for
    // case-insensitive lookup, and a later object with an equal name replaces the earlier hash
    // entry. Objects without a published Name are skipped, so the file cannot refer to them and
    // may reuse their names.
    for (QObject* object : m_root->findChildren<QObject*>()) {
        if (!object->objectName().isEmpty() &&
            rtti::findProperty(object->metaObject(), QStringLiteral("Name")))
            m_names.insert(object->objectName().toLower(), object);
    }
}

// container is the widget that new visual components go on; target.object becomes the enclosing
// object of nested object elements.
void FormReading::readBody(const Target& target, const FormElement& element, QWidget* container) {
    if (element.hasText)
        fail(element, QStringLiteral("unexpected text in <%1>").arg(element.name));
    for (const FormElement& child : element.children) {
        if (child.name == QLatin1String("property"))
            readProperty(target, child);
        else if (child.name == QLatin1String("event"))
            readEvent(target, child);
        else if (child.name == QLatin1String("object"))
            readObject(child, container, target.object);
        else
            fail(child,
                 QStringLiteral("unexpected element <%1> in <%2>").arg(child.name, element.name));
    }
}

// The duplicate check covers pre-existing components, the root and components created so far, all
// case-insensitively. The name is registered before the body is read, so a nested object with the
// same name is also a duplicate. A non-visual component passes its own container on, so visual
// components written inside it go on the nearest visual ancestor.
void FormReading::readObject(const FormElement& element, QWidget* container, QObject* enclosing) {
    allowAttributes(element, {QStringLiteral("class"), QStringLiteral("name")});
    const QString className = requiredAttribute(element, QStringLiteral("class"));
    const QString name = requiredAttribute(element, QStringLiteral("name"));
    if (componentNamed(name))
        fail(element, QStringLiteral("duplicate component name %1").arg(quoted(name)));
    QObject* component = createComponent(element, className);
    component->setObjectName(name);
    m_names.insert(name.toLower(), component);
    placeComponent(component, element, container, enclosing);
    auto* widget = qobject_cast<QWidget*>(component);
    readBody(Target{component, name, true}, element, widget ? widget : container);
}

// The registry creates the component with the root as owner; adopt() then records it for rollBack
// and marks it loading before any property of it is assigned.
QObject* FormReading::createComponent(const FormElement& element, const QString& className) {
    const rtti::ClassRegistry::Entry* entry = rtti::ClassRegistry::instance().find(className);
    if (!entry)
        fail(element, QStringLiteral("unknown class %1").arg(quoted(className)));
    QObject* component = entry->create(m_root);
    if (!component)
        fail(element, QStringLiteral("class %1 cannot be created").arg(quoted(className)));
    adopt(component);
    return component;
}

// A visual component goes on its container; a non-visual one stays with the root unless the
// non-visual component it is written in holds it.
void FormReading::placeComponent(QObject* component, const FormElement& element, QWidget* container,
                                 QObject* enclosing) {
    // The enclosing component gets the first chance to hold a non-visual component, except when it
    // is the root; if it refuses, the component keeps the parent it got at creation, or gets the
    // root.
    auto* widget = qobject_cast<QWidget*>(component);
    if (!widget) {
        auto* holder =
            enclosing != m_root ? dynamic_cast<IComponentContainer*>(enclosing) : nullptr;
        if (holder && holder->adoptComponent(component))
            return;
        if (!component->parent())
            component->setParent(m_root);
        return;
    }
    if (!container)
        fail(element, QStringLiteral("visual component %1 needs a visual container")
                          .arg(Target{component, component->objectName(), true}.label()));
    // A widget already on its container is not reparented; a top-level window always is, so it
    // becomes a child of the container.
    if (widget->parentWidget() != container || widget->isWindow())
        widget->setParent(container);
}

// The branches are checked in order: a ref attribute first, then no children (text, possibly
// empty), then mixed text and elements (an error), then a first child named item (a string list),
// else nested properties. Name is refused only for components; an object held by a property
// (isComponent false) may have one.
void FormReading::readProperty(const Target& target, const FormElement& element) {
    allowAttributes(element, {QStringLiteral("name"), QStringLiteral("ref")});
    const QString name = requiredAttribute(element, QStringLiteral("name"));
    if (target.isComponent && name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
        fail(element,
             QStringLiteral("the name of %1 is given by its name attribute").arg(target.label()));
    const auto property = rtti::findProperty(target.object->metaObject(), name);
    if (!property)
        fail(element,
             QStringLiteral("unknown property %1 of %2").arg(quoted(name), target.label()));
    if (element.attribute(QStringLiteral("ref")))
        addReference(target, *property, element);
    else if (element.children.empty())
        assignText(target, *property, element);
    else if (element.hasText)
        fail(element, QStringLiteral("property %1 of %2 mixes text and elements")
                          .arg(quoted(property->name), target.label()));
    else if (element.children.front().name == QLatin1String("item"))
        assignItems(target, *property, element);
    else
        readNested(target, *property, element);
}

// The old value is remembered before the change; a PropertyError from the text conversion becomes
// a FormFileError at this element's line.
void FormReading::assignText(const Target& target, const PropertyInfo& property,
                             const FormElement& element) {
    requireWritable(target, property, element);
    remember(target.object, property.meta);
    try {
        rtti::setPropertyText(target.object, property.name, element.text);
    } catch (const PropertyError& error) {
        fail(element,
             QStringLiteral("invalid value %1 for property %2 of %3: %4")
                 .arg(quoted(error.text()), quoted(property.name), target.label(), error.reason()));
    }
}

// Each child must be an item with no attributes and text only; for example, two items with texts A
// and B write the list {"A", "B"}, and an empty item adds an empty string.
void FormReading::assignItems(const Target& target, const PropertyInfo& property,
                              const FormElement& element) {
    requireWritable(target, property, element);
    if (property.meta.metaType().id() != QMetaType::QStringList)
        fail(element, QStringLiteral("property %1 of %2 is not a string list")
                          .arg(quoted(property.name), target.label()));
    QStringList items;
    for (const FormElement& item : element.children) {
        if (item.name != QLatin1String("item"))
            fail(item, QStringLiteral("unexpected element <%1> among items").arg(item.name));
        allowAttributes(item, {});
        if (!item.children.empty())
            fail(item.children.front(), QStringLiteral("an item holds text only"));
        items << item.text;
    }
    write(target, property, QVariant(items), element);
}

// QFont is handled before the pointer check because it is a value type with sub-properties, not an
// object pointer.
void FormReading::readNested(const Target& target, const PropertyInfo& property,
                             const FormElement& element) {
    if (property.meta.metaType().id() == QMetaType::QFont) {
        assignFont(target, property, element);
        return;
    }
    if (!isObjectPointer(property.meta))
        fail(element, QStringLiteral("property %1 of %2 has no properties of its own")
                          .arg(quoted(property.name), target.label()));
    QObject* nested = property.meta.read(target.object).value<QObject*>();
    if (!nested)
        fail(element, QStringLiteral("property %1 of %2 holds no object")
                          .arg(quoted(property.name), target.label()));
    // isComponent is false here, so the held object may take a Name property and its messages use
    // the dotted path.
    const Target nestedTarget{nested, target.path + QLatin1Char('.') + property.name, false};
    // A component held by an object property (the form control of a base form) may be written
    // there, and takes what is written inside it when it holds components.
    const bool holdsComponents = dynamic_cast<IComponentContainer*>(nested) != nullptr;
    // An object element inside such a property gets a null container, so only non-visual
    // components can be written there; visual ones fail in placeComponent.
    for (const FormElement& child : element.children) {
        if (child.name == QLatin1String("object") && holdsComponents)
            readObject(child, nullptr, nested);
        else if (child.name == QLatin1String("property"))
            readProperty(nestedTarget, child);
        else
            fail(child, QStringLiteral("unexpected element <%1> in <property>").arg(child.name));
    }
}

// Starts from the property's current font, so font properties not written keep their values; the
// font is written once after all children, and its colour is applied separately.
void FormReading::assignFont(const Target& target, const PropertyInfo& property,
                             const FormElement& element) {
    requireWritable(target, property, element);
    const QString fontPath = target.path + QLatin1Char('.') + property.name;
    FontProperties font(property.meta.read(target.object).value<QFont>());
    for (const FormElement& child : element.children) {
        if (child.name != QLatin1String("property"))
            fail(child, QStringLiteral("unexpected element <%1> in <property>").arg(child.name));
        allowAttributes(child, {QStringLiteral("name")});
        const QString name = requiredAttribute(child, QStringLiteral("name"));
        if (!child.children.empty())
            fail(child, QStringLiteral("font property %1 of %2 holds text only")
                            .arg(quoted(name), fontPath));
        if (!FontProperties::knows(name))
            fail(child,
                 QStringLiteral("unknown font property %1 of %2").arg(quoted(name), fontPath));
        try {
            font.set(name, child.text);
        } catch (const PropertyError& error) {
            fail(child, QStringLiteral("invalid value %1 for font property %2 of %3: %4")
                            .arg(quoted(error.text()), quoted(name), fontPath, error.reason()));
        }
    }
    write(target, property, QVariant(font.font()), element);
    if (font.color())
        applyFontColor(target, property, *font.color());
}

// QFont has no colour: the colour of a widget's own Font becomes its palette's text colours;
// for any other font property it is ignored.
void FormReading::applyFontColor(const Target& target, const PropertyInfo& property,
                                 const QColor& color) {
    // Only a widget's property named Font (any case) takes the colour; its palette is remembered
    // before WindowText, Text and ButtonText are set.
    auto* widget = qobject_cast<QWidget*>(target.object);
    if (!widget || property.name.compare(QLatin1String("Font"), Qt::CaseInsensitive) != 0)
        return;
    remember(widget, metaPropertyOf(widget, "palette"));
    QPalette colours = widget->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, color);
    widget->setPalette(colours);
}

// A ref must have neither text nor children; writability and the pointer type are checked now, but
// the named component is looked up in resolveReferences, so it may be written later in the file.
// The label is captured now because the target's path cannot be rebuilt later.
void FormReading::addReference(const Target& target, const PropertyInfo& property,
                               const FormElement& element) {
    if (!element.children.empty() || !element.text.isEmpty())
        fail(element, QStringLiteral("property %1 of %2 has both a reference and a value")
                          .arg(quoted(property.name), target.label()));
    requireWritable(target, property, element);
    if (!isObjectPointer(property.meta))
        fail(element, QStringLiteral("property %1 of %2 takes no component")
                          .arg(quoted(property.name), target.label()));
    const QString name = requiredAttribute(element, QStringLiteral("ref"));
    m_references.push_back({target.object, property.meta, target.label(), name, element.line});
}

void FormReading::readEvent(const Target& target, const FormElement& element) {
    allowAttributes(element, {QStringLiteral("name")});
    const QString event = requiredAttribute(element, QStringLiteral("name"));
    if (!element.children.empty())
        fail(element.children.front(), QStringLiteral("an event names its handler only"));
    // Surrounding whitespace is dropped: text "  OnOkClick " names handler OnOkClick.
    const QString handler = element.text.trimmed();
    if (handler.isEmpty())
        fail(element, QStringLiteral("event %1 of %2 names no handler").arg(event, target.label()));
    if (!rtti::findEvent(target.object->metaObject(), event))
        fail(element, QStringLiteral("unknown event %1 of %2").arg(quoted(event), target.label()));
    // Bound for real only when the whole file has been read; this checks the handler.
    try {
        // The trial connection is dropped at once, so m_connections holds only the bindings made
        // by bindEvents, which rollBack undoes.
        QObject::disconnect(rtti::bindEvent(target.object, event, m_root, handler));
    } catch (const PropertyError&) {
        fail(element, QStringLiteral("no method %1 of %2 handles event %3 of %4")
                          .arg(quoted(handler), Target{m_root, m_root->objectName(), true}.label(),
                               event, target.label()));
    }
    m_events.push_back({target.object, event, handler});
}

// An unknown name is an error even when the target was deleted meanwhile; a deleted target is then
// skipped. When the property's type has no meta object, any component suits; otherwise the
// component must inherit it. A refused write is reported the same way as a component of the wrong
// class.
void FormReading::resolveReferences() {
    for (const PendingReference& reference : m_references) {
        QObject* component = componentNamed(reference.componentName);
        if (!component)
            fail(reference.line,
                 QStringLiteral("unknown component %1 for property %2 of %3")
                     .arg(quoted(reference.componentName),
                          quoted(QLatin1String(reference.property.name())), reference.label));
        const QMetaObject* required = reference.property.metaType().metaObject();
        const bool suits = !required || component->metaObject()->inherits(required);
        if (!reference.object)
            continue;
        remember(reference.object, reference.property);
        if (!suits || !reference.property.write(reference.object, QVariant::fromValue(component)))
            fail(reference.line,
                 QStringLiteral("component %1 does not suit property %2 of %3")
                     .arg(Target{component, reference.componentName, true}.label(),
                          quoted(QLatin1String(reference.property.name())), reference.label));
    }
}

// Senders deleted since reading are skipped; each connection is kept so rollBack can disconnect
// it.
void FormReading::bindEvents() {
    for (const PendingEvent& event : m_events) {
        if (event.sender)
            m_connections.push_back(
                rtti::bindEvent(event.sender, event.event, m_root, event.handler));
    }
}

// Bindings go first, so no handler stays attached while components are deleted and properties
// restored. Components are deleted newest first; one already freed with its parent reads as null,
// and deleting null does nothing. Saved values are restored newest first, so when one property was
// remembered twice, its oldest value is written last and remains.
void FormReading::rollBack() noexcept {
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    for (auto component = m_created.rbegin(); component != m_created.rend(); ++component)
        delete component->data();
    for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved) {
        if (saved->object)
            saved->property.write(saved->object, saved->value);
    }
    if (m_rootLoading)
        dynamic_cast<Loadable*>(m_root)->cancelLoading();
}

// Loaded() in creation order, the root last; when one throws, the rest only leave loading.
void FormReading::finishLoading() {
    // The list is a copy of QPointers, so a component deleted by an earlier Loaded() reads as null
    // and is skipped. With loading [A, B, root] and B's Loaded() throwing, the guard calls
    // cancelLoading() on root and the exception propagates; dismiss() keeps the guard from running
    // after a successful call.
    QList<QPointer<QObject>> loading = m_created;
    if (m_rootLoading)
        loading << m_root;
    for (qsizetype i = 0; i < loading.size(); ++i) {
        auto* loadable = dynamic_cast<Loadable*>(loading[i].data());
        if (!loadable)
            continue;
        auto cancelRest = qScopeGuard([&loading, i] {
            for (qsizetype rest = i + 1; rest < loading.size(); ++rest) {
                if (auto* other = dynamic_cast<Loadable*>(loading[rest].data()))
                    other->cancelLoading();
            }
        });
        loadable->finishLoading();
        cancelRest.dismiss();
    }
}

// Created and pre-existing components are found first; the root is matched last against its
// current objectName, ignoring case.
QObject* FormReading::componentNamed(const QString& name) const {
    if (QObject* component = m_names.value(name.toLower()))
        return component;
    return name.compare(m_root->objectName(), Qt::CaseInsensitive) == 0 ? m_root : nullptr;
}

// m_createdSet lets remember() skip objects created by this reading, since rollBack deletes them
// instead of restoring them.
void FormReading::adopt(QObject* component) {
    m_created << component;
    m_createdSet.insert(component);
    if (auto* loadable = dynamic_cast<Loadable*>(component))
        loadable->beginLoading();
}

// Keeps the value of a property of an object that existed before, to restore it on failure.
void FormReading::remember(QObject* object, const QMetaProperty& property) {
    // Each call appends a record, so a property assigned twice has two; rollBack's reverse order
    // restores the first one saved.
    if (!m_createdSet.contains(object))
        m_saved.push_back({object, property, property.read(object)});
}

void FormReading::write(const Target& target, const PropertyInfo& property, const QVariant& value,
                        const FormElement& element) {
    remember(target.object, property.meta);
    // QMetaProperty::write returns false when the value cannot be converted or the write is
    // refused.
    if (!property.meta.write(target.object, value))
        fail(element, QStringLiteral("property %1 of %2 refused the value")
                          .arg(quoted(property.name), target.label()));
}

void FormReading::requireWritable(const Target& target, const PropertyInfo& property,
                                  const FormElement& element) const {
    if (!property.writable)
        fail(element, QStringLiteral("property %1 of %2 is read-only")
                          .arg(quoted(property.name), target.label()));
}

// An empty list, as for item elements, makes any attribute an error.
void FormReading::allowAttributes(const FormElement& element, const QStringList& names) const {
    for (const auto& [name, value] : element.attributes) {
        if (!names.contains(name))
            fail(element,
                 QStringLiteral("unexpected attribute %1 of <%2>").arg(quoted(name), element.name));
    }
}

// A present but empty attribute counts as missing: name="" fails just as no name does.
QString FormReading::requiredAttribute(const FormElement& element, const QString& name) const {
    const QString value = element.attribute(name).value_or(QString());
    if (value.isEmpty())
        fail(element, QStringLiteral("<%1> needs a %2 attribute").arg(element.name, name));
    return value;
}

void FormReading::fail(qint64 line, const QString& reason) const {
    // The column is passed as 0; only the element's line locates the error.
    throw FormFileError(m_fileName, line, 0, reason);
}

} // namespace qz::vcl
