#pragma once

#include <QStringList>

class QObject;
struct QMetaObject;

namespace qz::module {

bool isPublishedProperty(const QObject* form, const QString& name);

// Assigns one value of a host's assignment list. An empty value assigns nothing; any other is
// converted by the property's kind (names or ordinals for enumerations, True/False or 0/1 for
// Booleans, [a,b] or a number for sets). A value that cannot be assigned is skipped silently, as
// the host's list is taken item by item.
void assignParameter(QObject* form, const QString& name, const QString& value);

// The parameter list of a form class: one line per property that the framework's form classes
// and the screen add (not those of the plain form): "Name" for numbers, characters and texts,
// "Name=True,False" for Booleans, "Name=a,b,c" for enumerations and sets.
QStringList parameterLines(const QMetaObject& formClass);

} // namespace qz::module
