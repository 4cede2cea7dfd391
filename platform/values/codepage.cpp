// Character tables, current-table switch, case mapping and collation weights.
#include "platform/values/codepage.h"

namespace vemo::cp {
namespace {

#include "platform/values/codepage_tables.inc"

Table g_current = Table::HU852;

// Hungarian letters in collation order; the lower-case row follows the upper-case one.
constexpr unsigned char kUpperLetters[] = {
    'A', 0xB5, 'B', 'C', 'D', 'E', 0x90, 'F', 'G', 'H', 'I', 0xD6, 'J', 'K', 'L', 'M', 'N', 'O',
    0xE0, 0x99, 0x8A, 'P', 'Q', 'R', 'S', 'T', 'U', 0xE9, 0x9A, 0xEB, 'V', 'W', 'X', 'Y', 'Z'};
constexpr unsigned char kLowerLetters[] = {
    'a', 0xA0, 'b', 'c', 'd', 'e', 0x82, 'f', 'g', 'h', 'i', 0xA1, 'j', 'k', 'l', 'm', 'n', 'o',
    0xA2, 0x94, 0x8B, 'p', 'q', 'r', 's', 't', 'u', 0xA3, 0x81, 0xFB, 'v', 'w', 'x', 'y', 'z'};

// Built at compile time so that static registrars in other files can rely on them.
struct Weights {
    std::array<uint8_t, 256> w{};
    constexpr Weights() {
        std::array<bool, 256> letter{};
        for (unsigned char c : kUpperLetters) letter[c] = true;
        for (unsigned char c : kLowerLetters) letter[c] = true;
        int next = 0;
        for (int b = 0; b < 0x80; ++b)
            if (!letter[b]) w[b] = static_cast<uint8_t>(next++);
        for (unsigned char c : kUpperLetters) w[c] = static_cast<uint8_t>(next++);
        for (unsigned char c : kLowerLetters) w[c] = static_cast<uint8_t>(next++);
        for (int b = 0x80; b < 0x100; ++b)
            if (!letter[b]) w[b] = static_cast<uint8_t>(next++);
    }
};
constexpr Weights kWeights;

constexpr std::array<uint8_t, 256> caseMap(bool toUpper) {
    std::array<uint8_t, 256> m{};
    for (int b = 0; b < 256; ++b) m[b] = toUpper ? kHU852[b].upper : kHU852[b].lower;
    return m;
}

}  // namespace

namespace detail {
constinit const std::array<uint8_t, 256> kUpperMap = caseMap(true);
constinit const std::array<uint8_t, 256> kLowerMap = caseMap(false);
}  // namespace detail

const CharTable& table(Table t) { return t == Table::HUWIN ? kHUWIN : kHU852; }
const char* tableName(Table t) { return t == Table::HUWIN ? "HUWIN" : "HU852"; }
Table current() { return g_current; }
void setCurrent(Table t) { g_current = t; }

std::string upper(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(detail::kUpperMap[static_cast<uint8_t>(c)]);
    return r;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(detail::kLowerMap[static_cast<uint8_t>(c)]);
    return r;
}

uint8_t collationWeight(uint8_t c) { return kWeights.w[c]; }

int collate(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const uint8_t x = static_cast<uint8_t>(a[i]), y = static_cast<uint8_t>(b[i]);
        if (x != y) return kWeights.w[x] < kWeights.w[y] ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace vemo::cp
