// GSUB and HB_REGEXCOMP over the Regex class.
#include "foundation/gsub.h"

#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/values/regex.h"

namespace vemo {
namespace {

const Regex* compiledOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return dynamic_cast<const Regex*>(&v.object());
}

}  // namespace

Value HB_REGEXCOMP(const Value& pattern, const Value& caseSensitive, const Value& multiline) {
    if (!pattern.isText()) return raise(Error::argument("HB_REGEXCOMP", {pattern}, 3012)).value;
    std::string error;
    auto re = Regex::compile(pattern.text(), caseSensitive.asLogical(true), multiline.asLogical(false), &error);
    if (!re) return raise(Error::argument("HB_REGEXCOMP", {pattern}, 3015, "Invalid regular expression: " + error)).value;
    return Value(ObjectRef(re));
}

Value GSUB(const Value& text, const Value& pattern, const Value& replacement, const Value& caseSensitive,
           const Value& multiline, const Value& maxMatches) {
    if (!text.isText()) return text;
    Value compiled = compiledOf(pattern) ? pattern : HB_REGEXCOMP(pattern, caseSensitive, multiline);
    const Regex* re = compiledOf(compiled);
    if (!re) return text;
    const std::string& s = text.text();
    const size_t limit = maxMatches.asNumber() >= 1 ? static_cast<size_t>(maxMatches.asInt()) : 0;
    const auto matches = re->matchAll(s, limit);
    std::string out = s;
    for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
        const Regex::Span& arg = re->groupCount() > 0 ? m->groups[0] : m->whole;
        std::string_view with;
        Value computed;
        if (replacement.isBlock()) {
            const Value argText = arg.matched() ? Value(s.substr(arg.start, arg.end - arg.start)) : Value("");
            computed = evalBlock(replacement, {argText});
            if (!computed.isText()) continue;  // NIL (or a non-text) keeps the match
            with = computed.text();
        } else {
            with = replacement.asText();
        }
        out.replace(m->whole.start, m->whole.end - m->whole.start, with);
    }
    return Value(std::move(out));
}

namespace {

Value fnGsub(Args& a) { return GSUB(a[0], a[1], a[2], a[3], a[4], a[5]); }
Value fnRegexcomp(Args& a) { return HB_REGEXCOMP(a[0], a[1], a[2]); }

VEMO_FUNCTIONS({
    {"GSUB", fnGsub, 3, 6, "text, pattern, replacement, case sensitive, multiline, maximum"},
    {"HB_REGEXCOMP", fnRegexcomp, 1, 3, "pattern, case sensitive, multiline"},
});

}  // namespace
}  // namespace vemo
