// Display attributes of numbers, rounding and the STR / STRZERO / VAL conversions.
#include "platform/values/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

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

// |value| scaled by 10^decimals and rounded half away from zero, as a whole double.
double scaledMagnitude(double value, int decimals) {
    const double x = decimals >= 0 ? std::fabs(value) * pow10(decimals) : std::fabs(value) / pow10(-decimals);
    if (x >= 4503599627370496.0) return std::round(x);  // 2^52: no fraction left to decide on
    double whole = std::floor(x);
    // The double is the nearest binary value to a decimal one, and scaling adds one more
    // rounding: a fraction within a few units in the last place of .5 is taken as .5.
    if (x - whole >= 0.5 - x * 8.9e-16) whole += 1;
    return whole;
}

}  // namespace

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

std::string fixedText(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const double whole = scaledMagnitude(value, decimals);
    char buf[400];
    char* end = buf + sizeof buf;
    char* p = end;
    if (whole < 9e18) {
        // Exact integer digits, the decimal point inserted by count.
        uint64_t n = static_cast<uint64_t>(whole);
        int written = 0;
        do {
            if (written == decimals && decimals > 0) *--p = '.';
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
            ++written;
        } while (n != 0 || written <= decimals);
        if (value < 0 && whole != 0) *--p = '-';
        return std::string(p, end);
    }
    const int len = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return std::string(buf, static_cast<size_t>(std::clamp(len, 0, static_cast<int>(sizeof buf) - 1)));
}

std::string formatNumber(double value, int width, int decimals) {
    if (width < 1) width = 10;
    if (decimals > 0 && decimals > width - 2) decimals = std::max(width - 2, 0);
    std::string t = fixedText(value, decimals);
    if (t.empty() || static_cast<int>(t.size()) > width) return std::string(static_cast<size_t>(width), '*');
    t.insert(0, static_cast<size_t>(width) - t.size(), ' ');
    return t;
}

std::string str(const Number& n) {
    const int d = decimalsOf(n);
    return formatNumber(n.value, integerWidthOf(n) + (d > 0 ? d + 1 : 0), d);
}

std::string strZero(const std::string& strText) {
    std::string t = strText;
    const size_t minus = t.find('-');
    if (minus != std::string::npos) t[minus] = ' ';
    for (char& c : t) {
        if (c != ' ') break;
        c = '0';
    }
    if (minus != std::string::npos) t[0] = '-';
    return t;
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
