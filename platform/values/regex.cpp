// Regex over PCRE2's 8-bit library: compile once, search many times with one match block.
#include "platform/values/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace vemo {
namespace {

pcre2_code* codeOf(void* p) { return static_cast<pcre2_code*>(p); }
pcre2_match_data* dataOf(void* p) { return static_cast<pcre2_match_data*>(p); }

}  // namespace

std::shared_ptr<Regex> Regex::compile(std::string_view pattern, bool caseSensitive, bool multiline, std::string* error) {
    uint32_t options = 0;
    if (!caseSensitive) options |= PCRE2_CASELESS;
    if (multiline) options |= PCRE2_MULTILINE;
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* re = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &code, &offset, nullptr);
    if (!re) {
        if (error) {
            PCRE2_UCHAR buf[256];
            pcre2_get_error_message(code, buf, sizeof buf);
            *error = reinterpret_cast<const char*>(buf) + std::string(" at offset ") + std::to_string(offset);
        }
        return nullptr;
    }
    std::shared_ptr<Regex> r(new Regex());
    r->code_ = re;
    r->data_ = pcre2_match_data_create_from_pattern(re, nullptr);
    uint32_t count = 0;
    pcre2_pattern_info(re, PCRE2_INFO_CAPTURECOUNT, &count);
    r->groups_ = count;
    r->pattern_ = std::string(pattern);
    return r;
}

Regex::~Regex() {
    pcre2_match_data_free(dataOf(data_));
    pcre2_code_free(codeOf(code_));
}

std::vector<Regex::Match> Regex::matchAll(std::string_view subject, size_t limit) const {
    std::vector<Match> out;
    const auto* s = reinterpret_cast<PCRE2_SPTR>(subject.data());
    size_t from = 0;
    while (from <= subject.size() && (limit == 0 || out.size() < limit)) {
        const int rc = pcre2_match(codeOf(code_), s, subject.size(), from, 0, dataOf(data_), nullptr);
        if (rc < 0) break;  // no match, or a resource limit: no further matches
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(dataOf(data_));
        Match m;
        m.whole = {ov[0], ov[1]};
        for (size_t g = 1; g <= groups_; ++g) {
            const bool set = g < static_cast<size_t>(rc) && ov[2 * g] != PCRE2_UNSET;
            m.groups.push_back(set ? Span{ov[2 * g], ov[2 * g + 1]} : Span{std::string_view::npos, std::string_view::npos});
        }
        from = m.whole.end > m.whole.start ? m.whole.end : m.whole.end + 1;
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace vemo
