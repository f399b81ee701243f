/*
 * Turns text into pinyin initials by encoding it to GBK and walking the bytes. Single bytes and
 * two-byte codes are told apart by their lead and trail byte ranges. An InitialsWriter appends
 * what each code contributes, according to the mode flags. Two-byte codes of the numeral,
 * full-width and Greek rows use their own tables, and all other codes look up the generated
 * reading table. The result is cut to the maximum length only at the end.
 */
#include "runtime/PinyinInitials.h"

#include "platform/codec/GbkCodec.h"
#include "runtime/PinyinTable.h"

#include <array>

namespace qz::runtime {

namespace {

constexpr int numeralRow = 162;
constexpr int fullWidthRow = 163;
constexpr int greekRow = 166;

// Runs of the numeral row, each counting from 1: small Roman numerals, numbers with full stop,
// numbers in parentheses, numbers in circles, parenthesised ideographic numbers, capital Roman
// numerals. Positions between the runs are unassigned.
struct NumeralRun {
    int first;
    int last;
};
constexpr std::array<NumeralRun, 6> numeralRuns = {{
    {0xA1, 0xAA},
    {0xB1, 0xC4},
    {0xC5, 0xD8},
    {0xD9, 0xE2},
    {0xE5, 0xEE},
    {0xF1, 0xFC},
}};

// Latin transliterations of the 24 Greek letters in alphabet order.
constexpr std::array<const char*, 24> greekLetters = {"A", "B", "G", "D", "E",  "Z",  "E",  "TH",
                                                      "I", "K", "L", "M", "N",  "X",  "O",  "P",
                                                      "R", "S", "T", "U", "PH", "KH", "PS", "O"};
constexpr int greekCapitals = 0xA1;
constexpr int greekSmall = 0xC1;

bool isAsciiLetterOrDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Collects the output of one call; the flags are fixed for its lifetime and m_result only grows.
class InitialsWriter {
public:
    explicit InitialsWriter(int modeFlags)
        : m_flags(modeFlags) {}

    void single(unsigned char byte);
    void twoByte(int lead, int trail);
    QString result() const { return m_result; }

private:
    bool has(PinyinMode flag) const { return (m_flags & flag) != 0; }
    void unknown() {
        if (has(pmMarkUnknown))
            m_result += u'?';
    }
    void numeral(int trail);
    void fullWidth(int trail);
    void greek(int trail);
    void reading(int lead, int trail);

    int m_flags;
    QString m_result;
};

void InitialsWriter::single(unsigned char byte) {
    if (byte < 0x80) {
        if (isAsciiLetterOrDigit(byte) || has(pmKeepOthers))
            m_result += QChar(byte).toUpper();
    } else if (has(pmKeepOthers)) {
        // A lone byte from 0x80 up is converted on its own with the lossy GBK decoder and is kept
        // only under pmKeepOthers.
        m_result += codec::fromGbkLossy(QByteArray(1, char(byte))).toUpper();
    }
}

void InitialsWriter::twoByte(int lead, int trail) {
    switch (lead) {
    case numeralRow:
        numeral(trail);
        break;
    case fullWidthRow:
        fullWidth(trail);
        break;
    case greekRow:
        greek(trail);
        break;
    default:
        reading(lead, trail);
    }
}

void InitialsWriter::numeral(int trail) {
    // Trails up to 0xA0 are marked unknown, while a higher trail between two runs adds nothing.
    // Example: trail 0xB3 lies in the second run and gives 0xB3 - 0xB1 + 1 = "3".
    if (trail <= 0xA0) {
        unknown();
        return;
    }
    for (const NumeralRun& run : numeralRuns) {
        if (trail >= run.first && trail <= run.last) {
            m_result += QString::number(trail - run.first + 1);
            return;
        }
    }
}

void InitialsWriter::fullWidth(int trail) {
    // Full-width codes sit 0x80 above their ASCII counterparts: trail 0xC1 gives 0x41, "A". Half
    // values up to 0x20 and from 0x7F on add nothing, even under pmKeepOthers.
    const int half = trail - 0x80;
    if (half <= 0x20 || half >= 0x7F)
        return;
    if (isAsciiLetterOrDigit(char32_t(half)) || has(pmKeepOthers))
        m_result += QChar(half);
}

void InitialsWriter::greek(int trail) {
    for (const int first : {greekCapitals, greekSmall}) {
        // Capitals and small letters share one transliteration list, and a trail outside both
        // 24-wide ranges adds nothing.
        if (trail >= first && trail < first + int(greekLetters.size())) {
            m_result += QLatin1String(greekLetters[std::size_t(trail - first)]);
            return;
        }
    }
}

void InitialsWriter::reading(int lead, int trail) {
    const std::uint16_t number = pinyin::syllableNumber(lead, trail);
    if (number == 0) {
        unknown();
        return;
    }
    const char* syllable = pinyin::syllables[number - 1u];
    if (!has(pmWholeSyllable)) {
        m_result += QChar(QLatin1Char(syllable[0])).toUpper(); // filters call this per row
        return;
    }
    m_result += QString::fromLatin1(syllable).toUpper();
}

} // namespace

QString pinyinInitials(const QString& text, int modeFlags, int maxLength) {
    if (modeFlags < 0 || maxLength <= 0)
        return {};
    const QByteArray bytes = codec::toGbkLossy(text);
    InitialsWriter writer(modeFlags);
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : -1;
        // A lead below 129 or a trail below 64 is handled as a single byte and advances by one.
        // This includes a missing trail at the end, which reads as -1.
        if (lead < 129 || trail < 64) {
            writer.single(lead);
            ++i;
        } else {
            writer.twoByte(lead, trail);
            i += 2;
        }
    }
    return writer.result().left(maxLength);
}

} // namespace qz::runtime
