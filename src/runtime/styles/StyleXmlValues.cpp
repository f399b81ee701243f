/*
 * Turns the text of style XML keys into typed values. Every typed reader of StyleKeyReader starts
 * from text(), then trims and converts the result. A missing value gives nullopt, and a bad one
 * throws rtti::PropertyError carrying the message, the raw text and the key. Enum and flag names
 * resolve through Qt's meta-enum data in valueOfName.
 */
#include "runtime/styles/StyleXmlValues.h"

#include "platform/rtti/ColorText.h"
#include "platform/rtti/PropertyError.h"

#include <QMetaEnum>

namespace qz::styles {

namespace {

// The value of the name in `meta`, compared without regard to case.
int valueOfName(const QMetaEnum& meta, const QString& key, const QString& text) {
    // Linear scan in declaration order; the first key that is equal without regard to case wins,
    // so "ebssingle" gives the value of ebsSingle.
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (text.compare(QLatin1String(meta.key(i)), Qt::CaseInsensitive) == 0)
            return meta.value(i);
    }
    // Reached when no key matched, empty text included; the message names the enum type.
    throw rtti::PropertyError(QStringLiteral("not a value of %1").arg(QLatin1String(meta.name())),
                              text, key);
}

} // namespace

std::optional<QString> StyleKeyReader::text(const QString& key) const {
    // The tag must match the key exactly, case included, and only the first such child is read.
    const QDomElement element = m_element.firstChildElement(key);
    if (element.isNull())
        return std::nullopt;
    const QString value = element.attribute(QStringLiteral("Value"));
    // attribute() gives an empty string for an absent attribute, so an absent and an empty Value
    // are treated alike.
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<QColor> StyleKeyReader::color(const QString& key) const {
    const auto value = text(key);
    if (!value)
        return std::nullopt;
    try {
        return rtti::colorFromText(*value);
    } catch (const rtti::PropertyError& error) {
        // The converter's error is passed on through about(key) so that it names this key.
        throw error.about(key);
    }
}

std::optional<int> StyleKeyReader::integer(const QString& key) const {
    const auto value = text(key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    // Surrounding spaces are allowed: " 12 " gives 12, while "12pt" throws and reports the
    // untrimmed text.
    const int number = value->trimmed().toInt(&ok);
    if (!ok)
        throw rtti::PropertyError(QStringLiteral("not an integer"), *value, key);
    return number;
}

std::optional<bool> StyleKeyReader::boolean(const QString& key, bool numbersToo) const {
    const auto value = text(key);
    if (!value)
        return std::nullopt;
    const QString word = value->trimmed();
    if (word.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int number = word.toInt(&ok);
    // Without numbersToo, "1" throws even though it parses; with it, "-1" gives true.
    if (numbersToo && ok)
        return number != 0;
    throw rtti::PropertyError(QStringLiteral("not a Boolean"), *value, key);
}

std::optional<TEditBorderStyle> StyleKeyReader::borderStyle(const QString& key) const {
    const auto value = text(key);
    if (!value)
        return std::nullopt;
    return TEditBorderStyle(
        valueOfName(QMetaEnum::fromType<TEditBorderStyle>(), key, value->trimmed()));
}

std::optional<TEditButtonTransparency>
StyleKeyReader::buttonTransparency(const QString& key) const {
    const auto value = text(key);
    if (!value)
        return std::nullopt;
    return TEditButtonTransparency(
        valueOfName(QMetaEnum::fromType<TEditButtonTransparency>(), key, value->trimmed()));
}

std::optional<TEdgeBorders> StyleKeyReader::edges(const QString& key) const {
    const auto value = text(key);
    if (!value)
        return std::nullopt;
    QString list = value->trimmed();
    // Brackets are stripped only as a pair: "[bLeft,bBottom]" becomes "bLeft,bBottom", and "[]"
    // becomes empty, which splits into no names.
    if (list.startsWith(u'[') && list.endsWith(u']'))
        list = list.mid(1, list.size() - 2);
    TEdgeBorders edges;
    for (const QString& name : list.split(u',', Qt::SkipEmptyParts))
        edges |= TEdgeBorder(valueOfName(QMetaEnum::fromType<TEdgeBorders>(), key, name.trimmed()));
    return edges;
}

QDomElement childElementNoCase(const QDomElement& parent, const QString& name) {
    for (QDomElement child = parent.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // The first matching child wins; a null element comes back when none matches.
        if (child.tagName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return {};
}

} // namespace qz::styles
