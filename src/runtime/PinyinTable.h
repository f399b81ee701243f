#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The GBK pinyin reading table, generated at build time from the Unihan readings of the Unicode
// Character Database (tools/pinyintable/GeneratePinyinTable.cpp says how readings are chosen).
namespace qz::runtime::pinyin {

constexpr int firstLead = 129;
constexpr int leadCount = 126;
constexpr int firstTrail = 64;
constexpr int trailCount = 191;
constexpr std::size_t readingTableSize = std::size_t(leadCount) * trailCount;
constexpr std::size_t syllableCount = 405;

// The syllable number of every two-byte code at (lead - 129) * 191 + (trail - 64); 0 means no
// reading.
extern const std::array<std::uint16_t, readingTableSize> readingTable;

// Syllable number n is syllables[n - 1]: lower-case ASCII, u-umlaut written as v. 1..393 are
// alphabetical from "a" to "zuo", 394 is empty, 395..405 are "ei", "m", "n", "dia", "cen", "nou",
// "jv", "qv", "xv", "lv", "nv".
extern const std::array<const char*, syllableCount> syllables;

// The syllable number of a two-byte code; 0 outside the table or without reading.
inline std::uint16_t syllableNumber(int lead, int trail) {
    if (lead < firstLead || lead >= firstLead + leadCount || trail < firstTrail ||
        trail >= firstTrail + trailCount)
        return 0;
    return readingTable[std::size_t(lead - firstLead) * trailCount +
                        std::size_t(trail - firstTrail)];
}

} // namespace qz::runtime::pinyin
