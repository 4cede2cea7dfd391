// Regular expressions over the program's single-byte texts (PCRE2, byte mode: a CP852 byte
// is one character; letters without regard to case are the ASCII ones). A compiled
// expression is an object value, so stored expressions can keep one and pass it on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

class Regex final : public Object {
public:
    struct Span {
        size_t start = 0, end = 0;  // byte offsets; start == npos for a group that did not take part
        bool matched() const { return start != std::string_view::npos; }
    };
    struct Match {
        Span whole;
        std::vector<Span> groups;  // capture groups 1..n
    };

    // The compiled expression, or nullptr with the compiler's message in *error.
    static std::shared_ptr<Regex> compile(std::string_view pattern, bool caseSensitive, bool multiline,
                                          std::string* error = nullptr);
    ~Regex() override;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // Every non-overlapping match from the start, at most `limit` of them (0: all). An empty
    // match moves the search on by one byte.
    std::vector<Match> matchAll(std::string_view subject, size_t limit = 0) const;
    size_t groupCount() const { return groups_; }
    const std::string& pattern() const { return pattern_; }

    std::string_view className() const override { return "REGEX"; }
    bool getMember(std::string_view, Value&) const override { return false; }
    bool setMember(std::string_view, const Value&) override { return false; }
    std::vector<std::string> memberNames() const override { return {}; }

private:
    Regex() = default;
    void* code_ = nullptr;   // pcre2_code_8
    void* data_ = nullptr;   // pcre2_match_data_8, reused by every search
    size_t groups_ = 0;
    std::string pattern_;
};

}  // namespace vemo
