#pragma once

#include "platform/rtti/ValueType.h"

#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <optional>

namespace qz::rtti {

// Run-time access to published properties by name. Published properties are the Q_PROPERTY
// declarations with their VCL names (Caption, Left, Color, ...). QObject's own objectName is not
// one of them: a component that has a name publishes it as `Name`.
struct PropertyInfo {
    QString name;
    PropertyKind kind = PropertyKind::Other;
    QString typeName;       // see ValueType::typeName()
    QStringList valueNames; // see ValueType::valueNames()
    bool writable = false;
    QMetaProperty meta;
};

// The published properties of a class in declaration order, inherited ones first.
QList<PropertyInfo> publishedProperties(const QMetaObject* metaObject);

// The published property called `name`, compared without case. Searched from the most derived
// class towards the base classes, so a class's own `Enabled` hides an inherited `enabled`; an
// exact spelling wins over one that differs in case. None when there is no such property.
std::optional<PropertyInfo> findProperty(const QMetaObject* metaObject, const QString& name);

// Assigns `text` to the property by its kind (see valueFromText()). Throws PropertyError naming
// the property for an unknown or read-only property and for a text that does not convert; the
// property is left unchanged then.
void setPropertyText(QObject* object, const QString& name, const QString& text);

// The property's value as text (see valueToText()). Throws PropertyError for an unknown property.
QString propertyText(const QObject* object, const QString& name);

} // namespace qz::rtti
