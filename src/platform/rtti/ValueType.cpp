/*
 * Sorts a property's or parameter's type into a PropertyKind and converts values of that type to
 * and from text. ValueType pairs a QMetaType with a QMetaEnum that may be invalid. kind() checks
 * cursor types first, then enumerations and sets, then the plain meta type. valueFromText and
 * valueToText dispatch on that kind to one helper per kind. The helpers throw PropertyError
 * without a member, which the property and method functions add. Enumeration and set values are
 * read and written through raw storage of the type's size.
 */
#include "platform/rtti/ValueType.h"

#include "platform/common/TextLines.h"
#include "platform/rtti/ColorText.h"
#include "platform/rtti/CursorText.h"
#include "platform/rtti/IntegerText.h"
#include "platform/rtti/PropertyError.h"

#include <QColor>
#include <QCursor>
#include <QDateTime>
#include <QLocale>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace qz::rtti {

namespace {

bool isCursorType(QMetaType type) {
    // Both the Qt::CursorShape enumeration and QCursor count as cursors.
    return type == QMetaType::fromType<Qt::CursorShape>() || type.id() == QMetaType::QCursor;
}

bool isObjectPointer(QMetaType type) {
    return type.flags().testFlag(QMetaType::PointerToQObject);
}

bool isIntegerId(int id) {
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool isSignedId(int id) {
    return id == QMetaType::Int || id == QMetaType::Short || id == QMetaType::SChar ||
           id == QMetaType::Long || id == QMetaType::LongLong;
}

PropertyKind kindOfMetaType(QMetaType type) {
    const int id = type.id();
    // Integer ids are split by storage size, so long long, and long where it is eight bytes,
    // become Int64.
    if (isIntegerId(id))
        return type.sizeOf() == 8 ? PropertyKind::Int64 : PropertyKind::Integer;
    switch (id) {
    case QMetaType::Bool:
        return PropertyKind::Boolean;
    case QMetaType::QColor:
    case QMetaType::QCursor:
        // Colours and cursors are Integer kind and are handled by name inside integerValue and
        // integerText.
        return PropertyKind::Integer;
    case QMetaType::Char:
    case QMetaType::QChar:
        return PropertyKind::Char;
    case QMetaType::Double:
    case QMetaType::Float:
        return PropertyKind::Float;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return PropertyKind::String;
    case QMetaType::QVariant:
        return PropertyKind::Variant;
    case QMetaType::QStringList:
    case QMetaType::QFont:
        return PropertyKind::Class;
    default:
        return isObjectPointer(type) ? PropertyKind::Class : PropertyKind::Other;
    }
}

// Enumerations and flags are stored in the size of their underlying type.
qint64 storedInteger(const QVariant& value) {
    // Values that are not enumerations go through toLongLong.
    const QMetaType type = value.metaType();
    if (!type.flags().testFlag(QMetaType::IsEnumeration))
        return value.toLongLong();
    switch (type.sizeOf()) {
    case 1:
        // The storage is read as signed, so a one-byte enumeration holding 200 reads back as -56.
        return *static_cast<const qint8*>(value.constData());
    case 2:
        return *static_cast<const qint16*>(value.constData());
    case 8:
        return *static_cast<const qint64*>(value.constData());
    default:
        return *static_cast<const qint32*>(value.constData());
    }
}

QVariant enumVariant(QMetaType type, qint64 number) {
    // Enumerations and QFlags types are registered types; their storage is the number itself.
    if (type.id() < QMetaType::User)
        return QVariant(int(number));
    QVariant value(type);
    const qsizetype size = type.sizeOf();
    const auto narrowed8 = qint8(number);
    const auto narrowed16 = qint16(number);
    const auto narrowed32 = qint32(number);
    // The number is narrowed to the storage size first. For a two-byte type, 70000 becomes 4464.
    const void* source = size == 1   ? static_cast<const void*>(&narrowed8)
                         : size == 2 ? static_cast<const void*>(&narrowed16)
                         : size == 8 ? static_cast<const void*>(&number)
                                     : static_cast<const void*>(&narrowed32);
    std::memcpy(value.data(), source, size);
    return value;
}

PropertyError refused(const char* reason, const QString& text) {
    return PropertyError(QString::fromLatin1(reason), text);
}

std::optional<int> keyValue(const QMetaEnum& enumerator, const QString& name) {
    // An exact-case match is tried before the case-insensitive pass, so a key that differs from
    // another only in case can still be reached.
    const QByteArray key = name.toLatin1();
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (key == enumerator.key(i))
            return enumerator.value(i);
    }
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (name.compare(QLatin1String(enumerator.key(i)), Qt::CaseInsensitive) == 0)
            return enumerator.value(i);
    }
    return std::nullopt;
}

bool isSetElement(int value) {
    // The test accepts single-bit values only: 4 passes (4 & 3 is 0), 6 fails (6 & 5 is 4), and 0
    // fails.
    return value != 0 && (value & (value - 1)) == 0;
}

int setElementMask(const QMetaEnum& enumerator) {
    // The mask is the union of the single-bit keys; keys that combine several bits are left out.
    int mask = 0;
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (isSetElement(enumerator.value(i)))
            mask |= enumerator.value(i);
    }
    return mask;
}

QVariant integerValue(const ValueType& type, const QString& text) {
    const int id = type.metaType.id();
    if (id == QMetaType::QColor)
        return QVariant(colorFromText(text));
    if (id == QMetaType::QCursor)
        return QVariant(QCursor(cursorFromText(text)));
    if (isCursorType(type.metaType))
        return QVariant::fromValue(cursorFromText(text));
    // The width comes from the storage size (4 bytes gives 32 bits) and the signedness from the
    // id. So "70000" is refused for an unsigned short, and "-1" for an unsigned int.
    const auto number = integerFromText(text, int(type.metaType.sizeOf() * 8), isSignedId(id));
    if (!number)
        throw refused("not an integer in the range of the property's type", text);
    QVariant value(*number);
    // The qint64 QVariant is converted to the property's own integer type.
    value.convert(type.metaType);
    return value;
}

QVariant charValue(const ValueType& type, const QString& text) {
    if (text.size() != 1)
        throw refused("not a single character", text);
    if (type.metaType.id() == QMetaType::QChar)
        return QVariant(text.front());
    // Only code points up to 0xFF are accepted, because they fit a single Latin-1 byte.
    if (text.front().unicode() > 0xFF)
        throw refused("not a single-byte character", text);
    return QVariant::fromValue(char(text.front().toLatin1()));
}

QVariant floatValue(const ValueType& type, const QString& text) {
    QLocale locale = QLocale::c();
    // C locale, so the decimal point is "." and "1,000" is refused. NaN and infinities are refused
    // as well.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        throw refused("not a decimal number", text);
    if (type.metaType.id() != QMetaType::Float)
        return QVariant(number);
    // Only the upper magnitude is checked, so "1e39" is refused for a float.
    if (std::abs(number) > double(std::numeric_limits<float>::max()))
        throw refused("out of the range of the property's type", text);
    return QVariant(float(number));
}

QVariant booleanValue(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return QVariant(true);
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return QVariant(false);
    const auto ordinal = int32FromText(text);
    // Only the numbers 0 and 1 are accepted; "2" or "-1" is refused.
    if (ordinal && (*ordinal == 0 || *ordinal == 1))
        return QVariant(*ordinal == 1);
    throw refused("not a Boolean (True or False)", text);
}

QVariant enumerationValue(const ValueType& type, const QString& text) {
    // Key names are tried before numbers. A number must equal the value of some key, so a value
    // with no key is refused.
    if (const auto value = keyValue(type.enumerator, text.trimmed()))
        return enumVariant(type.metaType, *value);
    const auto number = int32FromText(text);
    if (number && type.enumerator.valueToKey(*number))
        return enumVariant(type.metaType, *number);
    throw refused("not a value of the enumeration", text);
}

QStringView withoutBrackets(QStringView text) {
    text = text.trimmed();
    if (text.startsWith(u'[') && text.endsWith(u']'))
        return text.sliced(1, text.size() - 2).trimmed();
    return text;
}

int setMaskOfNames(const QMetaEnum& enumerator, const QString& text) {
    const QStringView inner = withoutBrackets(text);
    int mask = 0;
    if (inner.isEmpty())
        return mask;
    for (QStringView name : inner.split(u',')) {
        const auto value = keyValue(enumerator, name.trimmed().toString());
        // Each name must be a single-bit key; naming a combined key refuses the whole text.
        if (!value || !isSetElement(*value))
            throw refused("not a set of the property's elements", text);
        mask |= *value;
    }
    return mask;
}

QVariant setValue(const ValueType& type, const QString& text) {
    const auto number = int32FromText(text);
    // A numeric set may use element bits only. If the elements are 1, 2 and 4, then 8 is refused
    // while 0 and 7 pass. Text that does not parse as a number goes to the name list.
    if (number && (*number & ~setElementMask(type.enumerator)) != 0)
        throw refused("not a set of the property's elements", text);
    const int mask = number ? *number : setMaskOfNames(type.enumerator, text);
    return enumVariant(type.metaType, mask);
}

QVariant classValue(const ValueType& type, const QString& text) {
    if (type.metaType.id() == QMetaType::QStringList)
        return QVariant(common::linesOf(text));
    throw refused("an object cannot be assigned from text", text);
}

QVariant stringValue(const ValueType& type, const QString& text) {
    if (type.metaType.id() == QMetaType::QByteArray)
        return QVariant(text.toUtf8());
    return QVariant(text);
}

QString integerText(const ValueType& type, const QVariant& value) {
    const int id = type.metaType.id();
    if (id == QMetaType::QColor)
        return colorToText(value.value<QColor>());
    if (id == QMetaType::QCursor)
        return cursorToText(value.value<QCursor>().shape());
    if (isCursorType(type.metaType))
        return cursorToText(Qt::CursorShape(storedInteger(value)));
    // Unsigned 64-bit values are read unsigned, so values above the qint64 maximum are not printed
    // as negative numbers.
    if (id == QMetaType::ULongLong || id == QMetaType::ULong)
        return QString::number(value.toULongLong());
    return QString::number(value.toLongLong());
}

QString charText(const ValueType& type, const QVariant& value) {
    if (type.metaType.id() == QMetaType::Char)
        return QString(QLatin1Char(value.value<char>()));
    return QString(value.toChar());
}

QString floatText(const QVariant& value) {
    // The C locale with the shortest digits that read back to the same double.
    return QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

QString enumerationText(const ValueType& type, const QVariant& value) {
    const qint64 number = storedInteger(value);
    const char* key = type.enumerator.valueToKey(int(number));
    // A value that has no key is written as its number.
    return key ? QString::fromLatin1(key) : QString::number(number);
}

QString setText(const ValueType& type, const QVariant& value) {
    const qint64 mask = storedInteger(value);
    QStringList names;
    for (int i = 0; i < type.enumerator.keyCount(); ++i) {
        const int element = type.enumerator.value(i);
        // Only single-bit keys are listed. With A=1, B=2 and C=4, the mask 5 gives "[A,C]" and a
        // combined key is never printed.
        if (isSetElement(element) && (mask & element) == element)
            names << QString::fromLatin1(type.enumerator.key(i));
    }
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString classText(const ValueType& type, const QVariant& value) {
    if (type.metaType.id() == QMetaType::QStringList)
        return common::textOf(value.toStringList());
    if (isObjectPointer(type.metaType)) {
        const QObject* object = value.value<QObject*>();
        // An object is written as its objectName, and a null pointer as an empty text.
        return object ? object->objectName() : QString();
    }
    return value.toString();
}

QMetaEnum enumeratorOfType(QMetaType type) {
    const QMetaObject* scope = type.metaObject();
    // A parameter has no property to supply its enumerator, so the enumerator is looked up in the
    // type's own meta-object.
    if (!scope || !type.flags().testFlag(QMetaType::IsEnumeration))
        return {};
    QByteArray name = type.name();
    // Keeps the text after the last colon, so "Scope::Element" becomes "Element".
    // "QFlags<Scope::Element>" becomes "Element>" here, and the chop below then removes the ">".
    name = name.mid(name.lastIndexOf(':') + 1);
    if (name.endsWith('>'))
        name.chop(1); // QFlags<Scope::Element>
    for (int i = 0; i < scope->enumeratorCount(); ++i) {
        const QMetaEnum enumerator = scope->enumerator(i);
        // A flags enumerator matches by its flags name or by the name of its element enumeration.
        if (name == enumerator.name() || (enumerator.isFlag() && name == enumerator.enumName()))
            return enumerator;
    }
    return {};
}

} // namespace

ValueType ValueType::of(const QMetaProperty& property) {
    return {property.metaType(), property.enumerator()};
}

ValueType ValueType::ofParameter(const QMetaMethod& method, int index) {
    const QMetaType type = method.parameterMetaType(index);
    return {type, enumeratorOfType(type)};
}

PropertyKind ValueType::kind() const {
    // Checked before the enumerator, so cursor types always take the cursor conversions.
    if (isCursorType(metaType))
        return PropertyKind::Integer;
    if (enumerator.isValid())
        return enumerator.isFlag() ? PropertyKind::Set : PropertyKind::Enumeration;
    return kindOfMetaType(metaType);
}

QString ValueType::typeName() const {
    // Fixed names for a few types. Otherwise the enumerator's name is used, and failing that the
    // meta type's name.
    switch (metaType.id()) {
    case QMetaType::QColor:
        return QStringLiteral("TColor");
    case QMetaType::Bool:
        return QStringLiteral("Boolean");
    case QMetaType::QStringList:
        return QStringLiteral("TStrings");
    case QMetaType::QFont:
        return QStringLiteral("TFont");
    default:
        break;
    }
    if (isCursorType(metaType))
        return QStringLiteral("TCursor");
    if (enumerator.isValid())
        return QString::fromLatin1(enumerator.name());
    return QString::fromLatin1(metaType.name());
}

QStringList ValueType::valueNames() const {
    const PropertyKind valueKind = kind();
    if (valueKind == PropertyKind::Boolean)
        return {QStringLiteral("False"), QStringLiteral("True")};
    if (valueKind != PropertyKind::Enumeration && valueKind != PropertyKind::Set)
        return {};
    QStringList names;
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        if (valueKind == PropertyKind::Enumeration || isSetElement(enumerator.value(i)))
            names << QString::fromLatin1(enumerator.key(i));
    }
    return names;
}

namespace {

// Dates and times as ISO texts (2008-01-05, 10:30:00, 2008-01-05 10:30:00); an empty text is
// no date. None for a type that is no date or time.
std::optional<QVariant> dateTimeValue(const ValueType& type, const QString& text) {
    const QString trimmed = text.trimmed();
    // An empty text counts as valid and yields an invalid date, time or date-time, which means no
    // value.
    bool valid = trimmed.isEmpty();
    QVariant value;
    switch (type.metaType.id()) {
    case QMetaType::QDate: {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        valid = valid || date.isValid();
        value = date;
        break;
    }
    case QMetaType::QTime: {
        const QTime time = QTime::fromString(trimmed, Qt::ISODate);
        valid = valid || time.isValid();
        value = time;
        break;
    }
    case QMetaType::QDateTime: {
        // The blank between date and time is replaced by "T" so that "2008-01-05 10:30:00" parses
        // as an ISO date-time.
        const QDateTime moment =
            QDateTime::fromString(QString(trimmed).replace(u' ', u'T'), Qt::ISODate);
        valid = valid || moment.isValid();
        value = moment;
        break;
    }
    default:
        return std::nullopt;
    }
    if (!valid)
        throw refused("not a date or time in ISO form", text);
    return value;
}

} // namespace

QVariant valueFromText(const ValueType& type, const QString& text) {
    switch (type.kind()) {
    case PropertyKind::Integer:
    case PropertyKind::Int64:
        return integerValue(type, text);
    case PropertyKind::Char:
        return charValue(type, text);
    case PropertyKind::Float:
        return floatValue(type, text);
    case PropertyKind::String:
        return stringValue(type, text);
    case PropertyKind::Enumeration:
        return enumerationValue(type, text);
    case PropertyKind::Boolean:
        return booleanValue(text);
    case PropertyKind::Set:
        return setValue(type, text);
    case PropertyKind::Class:
        return classValue(type, text);
    case PropertyKind::Variant:
        // A Variant property receives the text unchanged as a QString.
        return QVariant(text);
    case PropertyKind::Method:
        break;
    case PropertyKind::Other:
        // Only date and time types convert among Other kinds; every other type reaches the throw
        // below.
        if (const auto moment = dateTimeValue(type, text))
            return *moment;
        break;
    }
    throw refused("a value of this type cannot be assigned from text", text);
}

QString valueToText(const ValueType& type, const QVariant& value) {
    switch (type.kind()) {
    case PropertyKind::Integer:
    case PropertyKind::Int64:
        return integerText(type, value);
    case PropertyKind::Char:
        return charText(type, value);
    case PropertyKind::Float:
        return floatText(value);
    case PropertyKind::Enumeration:
        return enumerationText(type, value);
    case PropertyKind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case PropertyKind::Set:
        return setText(type, value);
    case PropertyKind::Class:
        return classText(type, value);
    default:
        // String, Variant, Method and Other kinds use QVariant::toString.
        return value.toString();
    }
}

} // namespace qz::rtti
