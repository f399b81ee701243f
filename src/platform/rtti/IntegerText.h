#pragma once

#include <QString>
#include <optional>

namespace qz::rtti {

// An integer written in decimal ("-12") or hexadecimal ("$1F", "0x1F"), with an optional sign,
// fitted into an integer type of `bits` bits. A hexadecimal text without sign that fills the
// whole width of a signed type stands for its two's complement ("$FFFFFFFF" is -1 in 32 bits).
// Surrounding blanks are ignored. None when the text is no such number or out of range.
std::optional<qint64> integerFromText(const QString& text, int bits, bool isSigned);

// The common case: a 32-bit signed integer.
inline std::optional<qint32> int32FromText(const QString& text) {
    const auto value = integerFromText(text, 32, true);
    return value ? std::optional<qint32>(static_cast<qint32>(*value)) : std::nullopt;
}

} // namespace qz::rtti
