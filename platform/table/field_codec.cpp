// Field encodings of the DBF record.
#include "platform/table/field_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/table/bytes.h"
#include "platform/values/number.h"

namespace vemo::table {
namespace {

double parseNumber(const char* p, size_t n) {
    char buf[64];
    size_t len = 0;
    // Most numeric fields hold a plain integer: a sign at most, then up to 15 digits, which a
    // double holds exactly; those are summed here, the rest go through strtod.
    uint64_t whole = 0;
    size_t digits = 0;
    bool plain = true, negative = false;
    for (size_t i = 0; i < n && len + 1 < sizeof buf; ++i) {
        const char c = p[i];
        if (c == ' ' || c == '\0') continue;
        if (c == '*') return 0;  // overflow mark
        if (c >= '0' && c <= '9') whole = whole * 10 + static_cast<uint64_t>(c - '0'), ++digits;
        else if (len == 0 && (c == '-' || c == '+')) negative = c == '-';
        else plain = false;
        buf[len++] = c == ',' ? '.' : c;
    }
    if (plain && digits > 0 && digits <= 15) return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    buf[len] = '\0';
    return len ? std::strtod(buf, nullptr) : 0;
}

// Up to nine digits from q to the end (none: 0); false for anything else.
bool digitsToEnd(const char* q, const char* end, unsigned* out) {
    if (end - q > 9) return false;
    unsigned whole = 0;
    for (; q != end; ++q) {
        const unsigned d = static_cast<unsigned char>(*q) - unsigned{'0'};
        if (d > 9) return false;
        whole = whole * 10 + d;
    }
    *out = whole;
    return true;
}

const char* skipBlanks(const char* q, const char* end) {
    while (q != end && *q == ' ') ++q;
    return q;
}

// The bytes numeric fields are written with: blanks, a sign at most, then up to nine digits
// to the end of the field.
bool rightAlignedInt(const char* p, size_t n, int* out) {
    const char* const end = p + n;
    const char* q = skipBlanks(p, end);
    bool negative = false;
    if (q != end && (*q == '-' || *q == '+')) negative = *q++ == '-';
    unsigned whole;
    if (!digitsToEnd(q, end, &whole)) return false;
    *out = negative ? -static_cast<int>(whole) : static_cast<int>(whole);
    return true;
}

// Blanks anywhere, a sign before the digits, at most nine digits: what parseNumber sums
// exactly.
bool plainInt(const char* p, size_t n, int* out) {
    int whole = 0, digits = 0;
    bool negative = false, begun = false;
    for (size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == ' ' || c == '\0') continue;
        if (c >= '0' && c <= '9' && digits < 9) whole = whole * 10 + (c - '0'), ++digits;
        else if (!begun && (c == '-' || c == '+')) negative = c == '-';
        else return false;
        begun = true;
    }
    *out = negative ? -whole : whole;
    return true;
}

int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

Date parseDate(const char* p) {
    int v[8];
    for (int i = 0; i < 8; ++i)
        if ((v[i] = digit(p[i])) < 0) return {};
    return fromYmd(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
}

}  // namespace

double decodeNumber(const FieldDesc& f, const char* p) {
    switch (f.type) {
        case 'N':
        case 'F': return parseNumber(p, f.length);
        case 'I': return static_cast<int32_t>(getLe32(p));
        case 'B': {
            double d;
            const uint64_t bits = getLe64(p);
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case 'Y': return static_cast<double>(static_cast<int64_t>(getLe64(p))) / 10000.0;
        default: return 0;
    }
}

int decodeIntOther(const FieldDesc& f, const char* p) {
    int v;
    if ((f.type == 'N' || f.type == 'F') && (rightAlignedInt(p, f.length, &v) || plainInt(p, f.length, &v))) return v;
    return Value(decodeNumber(f, p)).asInt();
}

bool decodeLogical(const FieldDesc& f, const char* p) {
    return f.type == 'L' && (p[0] == 'T' || p[0] == 't' || p[0] == 'Y' || p[0] == 'y');
}

Value decodeField(const FieldDesc& f, const char* p) {
    switch (f.type) {
        case 'C': return Value(std::string(p, f.length));
        case 'N':
        case 'F': return Value(fieldNumber(decodeNumber(f, p), f.length, f.decimals));
        case 'L': return Value(decodeLogical(f, p));
        case 'D': return Value(parseDate(p));
        case 'I': return Value::number(decodeNumber(f, p), 10, 0);
        case 'B': return Value::number(decodeNumber(f, p), 20, f.decimals);
        case 'Y': return Value::number(decodeNumber(f, p), 20, 4);
        case 'T': {
            const auto day = static_cast<int32_t>(getLe32(p));
            const auto ms = static_cast<int32_t>(getLe32(p + 4));
            return Value(Timestamp{Date{day}, day ? ms : 0});
        }
        default: return {};
    }
}

EncodeResult encodeField(const FieldDesc& f, const Value& v, char* p) {
    switch (f.type) {
        case 'C': {
            if (!v.isText()) return EncodeResult::WrongType;
            const std::string& s = v.text();
            const size_t n = std::min<size_t>(s.size(), f.length);
            std::memcpy(p, s.data(), n);
            std::memset(p + n, ' ', f.length - n);
            return EncodeResult::Ok;
        }
        case 'N':
        case 'F': {
            if (!v.isNumber()) return EncodeResult::WrongType;
            const std::string s = formatNumber(v.num(), f.length, f.decimals);
            std::memcpy(p, s.data(), f.length);
            return EncodeResult::Ok;
        }
        case 'L':
            if (!v.isLogical()) return EncodeResult::WrongType;
            p[0] = v.logical() ? 'T' : 'F';
            return EncodeResult::Ok;
        case 'D': {
            if (!v.isDate() && !v.isTimestamp()) return EncodeResult::WrongType;
            const Date d = v.asDate();
            if (d.isEmpty()) {
                std::memset(p, ' ', 8);
            } else {
                const Ymd ymd = toYmd(d);
                char buf[16];
                std::snprintf(buf, sizeof buf, "%04d%02d%02d", ymd.year % 10000, ymd.month, ymd.day);
                std::memcpy(p, buf, 8);
            }
            return EncodeResult::Ok;
        }
        case 'I': {
            if (!v.isNumber()) return EncodeResult::WrongType;
            const double d = roundHalfAway(v.num(), 0);
            if (!(d >= -2147483648.0 && d <= 2147483647.0)) return EncodeResult::TooWide;
            putLe32(p, static_cast<uint32_t>(static_cast<int32_t>(d)));
            return EncodeResult::Ok;
        }
        case 'B': {
            if (!v.isNumber()) return EncodeResult::WrongType;
            const double d = v.num();
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            putLe64(p, bits);
            return EncodeResult::Ok;
        }
        case 'Y': {
            if (!v.isNumber()) return EncodeResult::WrongType;
            const double units = roundHalfAway(v.num() * 10000.0, 0);
            if (!(units > -9.2e18 && units < 9.2e18)) return EncodeResult::TooWide;
            putLe64(p, static_cast<uint64_t>(static_cast<int64_t>(units)));
            return EncodeResult::Ok;
        }
        case 'T': {
            if (!v.isDate() && !v.isTimestamp()) return EncodeResult::WrongType;
            const Timestamp t = v.isDate() ? Timestamp{v.date(), 0} : v.timestamp();
            putLe32(p, static_cast<uint32_t>(t.date.jd));
            putLe32(p + 4, static_cast<uint32_t>(t.date.isEmpty() ? 0 : t.ms));
            return EncodeResult::Ok;
        }
        default: return EncodeResult::ReadOnly;
    }
}

void blankField(const FieldDesc& f, char* p) {
    const bool binary = f.type == 'I' || f.type == 'B' || f.type == 'Y' || f.type == 'T' || (f.type == 'M' && f.length == 4);
    std::memset(p, binary ? 0 : ' ', f.length);
}

Value blankValue(const FieldDesc& f) {
    switch (f.type) {
        case 'C': return Value(std::string(f.length, ' '));
        case 'M': return Value(std::string());
        case 'L': return Value(false);
        case 'D': return Value(Date{});
        case 'T': return Value(Timestamp{});
        default: {
            std::string bytes(f.length, '\0');
            blankField(f, bytes.data());
            return decodeField(f, bytes.data());
        }
    }
}

bool memoBlock(const FieldDesc& f, const char* p, uint32_t* block) {
    if (f.length == 4) {
        *block = getLe32(p);
        return true;
    }
    unsigned right;
    if (digitsToEnd(skipBlanks(p, p + f.length), p + f.length, &right)) {  // as the block numbers are written
        *block = right;
        return true;
    }
    uint64_t n = 0;
    for (size_t i = 0; i < f.length; ++i) {
        const int d = digit(p[i]);
        if (d >= 0) n = n * 10 + static_cast<uint64_t>(d);
        else if (p[i] != ' ' && p[i] != '\0') return false;
        if (n > 0xFFFFFFFFu) return false;
    }
    *block = static_cast<uint32_t>(n);
    return true;
}

void putMemoBlock(const FieldDesc& f, char* p, uint32_t block) {
    if (f.length == 4) {
        putLe32(p, block);
        return;
    }
    if (block == 0) {
        std::memset(p, ' ', f.length);
        return;
    }
    const std::string digits = std::to_string(block);
    std::memset(p, ' ', f.length);
    std::memcpy(p + f.length - std::min<size_t>(digits.size(), f.length), digits.data(), std::min<size_t>(digits.size(), f.length));
}

}  // namespace vemo::table
