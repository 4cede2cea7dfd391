// Display attributes of numbers, rounding and the STR / STRZERO / VAL conversions.
#include "platform/values/number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/values/settings.h"

namespace vemo {
namespace {

constexpr int kMaxDecimals = 15;  // beyond the precision of a double

int16_t clampDecimals(int d) { return static_cast<int16_t>(std::clamp(d, 0, kMaxDecimals)); }

double pow10(int n) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n >= 0 && n <= 22 ? kPowers[n] : std::pow(10.0, n);
}

bool isWhole(double d) { return std::isfinite(d) && d == std::trunc(d); }

}  // namespace

double scaledMagnitude(double value, int decimals) {
    const double x = decimals >= 0 ? std::fabs(value) * pow10(decimals) : std::fabs(value) / pow10(-decimals);
    // From 2^52 on no fraction is left to decide on (and NaN stays NaN).
    if (!(x < 4503599627370496.0)) return std::round(x);
    // Below 2^52 the conversion truncates exactly; std::floor would be a library call here.
    double whole = static_cast<double>(static_cast<int64_t>(x));
    // The double is the nearest binary value to a decimal one, and scaling adds one more
    // rounding: a fraction within a few units in the last place of .5 is taken as .5. From
    // 2^49 on those units reach .5 itself; the cap keeps a whole number whole there.
    if (x - whole >= 0.5 - std::min(x * 8.9e-16, 0.25)) whole += 1;
    return whole;
}

int decimalsOf(const Number& n) { return n.decimals < 0 ? settings().decimals : n.decimals; }

int defaultIntegerWidth(double value) { return value >= 1e10 || value <= -1e9 ? 20 : 10; }

int integerWidthOf(const Number& n) { return n.width > 0 ? n.width : defaultIntegerWidth(n.value); }

Number literalNumber(double value, int writtenDecimals) { return Number{value, 0, clampDecimals(writtenDecimals)}; }

Number fieldNumber(double value, int fieldLength, int fieldDecimals) {
    const int width = fieldDecimals > 0 ? fieldLength - fieldDecimals - 1 : fieldLength;
    return Number{value, static_cast<int16_t>(std::max(width, 1)), clampDecimals(fieldDecimals)};
}

Number computedNumber(double value) { return Number{value, 0, -1}; }

Number combineForAdd(const Number& a, const Number& b) {
    const int16_t d = a.decimals < 0 && b.decimals < 0 ? -1 : clampDecimals(std::max(decimalsOf(a), decimalsOf(b)));
    return Number{a.value + b.value, 0, d};
}

Number combineForSubtract(const Number& a, const Number& b) {
    Number r = combineForAdd(a, b);
    r.value = a.value - b.value;
    return r;
}

Number combineForMultiply(const Number& a, const Number& b) {
    return Number{a.value * b.value, 0, clampDecimals(decimalsOf(a) + decimalsOf(b))};
}

Number combineForDivide(const Number& a, const Number& b) {
    const double q = a.value / b.value;
    if (a.decimals == 0 && b.decimals == 0 && isWhole(a.value) && isWhole(b.value) && isWhole(q))
        return Number{q, 0, 0};
    return computedNumber(q);
}

Number negate(const Number& a) { return Number{-a.value, a.width, a.decimals}; }

double roundHalfAway(double value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    if (decimals < -308) return 0;  // a place beyond every finite double
    decimals = std::min(decimals, kMaxDecimals);
    const double whole = scaledMagnitude(value, decimals);
    const double r = decimals >= 0 ? whole / pow10(decimals) : whole * pow10(-decimals);
    return value < 0 ? -r : r;
}

namespace {

constexpr size_t kFixedRoom = std::tuple_size_v<NumberBuffer>;
// Widths up to this are padded by one store of fixed size before the digits are written.
constexpr size_t kShortWidth = 32;

// The decimal digits of n written so that they end at end; the first digit.
template <typename Unsigned>
[[gnu::always_inline]] inline char* digitsBefore(char* end, Unsigned n) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    while (n >= 100) {
        const size_t i = static_cast<size_t>(n % 100) * 2;
        n /= 100;
        *--end = kPairs[i + 1];
        *--end = kPairs[i];
    }
    if (n >= 10) {
        *--end = kPairs[n * 2 + 1];
        *--end = kPairs[n * 2];
    } else {
        *--end = static_cast<char>('0' + n);
    }
    return end;
}

// Beyond exact integer arithmetic: the double's own digits, as printf("%.*f") gives. Apart
// from the usual path so that the usual one needs no room for them on the stack.
[[gnu::noinline]] char* hugeBefore(char* end, double value, int decimals) {
    char digits[kFixedRoom];
    const auto r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    const auto len = static_cast<size_t>(r.ptr - digits);
    std::memcpy(end - len, digits, len);
    return end - len;
}

// fixedText written so that it ends at end (with kFixedRoom bytes before it); its first
// character, or nullptr for infinities and NaN. Numbers are formatted for every index key,
// so this path builds the text in place without a temporary string.
[[gnu::always_inline]] inline char* fixedBefore(char* end, double value, int decimals) {
    const double magnitude = std::fabs(value);
    double whole = magnitude;
    char* p = end;
    uint64_t n;
    if (decimals <= 0 && magnitude < 4294967296.0 && static_cast<uint32_t>(magnitude) == magnitude) {
        // A whole number of 32 bits without decimals, the usual key: nothing to round.
        n = static_cast<uint32_t>(magnitude);
    } else {
        if (!std::isfinite(value)) return nullptr;
        decimals = std::clamp(decimals, 0, kMaxDecimals);
        // Any other whole number without decimals has nothing to round either.
        const bool plainWhole = decimals == 0 && magnitude < 4503599627370496.0 &&
                                magnitude == static_cast<double>(static_cast<int64_t>(magnitude));
        if (!plainWhole) whole = scaledMagnitude(value, decimals);
        if (whole >= 9e18) return hugeBefore(end, value, decimals);
        // Exact integer digits, the point inserted by count.
        n = static_cast<uint64_t>(whole);
        if (decimals > 0) {
            char* const point = end - decimals;
            while (p > point) {
                *--p = static_cast<char>('0' + n % 10);
                n /= 10;
            }
            *--p = '.';
        }
    }
    // Most numbers fit 32 bits, whose divisions are the cheaper ones.
    p = n <= UINT32_MAX ? digitsBefore(p, static_cast<uint32_t>(n)) : digitsBefore(p, n);
    if (value < 0 && whole != 0) *--p = '-';
    return p;
}

}  // namespace

std::string fixedText(double value, int decimals) {
    char buf[kFixedRoom];
    char* const end = buf + sizeof buf;
    const char* start = fixedBefore(end, value, decimals);
    return start ? std::string(start, static_cast<size_t>(end - start)) : std::string();
}

namespace {

// formatNumber written so that it ends at end (with kFixedRoom bytes before it), zero-filled
// when zeros is set; its first character, or nullptr when the width is beyond that room.
[[gnu::always_inline]] inline char* formattedBefore(char* end, double value, int width, int decimals, bool zeros) {
    if (width < 1) width = 10;
    if (decimals > 0 && decimals > width - 2) decimals = std::max(width - 2, 0);
    const auto w = static_cast<size_t>(width);
    if (w > kFixedRoom) return nullptr;
    char* const first = end - w;
    const char pad = zeros ? '0' : ' ';
    if (w <= kShortWidth) std::memset(end - kShortWidth, pad, kShortWidth);
    char* const start = fixedBefore(end, value, decimals);
    if (!start || start < first) {
        std::memset(first, '*', w);
    } else {
        if (w > kShortWidth) std::memset(first, pad, static_cast<size_t>(start - first));
        if (zeros && *start == '-' && start > first) {  // the sign goes first
            *start = '0';
            *first = '-';
        }
    }
    return first;
}

}  // namespace

std::span<char> formatNumberAt(NumberBuffer& buf, double value, int width, int decimals, bool zeros) {
    char* const end = buf.data() + buf.size();
    char* const first = formattedBefore(end, value, width, decimals, zeros);
    return first ? std::span<char>(first, end) : std::span<char>();
}

std::string formatNumber(double value, int width, int decimals) {
    NumberBuffer buf;
    if (const std::span<char> t = formatNumberAt(buf, value, width, decimals); !t.empty())
        return std::string(t.data(), t.size());
    // Wider than any fixed text: blanks in front of it.
    const std::string digits = fixedText(value, decimals);
    if (digits.empty()) return std::string(static_cast<size_t>(width), '*');
    return std::string(static_cast<size_t>(width) - digits.size(), ' ') + digits;
}

namespace {

// The eight decimal digits of n (below 10^8) as values 0-9 in the bytes of one word, the
// first digit in the lowest byte: every step splits all the digit groups at once (four and
// four, then twos, then ones; the multiplications divide by 100 and 10 exactly below 10^4
// and 100).
uint64_t eightDigits(uint32_t n) {
    const uint64_t fours = n / 10000 | static_cast<uint64_t>(n % 10000) << 32;
    const uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007FULL;
    const uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
    const uint64_t tens = (twos * 103 >> 10) & 0x000F000F000F000FULL;
    return tens | (twos - tens * 10) << 8;
}

// A whole number of at most width (<= 8) places written with a few stores as wide as the
// text: whoever copies the key part next reads it back at once, and a read spanning several
// narrower stores has to wait for them.
void shortWholeAt(char* to, size_t width, uint32_t n, bool minus, bool zeros) {
    static_assert(std::endian::native == std::endian::little);
    const uint64_t digits = eightDigits(n);
    const int lead = n ? std::countr_zero(digits) / 8 : 7;  // leading zeros of the eight places
    const uint64_t padMask = lead ? ~0ULL >> (64 - 8 * lead) : 0;
    const uint64_t pad = zeros ? 0x3030303030303030ULL : 0x2020202020202020ULL;
    uint64_t text = ((digits | 0x3030303030303030ULL) & ~padMask) | (pad & padMask);
    if (minus) {  // before the first digit, or first of all before zeros
        const unsigned at = 8 * (zeros ? 8 - static_cast<unsigned>(width) : static_cast<unsigned>(lead) - 1);
        text = (text & ~(0xFFULL << at)) | static_cast<uint64_t>('-') << at;
    }
    text >>= 8 * (8 - width);
    if (width == 8) {
        std::memcpy(to, &text, 8);
    } else if (width >= 4) {
        const auto head = static_cast<uint32_t>(text), tail = static_cast<uint32_t>(text >> (8 * (width - 4)));
        std::memcpy(to, &head, 4);
        std::memcpy(to + width - 4, &tail, 4);
    } else {
        for (size_t i = 0; i < width; ++i) to[i] = static_cast<char>(text >> (8 * i));
    }
}

// The usual key part, a whole number of 32 bits shown without decimals: its magnitude and
// sign when it fits the width, so that it is written straight where it belongs (digits read
// back from a scratch buffer right after being written stall the copy). False for any
// other number, which takes writeInBuffer.
[[gnu::always_inline]] inline bool wholeFits(double value, int width, int decimals, uint32_t& n, bool& minus) {
    // The first number that no longer fits in so many places (every 32-bit one fits in 10).
    static constexpr uint32_t kLimits[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    const double magnitude = std::fabs(value);
    if (decimals > 0 || !(magnitude < 4294967296.0)) return false;
    n = static_cast<uint32_t>(magnitude);
    if (n != magnitude) return false;
    minus = value < 0 && n != 0;
    const int places = width - static_cast<int>(minus);  // room for the digits
    return places >= 1 && (places >= 10 || n < kLimits[places]);  // else asterisks: the long way
}

// The whole number n (that fits) in exactly w places from first.
[[gnu::always_inline]] inline void wholeAt(char* first, size_t w, uint32_t n, bool minus, bool zeros) {
    if (w <= 8) {
        shortWholeAt(first, w, n, minus, zeros);
        return;
    }
    char* p = digitsBefore(first + w, n);
    if (minus) *--p = '-';
    if (p > first) {
        std::memset(first, zeros ? '0' : ' ', static_cast<size_t>(p - first));
        if (minus && zeros) {
            *p = '0';
            *first = '-';
        }
    }
}

// s written into text from at, text grown when too short.
void placeAt(std::string& text, size_t at, std::string_view s) {
    if (text.size() < at + s.size()) text.resize(at + s.size());
    std::memcpy(text.data() + at, s.data(), s.size());
}

// writeFormattedNumber for every other number, through the scratch buffer.
[[gnu::noinline]] size_t writeInBuffer(std::string& text, size_t at, double value, int width, int decimals,
                                       bool zeros) {
    NumberBuffer buf;
    if (const std::span<char> t = formatNumberAt(buf, value, width, decimals, zeros); !t.empty()) {
        placeAt(text, at, std::string_view(t.data(), t.size()));
        return at + t.size();
    }
    std::string wide = formatNumber(value, width, decimals);
    if (zeros) zeroFill(wide);
    placeAt(text, at, wide);
    return at + wide.size();
}

}  // namespace

size_t writeFormattedNumber(std::string& text, size_t at, double value, int width, int decimals, bool zeros) {
    // STR's rules for a width below 1 and for decimals that leave no room.
    if (width < 1) width = 10;
    if (decimals > 0 && decimals > width - 2) decimals = std::max(width - 2, 0);
    uint32_t n;
    bool minus;
    if (!wholeFits(value, width, decimals, n, minus)) return writeInBuffer(text, at, value, width, decimals, zeros);
    const size_t end = at + static_cast<size_t>(width);
    if (text.size() < end) text.resize(end);
    wholeAt(text.data() + at, static_cast<size_t>(width), n, minus, zeros);
    return end;
}

bool writeStoredNumber(std::string& text, size_t& at, std::string_view stored, int width, int decimals, bool zeros) {
    if (width < 1) width = 10;
    if (decimals > 0 && decimals > width - 2) decimals = std::max(width - 2, 0);
    const char* p = stored.data();
    const char* const end = p + stored.size();
    while (p != end && *p == ' ') ++p;
    const char* const start = p;
    const bool minus = p != end && *p == '-';
    p += minus;
    const char* const digits = p;
    while (p != end && static_cast<unsigned char>(*p - '0') <= 9) ++p;
    const auto places = static_cast<size_t>(p - digits);
    if (places == 0 || (places > 1 && *digits == '0')) return false;
    if (decimals > 0) {
        if (end - p != decimals + 1 || *p != '.') return false;
        for (const char* q = p + 1; q != end; ++q)
            if (static_cast<unsigned char>(*q - '0') > 9) return false;
    } else if (p != end) {
        return false;
    }
    if (places + static_cast<size_t>(std::max(decimals, 0)) > 15) return false;
    // A minus before nothing but zeros: STR writes no sign for a zero.
    if (minus && std::all_of(digits, end, [](char c) { return c == '0' || c == '.'; })) return false;
    const auto n = static_cast<size_t>(end - start), w = static_cast<size_t>(width);
    if (text.size() < at + w) text.resize(at + w);
    char* const to = text.data() + at;
    at += w;
    if (n > w) {
        std::memset(to, '*', w);
        return true;
    }
    // Blanks stand before the number: the stored text's last w bytes are the number
    // right-aligned in w places, as a field is mostly as wide as its key part.
    if (stored.size() >= w) {
        copyShort(to, end - w, w);
    } else {
        std::memset(to, ' ', w - stored.size());
        copyShort(to + w - stored.size(), stored.data(), stored.size());
    }
    if (zeros) {
        const size_t pad = w - n;
        for (size_t i = 0; i < pad; ++i) to[i] = '0';
        if (minus && pad > 0) {  // the sign goes first
            to[0] = '-';
            to[pad] = '0';
        }
    }
    return true;
}

void formatNumberInto(Value& out, double value, int width, int decimals, bool zeros) {
    if (!out.isText()) out = Value(std::string());
    std::string& t = out.text();
    t.resize(writeFormattedNumber(t, 0, value, width, decimals, zeros));
}

std::string str(const Number& n) {
    const int d = decimalsOf(n);
    return formatNumber(n.value, integerWidthOf(n) + (d > 0 ? d + 1 : 0), d);
}

void zeroFill(std::span<char> t) {
    // The minus, when there is one, stands right before the first digit.
    size_t lead = 0;
    while (lead < t.size() && t[lead] == ' ') ++lead;
    const bool minus = lead < t.size() && t[lead] == '-';
    std::memset(t.data(), '0', minus ? lead + 1 : lead);
    if (minus) t[0] = '-';
}

std::string strZero(std::string strText) {
    zeroFill(std::span<char>(strText));
    return strText;
}

Number val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t start = i;
    size_t point = std::string_view::npos;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && point == std::string_view::npos)
            point = i;
        else if (text[i] < '0' || text[i] > '9')
            break;
    }
    double value = 0;
    if (i > start && !(i == start + 1 && point == start))
        std::from_chars(text.data() + start, text.data() + i, value);
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(i - point - 1);
    return Number{negative ? -value : value, 0, clampDecimals(decimals)};
}

}  // namespace vemo
