// DTOC / CTOD / DTOS / STOD and the month and weekday names.
#include "platform/values/datefmt.h"

#include <cctype>

#include "platform/values/codepage.h"
#include "platform/values/settings.h"

namespace vemo {
namespace {

char letterOf(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool isDateLetter(char c) { return letterOf(c) == 'Y' || letterOf(c) == 'M' || letterOf(c) == 'D'; }

size_t runLength(std::string_view s, size_t i) {
    size_t j = i;
    while (j < s.size() && letterOf(s[j]) == letterOf(s[i])) ++j;
    return j - i;
}

// The last `width` digits of n, zero-padded.
void appendDigits(std::string& out, int n, size_t width) {
    std::string digits = std::to_string(n);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    out.append(digits, digits.size() - width, width);
}

// Hungarian names in CP852 bytes.
constexpr const char* kMonthsHu[] = {"janu\xA0r",    "febru\xA0r",   "m\xA0rcius",   "\xA0prilis",
                                     "m\xA0jus",     "j\xA3nius",    "j\xA3lius",    "augusztus",
                                     "szeptember",   ("okt\xA2" "ber"), "november",     "december"};
constexpr const char* kDaysHu[] = {"vas\xA0rnap", "h\x82tf\x8B", "kedd", "szerda", "cs\x81t\x94rt\x94k", "p\x82ntek",
                                   "szombat"};
constexpr const char* kMonthsEn[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDaysEn[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool hungarian() { return cp::upper(settings().language).starts_with("HU"); }

}  // namespace

std::string withCentury(std::string_view format, bool century) {
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const size_t n = runLength(format, i);
        if (letterOf(format[i]) == 'Y')
            out.append(century ? 4 : 2, format[i]);
        else
            out.append(format.substr(i, n));
        i += n;
    }
    return out;
}

std::string currentDateFormat() { return withCentury(settings().dateFormat, settings().century); }

std::string dtoc(Date d) { return dtoc(d, currentDateFormat()); }

std::string dtoc(Date d, std::string_view format) {
    std::string out;
    out.reserve(format.size());
    const Ymd ymd = toYmd(d);
    for (size_t i = 0; i < format.size();) {
        const size_t n = runLength(format, i);
        const char c = letterOf(format[i]);
        if (!isDateLetter(c))
            out.append(format.substr(i, n));
        else if (d.isEmpty())
            out.append(n, ' ');
        else
            appendDigits(out, c == 'Y' ? ymd.year : c == 'M' ? ymd.month : ymd.day, n);
        i += n;
    }
    return out;
}

Date ctod(std::string_view text) { return ctod(text, currentDateFormat()); }

Date ctod(std::string_view text, std::string_view format) {
    // The order and widths of the three parts in the format.
    char order[3] = {};
    size_t widths[3] = {};
    int parts = 0;
    for (size_t i = 0; i < format.size() && parts < 3;) {
        const size_t n = runLength(format, i);
        const char c = letterOf(format[i]);
        if (isDateLetter(c)) {
            order[parts] = c;
            widths[parts++] = c == 'Y' ? 4 : n;
        }
        i += n;
    }
    int value[3] = {};
    size_t digits[3] = {};
    size_t pos = 0;
    for (int p = 0; p < parts; ++p) {
        while (pos < text.size() && !std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
        while (pos < text.size() && digits[p] < widths[p] && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            value[p] = value[p] * 10 + (text[pos++] - '0');
            ++digits[p];
        }
    }
    int y = 0, m = 0, d = 0;
    size_t yearDigits = 0;
    for (int p = 0; p < parts; ++p) {
        if (order[p] == 'Y') {
            y = value[p];
            yearDigits = digits[p];
        } else if (order[p] == 'M') {
            m = value[p];
        } else {
            d = value[p];
        }
    }
    if (y == 0 && m == 0 && d == 0) return Date{};
    if (yearDigits <= 2) {
        const int epoch = settings().epoch;
        y += epoch / 100 * 100;
        if (y < epoch) y += 100;
    }
    return fromYmd(y, m, d);
}

std::string dtos(Date d) {
    if (d.isEmpty()) return std::string(8, ' ');
    const Ymd ymd = toYmd(d);
    std::string out;
    appendDigits(out, ymd.year, 4);
    appendDigits(out, ymd.month, 2);
    appendDigits(out, ymd.day, 2);
    return out;
}

Date fromDtos(std::string_view text) {
    if (text.size() < 8) return Date{};
    int n[3] = {};
    const size_t widths[3] = {4, 2, 2};
    size_t pos = 0;
    for (int p = 0; p < 3; ++p) {
        for (size_t k = 0; k < widths[p]; ++k, ++pos) {
            if (!std::isdigit(static_cast<unsigned char>(text[pos]))) return Date{};
            n[p] = n[p] * 10 + (text[pos] - '0');
        }
    }
    return fromYmd(n[0], n[1], n[2]);
}

std::string monthName(int month) {
    if (month < 1 || month > 12) return {};
    return hungarian() ? kMonthsHu[month - 1] : kMonthsEn[month - 1];
}

std::string dayName(int dow) {
    if (dow < 1 || dow > 7) return {};
    return hungarian() ? kDaysHu[dow - 1] : kDaysEn[dow - 1];
}

}  // namespace vemo
