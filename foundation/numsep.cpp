// SETNUMSEP, XTRANSFORM and STRCHGSEP.
#include "foundation/numsep.h"

#include <array>

#include "foundation/byte_scan.h"
#include "platform/runtime/functions.h"
#include "platform/values/transform.h"

namespace vemo {
namespace {

struct Separators {
    std::string decimal = ".";
    std::string grouping = ",";
};

Separators& moduleSeparators() {
    static Separators s;
    return s;
}

std::string_view orModule(const Value& v, const std::string& module) {
    return v.isText() ? std::string_view(v.text()) : std::string_view(module);
}

// Appends s with its grouping and decimal characters rewritten in one pass.
void appendSwapped(std::string& out, std::string_view s, char groupingIn, char decimalIn, std::string_view grouping,
                   std::string_view decimal) {
    for (const char c : s) {
        if (c == groupingIn)
            out += grouping;
        else if (c == decimalIn)
            out += decimal;
        else
            out += c;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The classes of a byte for STRCHGSEP: a word character as a regular expression's word
// boundary sees it in byte mode (ASCII letters, digits and "_"; CP852 letters above 127 are
// not), and a character of a number run (digits and ". , - /").
enum : unsigned char { kWord = 1, kRun = 2 };

constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> c{};
    for (int b = 0; b < 256; ++b) {
        const bool digit = b >= '0' && b <= '9';
        if (digit || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_') c[b] |= kWord;
        if (digit || b == '.' || b == ',' || b == '-' || b == '/') c[b] |= kRun;
    }
    return c;
}();

unsigned char classOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

// Whether a run reads as 1 to 3 digits, groups of "," and three digits, and an optional "."
// with at least one digit after it, and nothing else.
bool groupedNumber(std::string_view r) {
    size_t i = 0;
    while (i < r.size() && isDigit(r[i])) ++i;
    if (i == 0 || i > 3) return false;
    while (i < r.size() && r[i] == ',') {
        size_t digits = 0;
        for (++i; i < r.size() && isDigit(r[i]); ++i) ++digits;
        if (digits != 3) return false;
    }
    if (i == r.size()) return true;
    if (r[i] != '.' || i + 1 == r.size()) return false;
    for (++i; i < r.size(); ++i)
        if (!isDigit(r[i])) return false;
    return true;
}

}  // namespace

Value SETNUMSEP(const Value& decimal, const Value& grouping) {
    Separators& s = moduleSeparators();
    Value previous = Value::array({Value(s.decimal), Value(s.grouping)});
    if (decimal.isText()) s.decimal = decimal.text();
    if (grouping.isText()) s.grouping = grouping.text();
    return previous;
}

std::string XTRANSFORM(const Value& value, std::string_view picture, const Value& decimal, const Value& grouping) {
    return XTRANSFORM(value, parsePicture(picture), decimal, grouping);
}

std::string XTRANSFORM(const Value& value, const Picture& p, const Value& decimal, const Value& grouping) {
    std::string s = transform(value, p);
    if (!value.isNumber()) return s;
    const Separators& m = moduleSeparators();
    std::string out;
    out.reserve(s.size() + 4);
    appendSwapped(out, s, p.european ? '.' : ',', p.european ? ',' : '.', orModule(grouping, m.grouping),
                  orModule(decimal, m.decimal));
    return out;
}

std::string STRCHGSEP(std::string_view text, const Value& decimal, const Value& grouping) {
    const Separators& m = moduleSeparators();
    const std::string_view dec = orModule(decimal, m.decimal), group = orModule(grouping, m.grouping);
    std::string out;
    size_t done = 0;
    // A run starts at a run character that differs from the one before it in being a word
    // character; a run character that is no such start is passed by one. The scan jumps from
    // one run character to the next.
    const auto mayHoldRun = [](uint64_t w) { return bytescan::hasBetween(w, ',' - 1, '9' + 1); };
    const auto inRun = [](unsigned char b) { return (kClasses[b] & kRun) != 0; };
    for (size_t i = bytescan::findFirst(text, 0, mayHoldRun, inRun); i < text.size();
         i = bytescan::findFirst(text, i, mayHoldRun, inRun)) {
        if ((classOf(text[i]) & kWord) == (i > 0 ? classOf(text[i - 1]) & kWord : 0)) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && (classOf(text[end]) & kRun)) ++end;
        const std::string_view r = text.substr(i, end - i);
        if (r.size() >= 3 && groupedNumber(r)) {
            if (out.empty()) out.reserve(text.size() + 16);
            out.append(text.substr(done, i - done));
            appendSwapped(out, r, ',', '.', group, dec);
            done = end;
        }
        i = end;
    }
    if (done == 0) return std::string(text);
    out.append(text.substr(done));
    return out;
}

namespace {

Value fnSetnumsep(Args& a) { return SETNUMSEP(a[0], a[1]); }

Value fnXtransform(Args& a) {
    if (a[0].isArray() || a[0].isHash() || a[0].isBlock() || a[0].isObject()) return argumentError(a, 1122);
    return Value(XTRANSFORM(a[0], a[1].asText(), a[2], a[3]));
}

Value fnStrchgsep(Args& a) { return a[0].isText() ? Value(STRCHGSEP(a[0].text(), a[1], a[2])) : a[0]; }

VEMO_FUNCTIONS({
    {"SETNUMSEP", fnSetnumsep, 0, 2, "decimal, grouping"},
    {"XTRANSFORM", fnXtransform, 2, 4, "value, picture, decimal, grouping"},
    {"STRCHGSEP", fnStrchgsep, 1, 3, "text, decimal, grouping"},
});

}  // namespace
}  // namespace vemo
