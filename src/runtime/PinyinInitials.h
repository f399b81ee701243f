#pragma once

#include <QString>

namespace qz::runtime {

// Mode flags of pinyinInitials; they combine.
enum PinyinMode {
    pmWholeSyllable = 1, // a Chinese character gives its whole syllable, not its first letter
    pmMarkUnknown = 2,   // a character without reading gives "?"
    pmKeepOthers = 4,    // characters other than ASCII letters and digits are kept
};

// The pinyin initials of `text` read as GBK, at most `maxLength` characters: ASCII letters and
// digits upper-cased, Chinese characters by their reading, numerals of the GBK numeral row as
// digits, full-width ASCII as half-width, Greek letters transliterated. Negative flags give an
// empty text. The filter editor matches typed initials against row values with it.
QString pinyinInitials(const QString& text, int modeFlags, int maxLength);

} // namespace qz::runtime
