// The standard text functions (UPPER ... STRTRAN, TRANSFORM), registered by name. Positions are 1-based
// as stored expressions write them; case mapping goes through the CP852 character table.
// Wrong argument types raise the argument error with the runtime's classic subcode.
#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/key_parts.h"
#include "platform/values/codepage.h"
#include "platform/values/datefmt.h"
#include "platform/values/number.h"
#include "platform/values/transform.h"
#include "platform/values/trim.h"

namespace vemo {

namespace keyparts {

Value upper(Args& a) { return a[0].isText() ? Value(cp::upper(a[0].text())) : argumentError(a, 1102); }

Value left(Args& a) {
    if (!a[0].isText() || !a[1].isNumber()) return argumentError(a, 1124);
    return Value(a[0].text().substr(0, countArg(a[1])));
}

}  // namespace keyparts

namespace {

using keyparts::countArg;

Value fnLower(Args& a) { return a[0].isText() ? Value(cp::lower(a[0].text())) : argumentError(a, 1103); }

Value fnSubstr(Args& a) {
    if (!a[0].isText() || !a[1].isNumber()) return argumentError(a, 1110);
    const std::string& s = a[0].text();
    const double n = a[1].num();
    const double len = static_cast<double>(s.size());
    const double start = n < 0 ? std::max(len + n, 0.0) : n > 0 ? n - 1 : 0;
    if (start >= len) return Value("");
    if (a.has(2) && !a[2].isNumber()) return argumentError(a, 1110);
    const size_t from = static_cast<size_t>(start);
    const size_t count = a.has(2) ? countArg(a[2]) : s.size() - from;
    return Value(s.substr(from, count));
}

Value fnRight(Args& a) {
    if (!a[0].isText() || !a[1].isNumber()) return Value("");
    const std::string& s = a[0].text();
    const size_t n = std::min(countArg(a[1]), s.size());
    return Value(s.substr(s.size() - n));
}

// AT(needle, haystack [, start [, end]])
Value fnAt(Args& a) {
    if (!a[0].isText() || !a[1].isText()) return argumentError(a, 1108);
    const std::string& needle = a[0].text();
    std::string_view hay = a[1].text();
    if (a.has(3)) hay = hay.substr(0, countArg(a[3]));
    const size_t from = a[2].asNumber() > 1 ? static_cast<size_t>(a[2].asInt()) - 1 : 0;
    if (needle.empty() || from >= hay.size()) return Value(0);
    const size_t p = hay.find(needle, from);
    return Value(p == std::string_view::npos ? 0 : static_cast<int64_t>(p + 1));
}

Value fnRat(Args& a) {
    if (!a[0].isText() || !a[1].isText() || a[0].text().empty()) return Value(0);
    const size_t p = a[1].text().rfind(a[0].text());
    return Value(p == std::string::npos ? 0 : static_cast<int64_t>(p + 1));
}

// Trailing trim removes blanks only; leading trim any white space, as the runtime did.
// The text a PAD function pads: numbers as trimmed STR(), dates by the date format.
std::string padSource(const Value& v) {
    if (v.isText()) return v.text();
    if (v.isNumber()) return std::string(trimLeftWhiteSpace(str(v.numberInfo())));
    if (v.isDate() || v.isTimestamp()) return dtoc(v.asDate());
    return {};
}

enum class Pad { Right, Left, Center };

Value pad(Args& a, Pad where) {
    if (!a[1].isNumber()) return Value("");
    if (a[1].num() > kMaxTextLength) return stringOverflow(a);
    std::string s = padSource(a[0]);
    const size_t len = countArg(a[1]);
    if (s.size() >= len) return Value(s.substr(0, len));
    const char fill = a[2].isText() && !a[2].text().empty() ? a[2].text()[0] : ' ';
    const size_t extra = len - s.size();
    const size_t before = where == Pad::Left ? extra : where == Pad::Center ? extra / 2 : 0;
    std::string out(before, fill);
    out += s;
    out.append(extra - before, fill);
    return Value(std::move(out));
}

Value fnPadr(Args& a) { return pad(a, Pad::Right); }
Value fnPadl(Args& a) { return pad(a, Pad::Left); }
Value fnPadc(Args& a) { return pad(a, Pad::Center); }

Value fnTrim(Args& a) { return a[0].isText() ? Value(trimRight(a[0].text())) : argumentError(a, 1100); }
Value fnLtrim(Args& a) { return a[0].isText() ? Value(trimLeftWhiteSpace(a[0].text())) : argumentError(a, 1101); }
Value fnAlltrim(Args& a) { return a[0].isText() ? Value(trimLeftWhiteSpace(trimRight(a[0].text()))) : argumentError(a, 2022); }

Value fnReplicate(Args& a) {
    if (!a[0].isText() || !a[1].isNumber()) return argumentError(a, 1106);
    const std::string& s = a[0].text();
    const size_t n = countArg(a[1]);
    if (static_cast<double>(s.size()) * static_cast<double>(n) > kMaxTextLength) return stringOverflow(a);
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return Value(std::move(out));
}

Value fnSpace(Args& a) {
    if (!a[0].isNumber()) return argumentError(a, 1105);
    if (a[0].num() > kMaxTextLength) return stringOverflow(a);
    return Value(std::string(countArg(a[0]), ' '));
}

// STUFF(text, start, delete, insert): a start before the text inserts at its head, one past
// its end appends.
Value fnStuff(Args& a) {
    if (!a[0].isText()) return Value("");
    const std::string& s = a[0].text();
    const int n = a[1].asInt();
    const size_t pos = n < 1 ? 0 : std::min(static_cast<size_t>(n) - 1, s.size());
    const size_t del = std::min(countArg(a[2]), s.size() - pos);
    std::string out = s.substr(0, pos);
    out += a[3].asText();
    out.append(s, pos + del);
    return Value(std::move(out));
}

// STRTRAN(text, search, replace, first occurrence to replace, how many)
Value fnStrtran(Args& a) {
    if (!a[0].isText() || !a[1].isText()) return argumentError(a, 1126);
    const std::string& s = a[0].text();
    const std::string& search = a[1].text();
    if (search.empty()) return a[0];
    const std::string_view repl = a[2].asText();
    const size_t first = a[3].asNumber() > 1 ? static_cast<size_t>(a[3].asInt()) : 1;
    size_t left = a.has(4) ? countArg(a[4]) : s.size() + 1;
    std::string out;
    size_t pos = 0, seen = 0;
    while (left > 0) {
        const size_t hit = s.find(search, pos);
        if (hit == std::string::npos) break;
        out.append(s, pos, hit - pos);
        if (++seen >= first) {
            out += repl;
            --left;
        } else {
            out += search;
        }
        pos = hit + search.size();
    }
    out.append(s, pos);
    return Value(std::move(out));
}

Value fnChr(Args& a) {
    if (!a[0].isNumber()) return argumentError(a, 1104);
    return Value(std::string(1, static_cast<char>(static_cast<uint8_t>(a[0].asInt()))));
}

Value fnAsc(Args& a) {
    if (!a[0].isText()) return argumentError(a, 1107);
    return Value(a[0].text().empty() ? 0 : static_cast<int>(static_cast<uint8_t>(a[0].text()[0])));
}

// TRANSFORM(value, picture): texts, numbers, dates, timestamps and logicals; NIL gives "".
Value fnTransform(Args& a) {
    if (a[0].isNil()) return Value("");
    if (a[0].isArray() || a[0].isHash() || a[0].isBlock() || a[0].isObject()) return argumentError(a, 1122);
    return Value(transform(a[0], a[1].asText()));
}

VEMO_FUNCTIONS({
    {"UPPER", keyparts::upper, 1, 1, "text"},
    {"LOWER", fnLower, 1, 1, "text"},
    {"SUBSTR", fnSubstr, 2, 3, "text, start, count"},
    {"LEFT", keyparts::left, 2, 2, "text, count"},
    {"RIGHT", fnRight, 2, 2, "text, count"},
    {"AT", fnAt, 2, 4, "search, text, start, end"},
    {"RAT", fnRat, 2, 2, "search, text"},
    {"PADR", fnPadr, 2, 3, "value, length, fill"},
    {"PAD", fnPadr, 2, 3, "value, length, fill"},
    {"PADL", fnPadl, 2, 3, "value, length, fill"},
    {"PADC", fnPadc, 2, 3, "value, length, fill"},
    {"TRIM", fnTrim, 1, 1, "text"},
    {"RTRIM", fnTrim, 1, 1, "text"},
    {"LTRIM", fnLtrim, 1, 1, "text"},
    {"ALLTRIM", fnAlltrim, 1, 1, "text"},
    {"REPLICATE", fnReplicate, 2, 2, "text, count"},
    {"SPACE", fnSpace, 1, 1, "count"},
    {"STUFF", fnStuff, 4, 4, "text, start, delete, insert"},
    {"STRTRAN", fnStrtran, 2, 5, "text, search, replace, start, count"},
    {"CHR", fnChr, 1, 1, "code"},
    {"ASC", fnAsc, 1, 1, "text"},
    {"TRANSFORM", fnTransform, 2, 2, "value, picture"},
});

}  // namespace
}  // namespace vemo
