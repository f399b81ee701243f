#pragma once

#include <QMetaEnum>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

class QMetaMethod;
class QMetaProperty;

namespace qz::rtti {

// The kinds of published values, as the configuration files and the host distinguish them.
// Integer includes colours (type name "TColor") and cursors ("TCursor"); Boolean is the
// two-valued enumeration False, True; Class covers object properties (string lists as "TStrings",
// fonts as "TFont", QObject pointers); Method is the kind of published events (signals, see
// PublishedMethods.h), never of a property.
enum class PropertyKind {
    Integer,
    Char,
    Float,
    Int64,
    String,
    Enumeration,
    Boolean,
    Set,
    Class,
    Method,
    Variant,
    Other
};

// The type a value must have: a property's or a method parameter's. Enumerations (Q_ENUM) and
// sets (Q_FLAG) carry their meta-enum.
struct ValueType {
    QMetaType metaType;
    QMetaEnum enumerator;

    static ValueType of(const QMetaProperty& property);
    static ValueType ofParameter(const QMetaMethod& method, int index);

    PropertyKind kind() const;
    // "TColor", "TCursor", "Boolean", "TStrings", "TFont", or the C++ type name (for
    // enumerations and sets the name of the enumeration or flags type).
    QString typeName() const;
    // Enumeration names in declaration order, "False","True" for Booleans, the element names of
    // a set (its single-bit values); empty for other kinds.
    QStringList valueNames() const;
};

// Text -> value of the type, by the rules of the configuration files:
// - enumeration: a value name (exact, else without case) or the number of a named value;
// - Boolean: True or False without case, or 0 or 1; anything else ("yes") is refused;
// - set: element names in "[a,b]" notation ("[]" is empty; the brackets may be left out), or
//   the number of a combination of elements;
// - integer and 64-bit integer: decimal or "$hex", range-checked for the C++ type;
// - colour and cursor: see ColorText.h and CursorText.h;
// - float: decimal text with '.', optionally with an exponent; infinities and NaN refused;
// - char: exactly one character; string: the text; variant: the text as a string;
// - string list: the lines of the text (a final line break ends the last line).
// Throws PropertyError (without member) for anything that cannot be converted.
QVariant valueFromText(const ValueType& type, const QString& text);

// Value -> text in the same notation. Colours and cursors give their identifiers, sets "[a,b]",
// floats the shortest text that reads back to the same number, string lists their lines each
// ended by CR LF, objects their object name.
QString valueToText(const ValueType& type, const QVariant& value);

} // namespace qz::rtti
