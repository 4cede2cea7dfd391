// The trimming helpers of trim.h.
#include "platform/values/trim.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vemo {
namespace {

bool whiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

uint64_t word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

}  // namespace

std::string_view trimRight(std::string_view s) {
    // Fixed-width fields are mostly padding: 32 blanks are compared at a time, then eight.
    constexpr uint64_t kEightBlanks = 0x2020202020202020;
    const char* const p = s.data();
    size_t n = s.size();
    for (; n >= 32; n -= 32) {
        const char* const b = p + n - 32;
        if (((word(b) ^ kEightBlanks) | (word(b + 8) ^ kEightBlanks) | (word(b + 16) ^ kEightBlanks) |
             (word(b + 24) ^ kEightBlanks)) != 0)
            break;
    }
    if constexpr (std::endian::native == std::endian::little) {
        if (s.size() >= 8) {
            // Words from the end (the last one may reach back over bytes seen): the highest
            // byte of the first word that is not all blank ends the text.
            for (;;) {
                const size_t at = n >= 8 ? n - 8 : 0;
                if (const uint64_t other = word(p + at) ^ kEightBlanks; other != 0)
                    return s.substr(0, at + static_cast<size_t>(63 - std::countl_zero(other)) / 8 + 1);
                if (at == 0) return s.substr(0, 0);
                n = at;
            }
        }
    }
    for (; n >= 8; n -= 8)
        if (word(p + n - 8) != kEightBlanks) break;
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

std::string_view trimBlanks(std::string_view s) {
    s = trimRight(s);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

std::string_view trimLeftWhiteSpace(std::string_view s) {
    while (!s.empty() && whiteSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view trimWhiteSpace(std::string_view s) {
    s = trimLeftWhiteSpace(s);
    while (!s.empty() && whiteSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace vemo
