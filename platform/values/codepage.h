// The two 256-entry character tables of the program's single-byte text (CP852 inside,
// CP1250 with box glyphs for "HUWIN"), the current-table switch, case mapping and the
// Hungarian collation order. Everything that looks at a byte's meaning comes here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vemo::cp {

struct CharInfo {
    uint8_t upper;     // byte of the upper-case form in the same table
    uint8_t lower;     // byte of the lower-case form
    uint8_t base;      // byte of the letter without diacritics
    uint16_t unicode;  // code point shown on screen
    uint8_t flags;     // CharClass bits
};

enum CharClass : uint8_t {
    kUpper = 0x01,
    kLower = 0x02,
    kDigit = 0x04,
    kSpace = 0x08,
    kPunct = 0x10,
    kControl = 0x20,
    kHexLetter = 0x40,
    kBoxGraphic = 0x80,
};

enum class Table : uint8_t { HU852, HUWIN };
using CharTable = std::array<CharInfo, 256>;

const CharTable& table(Table t);
const char* tableName(Table t);  // "HU852" / "HUWIN"

// Process-wide current table (starts as HU852).
Table current();
void setCurrent(Table t);
inline const CharTable& currentTable() { return table(current()); }

// Case mapping of the platform's string functions: always through HU852, whatever the
// current table, because text inside the program is CP852. The maps are constant-initialised
// (usable from static initialisers) and inline, since hashing and comparing keys use them
// on every byte.
namespace detail {
extern const std::array<uint8_t, 256> kUpperMap;
extern const std::array<uint8_t, 256> kLowerMap;
}  // namespace detail
inline uint8_t upperByte(uint8_t c) { return detail::kUpperMap[c]; }
inline uint8_t lowerByte(uint8_t c) { return detail::kLowerMap[c]; }
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// Hungarian collation over CP852: control bytes, blank, punctuation and digits by byte
// value, then A Á B C D E É F G H I Í J K L M N O Ó Ö Ő P Q R S T U Ú Ü Ű V W X Y Z, then the
// same lower-case letters, then every other byte by value. collationWeight is a
// permutation of 0..255, so comparing weights byte by byte gives the collation order.
uint8_t collationWeight(uint8_t c);
int collate(std::string_view a, std::string_view b);  // <0, 0, >0 over the common length, then length

}  // namespace vemo::cp
