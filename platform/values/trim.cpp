// The trimming helpers of trim.h.
#include "platform/values/trim.h"

#include <cstdint>
#include <cstring>

namespace vemo {
namespace {

bool whiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string_view trimRight(std::string_view s) {
    // Fixed-width fields are mostly padding: eight blanks are compared at a time.
    constexpr uint64_t kEightBlanks = 0x2020202020202020;
    size_t n = s.size();
    for (uint64_t w; n >= 8; n -= 8) {
        std::memcpy(&w, s.data() + n - 8, 8);
        if (w != kEightBlanks) break;
    }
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
