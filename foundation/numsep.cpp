// SETNUMSEP, XTRANSFORM and STRCHGSEP.
#include "foundation/numsep.h"

#include <algorithm>

#include "platform/runtime/functions.h"
#include "platform/values/regex.h"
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

// Rewrites "," as grouping and "." as decimal in one pass.
std::string swapSeparators(std::string_view s, char groupingIn, char decimalIn, std::string_view grouping,
                           std::string_view decimal) {
    std::string out;
    out.reserve(s.size() + 4);
    for (const char c : s) {
        if (c == groupingIn)
            out += grouping;
        else if (c == decimalIn)
            out += decimal;
        else
            out += c;
    }
    return out;
}

const Regex& numberRun() {
    static const auto re = Regex::compile("\\b([0-9.,-/]+)", false, true);
    return *re;
}

const Regex& groupedNumber() {
    static const auto re = Regex::compile("^(\\d{1,3}(,\\d{3})*(\\.\\d+)?)$", true, false);
    return *re;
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
    const Picture p = parsePicture(picture);
    std::string s = transform(value, p);
    if (!value.isNumber()) return s;
    const Separators& m = moduleSeparators();
    return swapSeparators(s, p.european ? '.' : ',', p.european ? ',' : '.', orModule(grouping, m.grouping),
                          orModule(decimal, m.decimal));
}

std::string STRCHGSEP(std::string_view text, const Value& decimal, const Value& grouping) {
    const Separators& m = moduleSeparators();
    const std::string_view dec = orModule(decimal, m.decimal), group = orModule(grouping, m.grouping);
    std::string out;
    size_t done = 0;
    for (const Regex::Match& match : numberRun().matchAll(text)) {
        const Regex::Span run = match.groups[0];
        const std::string_view r = text.substr(run.start, run.end - run.start);
        const bool qualifies = r.size() >= 3 && std::count(r.begin(), r.end(), '.') <= 1 &&
                               !groupedNumber().matchAll(r, 1).empty();
        if (!qualifies) continue;
        out.append(text.substr(done, run.start - done));
        out += swapSeparators(r, ',', '.', group, dec);
        done = run.end;
    }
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
