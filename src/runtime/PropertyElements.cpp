/*
 * Writes values from form-file or settings elements into published properties of an object, looked
 * up by name through the rtti layer. apply() walks the child elements, and applyOne() picks a
 * conversion by property kind under the chosen Rules. Class-valued properties descend into string
 * lists, fonts or held sub-objects. fail() turns any PropertyError from a conversion into a
 * FormFileError carrying file, line and column. The first bad value therefore stops the walk, and
 * values written before it stay written.
 */
#include "runtime/PropertyElements.h"

#include "platform/rtti/ClassRegistry.h"
#include "platform/rtti/ColorText.h"
#include "platform/rtti/CursorText.h"
#include "platform/rtti/IntegerText.h"
#include "platform/rtti/PropertyError.h"
#include "platform/vcl/FontProperties.h"
#include "platform/vcl/FormFileError.h"

#include <QCursor>
#include <QPalette>
#include <QWidget>

namespace qz::runtime {

using rtti::PropertyError;
using rtti::PropertyInfo;
using rtti::PropertyKind;

namespace {

const QString valueAttribute = QStringLiteral("Value");

bool isObjectPointer(const PropertyInfo& property) {
    // True for properties whose type is a pointer to a QObject, the kind that applyObject descends
    // into or links by path.
    return property.meta.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

int typeIdOf(const PropertyInfo& property) {
    return property.meta.metaType().id();
}

// A number as the text of a colour or cursor property: names are not accepted here.
qint32 numberOnly(const QString& text) {
    // An empty result from the parser becomes a PropertyError, which the callers turn into a
    // FormFileError.
    const auto number = rtti::int32FromText(text);
    if (!number)
        throw PropertyError(QStringLiteral("not a number"), text);
    return *number;
}

void writeValue(QObject* object, const PropertyInfo& property, const QVariant& value) {
    // A write the property rejects is reported with the value's text instead of passing silently.
    if (!property.meta.write(object, value))
        throw PropertyError(QStringLiteral("the property refused the value"), value.toString());
}

// QFont has no colour: a widget's own Font colour goes to its palette's text colours.
void applyFontColor(QObject* object, const PropertyInfo& property, const QColor& color) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Only widgets get the colour, and only through a property named Font in any letter case;
    // other objects drop it.
    if (!widget || property.name.compare(QLatin1String("Font"), Qt::CaseInsensitive) != 0)
        return;
    QPalette colours = widget->palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, color);
    widget->setPalette(colours);
}

} // namespace

PropertyElements::PropertyElements(Rules rules, QString fileName, PathLookup lookup)
    : m_rules(rules)
    , m_fileName(std::move(fileName))
    , m_lookup(std::move(lookup)) {}

void PropertyElements::apply(QObject* object, const QDomElement& element) const {
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName().trimmed();
        // Children with a Class attribute are components, not property values, so one whose name
        // matches a property is still not applied here.
        if (child.hasAttribute(QStringLiteral("Class")) || name.isEmpty())
            continue;
        // Unknown names are skipped without error, so an element may carry properties this object
        // does not publish.
        if (const auto property = rtti::findProperty(object->metaObject(), name))
            applyOne(object, *property, child);
    }
}

void PropertyElements::applyOne(QObject* object, const PropertyInfo& property,
                                const QDomElement& element) const {
    if (property.kind == PropertyKind::Class) {
        applyObject(object, property, element);
        return;
    }
    // Methods and read-only properties are ignored silently, before any conversion can fail.
    if (property.kind == PropertyKind::Method || !property.writable)
        return;
    const QString text = element.attribute(valueAttribute);
    const bool userSettings = m_rules == Rules::UserSettings;
    try {
        switch (property.kind) {
        case PropertyKind::Integer:
            applyInteger(object, property, text);
            break;
        case PropertyKind::Int64:
        case PropertyKind::Float:
            // Under FormList only Float is set, and an Int64 element is passed over. Under
            // UserSettings both kinds are set, and an empty text becomes "0".
            if (userSettings || property.kind == PropertyKind::Float)
                setText(object, property,
                        text.isEmpty() && userSettings ? QStringLiteral("0") : text);
            break;
        case PropertyKind::Enumeration:
        case PropertyKind::Boolean:
        case PropertyKind::Set:
        case PropertyKind::String:
        case PropertyKind::Variant:
            setText(object, property, text);
            break;
        default:
            // The result of this write is not checked, so a refused value passes silently here.
            if (userSettings)
                property.meta.write(object, QVariant(text));
        }
    } catch (const PropertyError& error) {
        // Only PropertyError is caught; fail() rethrows it as a FormFileError with the element's
        // position.
        fail(element, object, property.name, text, error.reason());
    }
}

void PropertyElements::applyInteger(QObject* object, const PropertyInfo& property,
                                    const QString& text) const {
    if (m_rules == Rules::FormList) {
        setText(object, property, text);
        return;
    }
    // A saved setting may have been cleared: it reads as 0 rather than ending the application.
    const QString number = text.isEmpty() ? QStringLiteral("0") : text;
    const int id = typeIdOf(property);
    // Example: under UserSettings a QColor property with Value "255" is parsed to 255 and
    // converted by colorFromValue, while a cursor number goes through its text form to
    // cursorFromText.
    if (id == QMetaType::QColor)
        writeValue(object, property, QVariant(rtti::colorFromValue(numberOnly(number))));
    else if (id == QMetaType::QCursor)
        writeValue(object, property,
                   QVariant(QCursor(rtti::cursorFromText(QString::number(numberOnly(number))))));
    else if (property.typeName == QLatin1String("TCursor"))
        writeValue(object, property,
                   QVariant::fromValue(rtti::cursorFromText(QString::number(numberOnly(number)))));
    else
        setText(object, property, number);
}

void PropertyElements::applyObject(QObject* object, const PropertyInfo& property,
                                   const QDomElement& element) const {
    const QString text = element.attribute(valueAttribute);
    if (typeIdOf(property) == QMetaType::QStringList) {
        if (property.writable) {
            try {
                setText(object, property, text);
            } catch (const PropertyError& error) {
                fail(element, object, property.name, text, error.reason());
            }
        }
        return;
    }
    if (typeIdOf(property) == QMetaType::QFont) {
        applyFont(object, property, element);
        return;
    }
    if (!isObjectPointer(property))
        return;
    // An existing sub-object takes the element's children as its own properties, recursively. A
    // null one falls through to the path link below.
    if (QObject* held = property.meta.read(object).value<QObject*>()) {
        apply(held, element);
        return;
    }
    // Only the form file links a component to another one, by its name path.
    if (m_rules == Rules::FormList && property.writable &&
        element.tagName() == QLatin1String("DataSource") &&
        element.attribute(QStringLiteral("Type")) == QLatin1String("DataSource"))
        property.meta.write(object, QVariant::fromValue(m_lookup ? m_lookup(text) : nullptr));
}

void PropertyElements::applyFont(QObject* object, const PropertyInfo& property,
                                 const QDomElement& element) const {
    if (!property.writable)
        return;
    // Starts from the current font, so sub-properties missing from the element keep their values.
    vcl::FontProperties font(property.meta.read(object).value<QFont>());
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName().trimmed();
        if (child.hasAttribute(QStringLiteral("Class")) || !vcl::FontProperties::knows(name))
            continue;
        const QString text = child.attribute(valueAttribute);
        try {
            // A failing child throws out of the loop, so the font is not written back, including
            // the children already set.
            font.set(name, text);
        } catch (const PropertyError& error) {
            fail(child, object, property.name + u'.' + name, text, error.reason());
        }
    }
    property.meta.write(object, QVariant(font.font()));
    if (font.color())
        applyFontColor(object, property, *font.color());
}

void PropertyElements::setText(QObject* object, const PropertyInfo& property,
                               const QString& text) const {
    // Every text conversion goes through the rtti layer by property name, so its parsing decides
    // which texts are accepted.
    rtti::setPropertyText(object, property.name, text);
}

void PropertyElements::fail(const QDomElement& element, const QObject* object,
                            const QString& property, const QString& text,
                            const QString& reason) const {
    // Example: an object named pnlTop is described as pnlTop followed by its class name in
    // parentheses, and an unnamed one by its class name alone.
    const QString owner = object->objectName().isEmpty()
                              ? rtti::className(object->metaObject())
                              : object->objectName() + QStringLiteral(" (") +
                                    rtti::className(object->metaObject()) + u')';
    throw vcl::FormFileError(m_fileName, element.lineNumber(), element.columnNumber(),
                             QStringLiteral("invalid value \"%1\" for property %2 of %3: %4")
                                 .arg(text, property, owner, reason));
}

} // namespace qz::runtime
