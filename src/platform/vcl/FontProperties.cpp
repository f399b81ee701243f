/*
 * Parses form-file font sub-properties into a QFont plus an optional colour. set() dispatches on
 * the sub-property name without case and converts the text through the rtti helpers. On failure it
 * throws PropertyError naming the sub-property. Style is read as a bracketed comma list and
 * replaces all four style flags together; Charset and Pitch are accepted and dropped.
 */
#include "platform/vcl/FontProperties.h"

#include "platform/rtti/ColorText.h"
#include "platform/rtti/IntegerText.h"
#include "platform/rtti/PropertyError.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace qz::vcl {

namespace {

using rtti::PropertyError;

bool named(const QString& name, QLatin1String expected) {
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

// Must hold the same names that set() accepts, so that knows() agrees with it.
const std::array<QLatin1String, 7> propertyNames{QLatin1String("Name"),   QLatin1String("Size"),
                                                 QLatin1String("Height"), QLatin1String("Style"),
                                                 QLatin1String("Color"),  QLatin1String("Charset"),
                                                 QLatin1String("Pitch")};

int positiveInteger(const QString& name, const QString& text) {
    const auto value = rtti::int32FromText(text);
    // Refuses text that is no 32-bit integer, and sizes of zero or less.
    if (!value || *value <= 0)
        throw PropertyError(QStringLiteral("not a positive integer"), text, name);
    return *value;
}

int nonZeroInteger(const QString& name, const QString& text) {
    const auto value = rtti::int32FromText(text);
    // INT_MIN is refused because std::abs of it overflows; e.g. a Height of -13 becomes pixel size
    // 13.
    if (!value || *value == 0 || *value == INT_MIN)
        throw PropertyError(QStringLiteral("not a non-zero integer"), text, name);
    return *value;
}

QStringView withoutBrackets(QStringView text) {
    text = text.trimmed();
    // Brackets are optional, e.g. "[ fsBold , fsItalic ]" gives "fsBold , fsItalic", and a plain
    // "fsBold" passes through.
    if (text.startsWith(u'[') && text.endsWith(u']'))
        return text.sliced(1, text.size() - 2).trimmed();
    return text;
}

} // namespace

bool FontProperties::knows(const QString& name) {
    return std::any_of(propertyNames.begin(), propertyNames.end(),
                       [&](QLatin1String known) { return named(name, known); });
}

void FontProperties::set(const QString& name, const QString& text) {
    if (named(name, QLatin1String("Name"))) {
        m_font.setFamily(text.trimmed());
    } else if (named(name, QLatin1String("Size"))) {
        m_font.setPointSize(positiveInteger(name, text));
    } else if (named(name, QLatin1String("Height"))) {
        m_font.setPixelSize(std::abs(nonZeroInteger(name, text)));
    } else if (named(name, QLatin1String("Style"))) {
        setStyle(text);
    } else if (named(name, QLatin1String("Color"))) {
        try {
            m_color = rtti::colorFromText(text);
        } catch (const PropertyError& error) {
            // The colour error is thrown again with the sub-property name attached.
            throw error.about(name);
        }
    } else if (!named(name, QLatin1String("Charset")) && !named(name, QLatin1String("Pitch"))) {
        throw PropertyError(QStringLiteral("no such font property"), text, name);
    }
}

void FontProperties::setStyle(const QString& text) {
    // Every flag starts false, so an empty set "[]" clears all styles.
    std::array<bool, 4> styles{};
    static const std::array<QLatin1String, 4> names{
        QLatin1String("fsBold"), QLatin1String("fsItalic"), QLatin1String("fsUnderline"),
        QLatin1String("fsStrikeOut")};
    const QStringView inner = withoutBrackets(text);
    // Empty elements such as those in "a,,b" are skipped. Each element is trimmed and matched
    // without case. One unknown name refuses the whole text before the font is changed.
    for (QStringView element : inner.split(u',', Qt::SkipEmptyParts)) {
        const auto found = std::find_if(names.begin(), names.end(), [&](QLatin1String name) {
            return element.trimmed().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == names.end())
            throw PropertyError(QStringLiteral("not a set of font styles"), text,
                                QStringLiteral("Style"));
        // The matched name's index picks the flag; naming a style twice just sets it again.
        styles[std::size_t(found - names.begin())] = true;
    }
    m_font.setBold(styles[0]);
    m_font.setItalic(styles[1]);
    m_font.setUnderline(styles[2]);
    m_font.setStrikeOut(styles[3]);
}

} // namespace qz::vcl
