// Writes the GBK pinyin reading table from the Unihan readings of the Unicode Character Database.
//
//   GeneratePinyinTable <Unihan_Readings.txt | Unihan_Readings.txt.bz2 | Unihan.zip> <output.cpp>
//
// Every two-byte GBK code (lead 129..254, trail 64..254 without 127) is decoded with iconv and
// given one toneless reading, u-umlaut written as v:
//
// - the character's reading is the first value of kMandarin (the customary reading). The one
//   exception is U+884C, read hang as in the program's documented examples, not xing;
// - the list of syllables is fixed in shape: 1..393 alphabetical, 394 empty, 395..405 the extra
//   syllables below. The alphabetical run is the set of readings of the GB2312 characters (rows
//   176..247), without the extras and without the two colloquial readings shei (U+8C01, standard
//   shui) and yo (interjection): the data gives 395 syllables there, the list holds 393. The
//   generator stops when the result is not 393 syllables from "a" to "zuo";
// - a character whose reading is not in the list takes its first further reading (kMandarin,
//   kXHC1983, kHanyuPinyin, kTGHZ2013, in this order) that is; without one it has no reading (0).
#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int firstLead = 129;
constexpr int leadCount = 126;
constexpr int firstTrail = 64;
constexpr int trailCount = 191;
constexpr std::size_t alphabeticalCount = 393;

const std::vector<std::string> extraSyllables = {"ei", "m",  "n",  "dia", "cen", "nou",
                                                 "jv", "qv", "xv", "lv",  "nv"};
const std::set<std::string> excludedSyllables = {"shei", "yo"};
const std::map<char32_t, std::string> preferredReadings = {{U'\u884C', "hang"}};
const std::vector<std::string> readingFields = {"kMandarin", "kXHC1983", "kHanyuPinyin",
                                                "kTGHZ2013"};

// Readings of one code point, in field order (see readingFields).
using Readings = std::map<char32_t, std::array<std::vector<std::string>, 4>>;

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

// The text of the readings file: plain, compressed (raw format) or the first matching member of
// a zip archive.
std::string readInput(const std::string& path) {
    std::unique_ptr<archive, ArchiveCloser> reader(archive_read_new());
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_raw(reader.get());
    if (archive_read_open_filename(reader.get(), path.c_str(), 1 << 16) != ARCHIVE_OK)
        throw std::runtime_error("cannot open " + path + ": " + archive_error_string(reader.get()));
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
        const char* name = archive_entry_pathname(entry);
        const bool raw = archive_format(reader.get()) == ARCHIVE_FORMAT_RAW;
        if (!raw && (!name || std::string(name).find("Unihan_Readings") == std::string::npos))
            continue;
        std::string text;
        std::array<char, 1 << 16> buffer{};
        la_ssize_t size = 0;
        while ((size = archive_read_data(reader.get(), buffer.data(), buffer.size())) > 0)
            text.append(buffer.data(), std::size_t(size));
        if (size < 0)
            throw std::runtime_error("cannot read " + path);
        return text;
    }
    throw std::runtime_error(path + " holds no Unihan_Readings.txt");
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        result += code;
        i += std::size_t(length);
    }
    return result;
}

// The ASCII letter of a pinyin letter with tone mark, 0 for a tone mark alone, '?' otherwise.
char baseLetter(char32_t code) {
    if (code < 0x80)
        return char(code);
    if (code >= 0x300 && code <= 0x36F)
        return 0;
    static const std::map<char32_t, char> letters = {
        {U'ā', 'a'}, {U'á', 'a'}, {U'ǎ', 'a'}, {U'à', 'a'}, {U'ē', 'e'}, {U'é', 'e'}, {U'ě', 'e'},
        {U'è', 'e'}, {U'ê', 'e'}, {U'ế', 'e'}, {U'ề', 'e'}, {U'ī', 'i'}, {U'í', 'i'}, {U'ǐ', 'i'},
        {U'ì', 'i'}, {U'ō', 'o'}, {U'ó', 'o'}, {U'ǒ', 'o'}, {U'ò', 'o'}, {U'ū', 'u'}, {U'ú', 'u'},
        {U'ǔ', 'u'}, {U'ù', 'u'}, {U'ü', 'v'}, {U'ǖ', 'v'}, {U'ǘ', 'v'}, {U'ǚ', 'v'}, {U'ǜ', 'v'},
        {U'ḿ', 'm'}, {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'}};
    const auto found = letters.find(code);
    return found == letters.end() ? '?' : found->second;
}

// The reading without tone, lower case ASCII with v for u-umlaut; empty when it is not pinyin.
std::string toneless(const std::string& reading) {
    std::string result;
    for (const char32_t code : decodeUtf8(reading)) {
        if (code == 0x308 && !result.empty() && result.back() == 'u') {
            result.back() = 'v';
            continue;
        }
        const char letter = baseLetter(code);
        if (letter == '?' || (letter != 0 && (letter < 'a' || letter > 'z')))
            return {};
        if (letter != 0)
            result += letter;
    }
    return result;
}

// "0442.080:háng 0443.050:hàng", "20811.060:háng,xìng" or "xíng háng": the readings in order.
std::vector<std::string> splitReadings(const std::string& value) {
    std::vector<std::string> readings;
    std::istringstream words(value);
    std::string word;
    while (words >> word) {
        std::istringstream items(word.substr(word.rfind(':') + 1));
        std::string item;
        while (std::getline(items, item, ','))
            if (const std::string reading = toneless(item); !reading.empty())
                readings.push_back(reading);
    }
    return readings;
}

Readings parseReadings(const std::string& text) {
    Readings readings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 3 || line.compare(0, 2, "U+") != 0)
            continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos)
            continue;
        const std::string field = line.substr(tab1 + 1, tab2 - tab1 - 1);
        for (std::size_t f = 0; f < readingFields.size(); ++f) {
            if (field != readingFields[f])
                continue;
            const auto code = char32_t(std::stoul(line.substr(2, tab1 - 2), nullptr, 16));
            readings[code][f] = splitReadings(line.substr(tab2 + 1));
        }
    }
    return readings;
}

class GbkDecoder {
public:
    GbkDecoder()
        : m_iconv(iconv_open("UTF-32LE", "GBK")) {
        if (m_iconv == iconv_t(-1))
            throw std::runtime_error("iconv has no GBK converter");
    }
    ~GbkDecoder() { iconv_close(m_iconv); }
    GbkDecoder(const GbkDecoder&) = delete;
    GbkDecoder& operator=(const GbkDecoder&) = delete;

    // The one code point of a two-byte code, or nothing when GBK does not assign it.
    std::optional<char32_t> decode(int lead, int trail) {
        char in[2] = {char(lead), char(trail)};
        unsigned char out[8] = {};
        char* inPointer = in;
        auto* outPointer = reinterpret_cast<char*>(out);
        std::size_t inLeft = 2;
        std::size_t outLeft = sizeof out;
        iconv(m_iconv, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_iconv, &inPointer, &inLeft, &outPointer, &outLeft) == std::size_t(-1) ||
            inLeft != 0 || outLeft != 4)
            return std::nullopt;
        return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }

private:
    iconv_t m_iconv;
};

struct Character {
    int index;                           // (lead - 129) * 191 + (trail - 64)
    bool inGb2312;                       // the rows from which the alphabetical list is drawn
    std::vector<std::string> candidates; // the first reading first
};

std::vector<Character> gbkCharacters(const Readings& readings) {
    GbkDecoder decoder;
    std::vector<Character> characters;
    for (int lead = firstLead; lead < firstLead + leadCount; ++lead) {
        for (int trail = firstTrail; trail < firstTrail + trailCount; ++trail) {
            const std::optional<char32_t> code =
                trail == 127 ? std::nullopt : decoder.decode(lead, trail);
            const auto found = code ? readings.find(*code) : readings.end();
            if (found == readings.end())
                continue;
            Character character{(lead - firstLead) * trailCount + (trail - firstTrail),
                                lead >= 176 && lead <= 247 && trail >= 161,
                                {}};
            if (const auto preferred = preferredReadings.find(*code);
                preferred != preferredReadings.end())
                character.candidates.push_back(preferred->second);
            for (const auto& field : found->second)
                character.candidates.insert(character.candidates.end(), field.begin(), field.end());
            if (!character.candidates.empty())
                characters.push_back(std::move(character));
        }
    }
    return characters;
}

std::vector<std::string> syllableList(const std::vector<Character>& characters) {
    std::set<std::string> alphabetical;
    for (const Character& character : characters)
        if (character.inGb2312)
            alphabetical.insert(character.candidates.front());
    for (const std::string& syllable : extraSyllables)
        alphabetical.erase(syllable);
    for (const std::string& syllable : excludedSyllables)
        alphabetical.erase(syllable);
    if (alphabetical.size() != alphabeticalCount || *alphabetical.begin() != "a" ||
        *alphabetical.rbegin() != "zuo")
        throw std::runtime_error("the readings give " + std::to_string(alphabetical.size()) +
                                 " syllables from " + *alphabetical.begin() + " to " +
                                 *alphabetical.rbegin() + ", not 393 from a to zuo");
    std::vector<std::string> list(alphabetical.begin(), alphabetical.end());
    list.emplace_back(); // 394
    list.insert(list.end(), extraSyllables.begin(), extraSyllables.end());
    return list;
}

std::vector<std::uint16_t> readingTable(const std::vector<Character>& characters,
                                        const std::vector<std::string>& syllables) {
    std::map<std::string, std::uint16_t> numbers;
    for (std::size_t i = 0; i < syllables.size(); ++i)
        if (!syllables[i].empty())
            numbers.emplace(syllables[i], std::uint16_t(i + 1));
    std::vector<std::uint16_t> table(std::size_t(leadCount) * trailCount, 0);
    for (const Character& character : characters) {
        for (const std::string& candidate : character.candidates) {
            if (const auto found = numbers.find(candidate); found != numbers.end()) {
                table[std::size_t(character.index)] = found->second;
                break;
            }
        }
    }
    return table;
}

void writeSource(const std::string& path, const std::vector<std::uint16_t>& table,
                 const std::vector<std::string>& syllables) {
    std::ostringstream out;
    out << "// Generated by GeneratePinyinTable from the Unihan readings; do not edit.\n"
        << "#include \"runtime/PinyinTable.h\"\n\nnamespace qz::runtime::pinyin {\n\n"
        << "const std::array<std::uint16_t, readingTableSize> readingTable = {";
    for (std::size_t i = 0; i < table.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << table[i] << ',';
    out << "\n};\n\nconst std::array<const char*, syllableCount> syllables = {";
    for (std::size_t i = 0; i < syllables.size(); ++i)
        out << (i % 10 == 0 ? "\n    " : " ") << '"' << syllables[i] << "\",";
    out << "\n};\n\n} // namespace qz::runtime::pinyin\n";
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: GeneratePinyinTable <Unihan readings> <output.cpp>\n";
        return 2;
    }
    try {
        const std::vector<Character> characters = gbkCharacters(parseReadings(readInput(argv[1])));
        const std::vector<std::string> syllables = syllableList(characters);
        const std::vector<std::uint16_t> table = readingTable(characters, syllables);
        writeSource(argv[2], table, syllables);
        std::size_t withReading = 0;
        for (const std::uint16_t number : table)
            withReading += number != 0;
        std::cout << "pinyin table: " << withReading << " of " << table.size()
                  << " codes hold a syllable, " << syllables.size() << " syllables\n";
    } catch (const std::exception& error) {
        std::cerr << "GeneratePinyinTable: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
