/*
 * Looks up Q_PROPERTY declarations other than objectName by name, and reads or writes them as text
 * through the ValueType conversions. metaPropertyNamed is the shared lookup: it tries the exact
 * spelling, then a case-insensitive scan from the highest property index down. setPropertyText
 * checks that the property is writable and converts the text before writing, so a refused text
 * leaves the property unchanged. Errors are rethrown under the property's declared name.
 */
#include "platform/rtti/Rtti.h"

#include "platform/rtti/PropertyError.h"

namespace qz::rtti {

namespace {

bool isPublished(const QMetaProperty& property) {
    // objectName is the only property left out.
    return qstrcmp(property.name(), "objectName") != 0;
}

PropertyInfo infoOf(const QMetaProperty& property) {
    const ValueType type = ValueType::of(property);
    return {QString::fromLatin1(property.name()),
            type.kind(),
            type.typeName(),
            type.valueNames(),
            property.isWritable(),
            property};
}

std::optional<QMetaProperty> metaPropertyNamed(const QMetaObject* metaObject, const QString& name) {
    // indexOfProperty matches the exact spelling only, so "Enabled" finds that declaration even
    // when a differently cased "enabled" exists.
    const int exact = metaObject->indexOfProperty(name.toLatin1().constData());
    if (exact >= 0 && isPublished(metaObject->property(exact)))
        return metaObject->property(exact);
    // Scanning downward visits the most derived declarations first, because they have the highest
    // indexes.
    for (int i = metaObject->propertyCount() - 1; i >= 0; --i) {
        const QMetaProperty property = metaObject->property(i);
        if (isPublished(property) &&
            name.compare(QLatin1String(property.name()), Qt::CaseInsensitive) == 0)
            return property;
    }
    return std::nullopt;
}

QMetaProperty requireProperty(const QObject* object, const QString& name, const QString& text) {
    const auto property = metaPropertyNamed(object->metaObject(), name);
    if (!property)
        throw PropertyError(QStringLiteral("no such property"), text, name);
    return *property;
}

} // namespace

QList<PropertyInfo> publishedProperties(const QMetaObject* metaObject) {
    QList<PropertyInfo> properties;
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        if (isPublished(metaObject->property(i)))
            properties << infoOf(metaObject->property(i));
    }
    return properties;
}

std::optional<PropertyInfo> findProperty(const QMetaObject* metaObject, const QString& name) {
    const auto property = metaPropertyNamed(metaObject, name);
    return property ? std::optional(infoOf(*property)) : std::nullopt;
}

void setPropertyText(QObject* object, const QString& name, const QString& text) {
    const QMetaProperty property = requireProperty(object, name, text);
    // The member uses the declared spelling, so a caller's "caption" is reported as "Caption".
    const QString member = QString::fromLatin1(property.name());
    if (!property.isWritable())
        throw PropertyError(QStringLiteral("the property is read-only"), text, member);
    QVariant value;
    try {
        value = valueFromText(ValueType::of(property), text);
    } catch (const PropertyError& error) {
        throw error.about(member);
    }
    // write returns false when the object does not take the value; that case becomes a
    // PropertyError as well.
    if (!property.write(object, value))
        throw PropertyError(QStringLiteral("the property refused the value"), text, member);
}

QString propertyText(const QObject* object, const QString& name) {
    // Nothing is being assigned, so an unknown property is reported with an empty text.
    const QMetaProperty property = requireProperty(object, name, QString());
    return valueToText(ValueType::of(property), property.read(object));
}

} // namespace qz::rtti
