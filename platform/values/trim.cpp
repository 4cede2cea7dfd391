// The trimming helpers of trim.h.
#include "platform/values/trim.h"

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
