/*
 * Describes and fills a form's parameters through published-property reflection. parameterLines
 * lists the properties a screen class adds beyond the plain form, as lines the host reads.
 * isPublishedProperty and assignParameter let the loader set those properties from text through
 * rtti::setPropertyText.
 */
#include "module/FormParameters.h"

#include "platform/rtti/PropertyError.h"
#include "platform/rtti/Rtti.h"
#include "platform/vcl/TForm.h"

namespace qz::module {

namespace {

// The plain form's own properties are the platform's, not parameters of a screen.
int firstScreenProperty(const QMetaObject& formClass) {
    // Qt property indices are cumulative from the base class, so the base's property count is the
    // first index the screen's own classes own. With a base of N properties, indices 0 to N−1 are
    // skipped.
    const QMetaObject* plain = formClass.inherits(&vcl::TForm::staticMetaObject)
                                   ? &vcl::TForm::staticMetaObject
                                   : &QWidget::staticMetaObject;
    return plain->propertyCount();
}

// An enumeration counts as Boolean-like when any key has a negative value. A property with no
// enumerator has zero keys and does not.
bool isBooleanLike(const rtti::PropertyInfo& property) {
    if (property.kind == rtti::PropertyKind::Boolean)
        return true;
    const QMetaEnum enumerator = property.meta.enumerator();
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (enumerator.value(i) < 0)
            return true;
    }
    return false;
}

// Kinds not listed here produce no line and are left out of the parameter list.
std::optional<QString> lineFor(const rtti::PropertyInfo& property) {
    using rtti::PropertyKind;
    switch (property.kind) {
    case PropertyKind::Integer:
    case PropertyKind::Char:
    case PropertyKind::Float:
    case PropertyKind::Int64:
    case PropertyKind::String:
        return property.name;
    case PropertyKind::Boolean:
    case PropertyKind::Enumeration:
        if (isBooleanLike(property))
            return property.name + QStringLiteral("=True,False");
        // For example, an enumeration with names a, b and c gives "Name=a,b,c".
        return property.name + u'=' + property.valueNames.join(u',');
    case PropertyKind::Set:
        return property.name + u'=' + property.valueNames.join(u',');
    default:
        return std::nullopt;
    }
}

} // namespace

bool isPublishedProperty(const QObject* form, const QString& name) {
    // An empty name is never published; any other name is looked up on the object's runtime
    // meta-object.
    return !name.isEmpty() && rtti::findProperty(form->metaObject(), name).has_value();
}

void assignParameter(QObject* form, const QString& name, const QString& value) {
    if (value.isEmpty())
        return;
    // Only rtti::PropertyError is swallowed; any other exception leaves the call.
    try {
        // Numbers and names alike go through the text conversion of the property's kind,
        // which takes ordinals for enumerations, Booleans and sets as well.
        rtti::setPropertyText(form, name, value);
    } catch (const rtti::PropertyError&) {
    }
}

QStringList parameterLines(const QMetaObject& formClass) {
    const int first = firstScreenProperty(formClass);
    QStringList lines;
    for (const rtti::PropertyInfo& property : rtti::publishedProperties(&formClass)) {
        // InitForm and ControlCode are left out even when the screen class publishes them.
        if (property.meta.propertyIndex() < first || property.name == u"InitForm" ||
            property.name == u"ControlCode")
            continue;
        if (const std::optional<QString> line = lineFor(property))
            lines.append(*line);
    }
    return lines;
}

} // namespace qz::module
