#pragma once

#include <QString>
#include <stdexcept>

namespace qz::common {

// A scrambled text that is not made of hexadecimal pairs.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key used when a caller passes none; a module setting ("YBQUMFEK" unless configured).
QString defaultScrambleKey();

// Reversible scrambling of short texts such as passwords: two upper-case hexadecimal digits of a
// random start value, then two per GBK byte of the text, each chained to the one before and mixed
// with the key. Encoding the same text twice generally differs; both decode to the text.
// Decoding with another key gives another text without error; a non-hex pair throws.
QString ScrambleText(const QString& text, const QString& key, bool encode);

} // namespace qz::common
