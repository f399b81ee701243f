/*
 * Parses decimal or hexadecimal integer text with an optional sign and checks that it fits a
 * signed or unsigned type of a given bit width. parseInteger splits the text into sign, hex flag
 * and unsigned magnitude. integerFromText then passes the parsed value to fitSigned or
 * fitUnsigned, which apply the width's range and return the value as qint64.
 */
#include "platform/rtti/IntegerText.h"

#include <limits>

namespace qz::rtti {

namespace {

// magnitude holds the digits' value without the sign. hex records whether a "$", "0x" or "0X"
// prefix was present, which fitSigned needs for the two's complement reading.
struct ParsedInteger {
    quint64 magnitude = 0;
    bool negative = false;
    bool hex = false;
};

bool isHexPrefix(QStringView text) {
    return text.startsWith(u'$') || text.startsWith(u"0x") || text.startsWith(u"0X");
}

std::optional<ParsedInteger> parseInteger(QStringView text) {
    ParsedInteger parsed;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        parsed.negative = text.front() == u'-';
        text = text.mid(1);
    }
    parsed.hex = isHexPrefix(text);
    if (parsed.hex)
        text = text.mid(text.startsWith(u'$') ? 1 : 2);
    // Refuses an empty remainder and any remainder that starts with a blank or a second sign, such
    // as "-+5" or "$ 1F", before toULongLong sees it.
    if (text.isEmpty() || !text.front().isLetterOrNumber())
        return std::nullopt;
    bool ok = false;
    parsed.magnitude = text.toULongLong(&ok, parsed.hex ? 16 : 10);
    return ok ? std::optional(parsed) : std::nullopt;
}

quint64 maxUnsigned(int bits) {
    // The branch avoids shifting a 64-bit one by 64, which is undefined; 8 bits gives 255.
    return bits >= 64 ? std::numeric_limits<quint64>::max() : (quint64(1) << bits) - 1;
}

std::optional<qint64> fitSigned(const ParsedInteger& parsed, int bits) {
    // For 32 bits, maxPositive is 2147483647 and a negative text may reach one more. "-2147483648"
    // passes because the unsigned 0 - magnitude wraps and the cast yields the negative value.
    const quint64 maxPositive = maxUnsigned(bits - 1);
    if (parsed.negative)
        return parsed.magnitude <= maxPositive + 1 ? std::optional(qint64(0 - parsed.magnitude))
                                                   : std::nullopt;
    if (parsed.magnitude <= maxPositive)
        return qint64(parsed.magnitude);
    // Only unsigned hexadecimal may use the full width. For 32 bits, "$FFFFFFFF" gives 4294967295
    // - 4294967295 - 1, which wraps to -1, and "$80000000" gives -2147483648. The same number
    // written in decimal is out of range.
    if (parsed.hex && parsed.magnitude <= maxUnsigned(bits))
        return qint64(parsed.magnitude - maxUnsigned(bits) - 1); // two's complement
    return std::nullopt;
}

std::optional<qint64> fitUnsigned(const ParsedInteger& parsed, int bits) {
    // A negative zero such as "-0" is accepted as 0; any other negative text is refused.
    if (parsed.negative && parsed.magnitude != 0)
        return std::nullopt;
    // The second bound keeps the result representable as qint64, so 64-bit unsigned magnitudes
    // above the qint64 maximum are refused.
    if (parsed.magnitude > maxUnsigned(bits) ||
        parsed.magnitude > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(parsed.magnitude);
}

} // namespace

std::optional<qint64> integerFromText(const QString& text, int bits, bool isSigned) {
    // Blanks around the number are trimmed here, so callers can pass untrimmed text.
    const auto parsed = parseInteger(QStringView(text).trimmed());
    if (!parsed)
        return std::nullopt;
    return isSigned ? fitSigned(*parsed, bits) : fitUnsigned(*parsed, bits);
}

} // namespace qz::rtti
