// The trimming helpers of trim.h.
#include "platform/values/trim.h"

#include <cstdint>
#include <cstring>

namespace vemo {
namespace {

bool whiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Eight blanks at a time first: fixed-width fields are mostly padding, and every walk over a
// table trims them.
std::string_view trimRight(std::string_view s) {
    constexpr uint64_t kEightBlanks = 0x2020202020202020u;
    while (s.size() >= 8) {
        uint64_t tail;
        std::memcpy(&tail, s.data() + s.size() - 8, 8);
        if (tail != kEightBlanks) break;
        s.remove_suffix(8);
    }
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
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
