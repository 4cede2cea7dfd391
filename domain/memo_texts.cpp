// Memo-text routines: one-line forms and field forms of long texts.
#include "domain/memo_texts.h"

#include <algorithm>
#include <vector>

namespace vemo {
namespace {

void trimRightOf(std::string& s, std::string_view chars) { s.erase(s.find_last_not_of(chars) + 1); }

std::vector<std::string> linesOf(std::string_view s) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        if (s[i] == '\n') lines.emplace_back();
        else lines.back() += s[i];
    }
    return lines;
}

}  // namespace

std::string withoutSoftBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t from = 0;  // the first byte not yet taken
    for (size_t at = s.find('\x8D'); at != std::string_view::npos; at = s.find('\x8D', at + 1)) {
        if (at + 1 >= s.size() || s[at + 1] != '\n') continue;
        out.append(s.substr(from, at - from));
        from = at + 2;
        ++at;
    }
    out.append(s.substr(from));
    return out;
}

std::string SZMEMO(const Value& memo, int width, bool pad) {
    std::string out;
    const std::vector<std::string> lines = linesOf(withoutSoftBreaks(memo.asText()));
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? " " : "") + lines[i];
    if (width > 0 && static_cast<int>(out.size()) > width) out.resize(width);
    trimRightOf(out, " ");
    if (width > 0 && pad) out.resize(width, ' ');
    return out;
}

std::string MAKROKIF(const Value& memo) {
    std::string out = SZMEMO(memo);
    std::erase(out, '\t');
    return out;
}

bool VAN_SZOVEG(const Value& memo) { return memo.asText().find_first_not_of(" \t\r\n\x8D") != std::string_view::npos; }

std::string RTF_XML(std::string_view text, std::string_view target) {
    std::string s = withoutSoftBreaks(text);
    trimRightOf(s, " \t\r\n");
    std::vector<std::string> lines = linesOf(s);
    size_t first = 0;
    while (first < lines.size() && lines[first].find_first_not_of(" \t\r") == std::string::npos) ++first;
    std::string out;
    for (size_t i = first; i < lines.size(); ++i) {
        std::string line = lines[i];
        trimRightOf(line, " \t\r");
        if (target == "xml") {
            if (line.starts_with('\x07')) {
                line.replace(0, std::min(line.find_first_not_of('\t', 1), line.size()), "*\t");
            } else if (line.starts_with("?\t")) {
                line.replace(0, 2, "*\t");
            }
        }
        if (i > first) out += '\r';
        out += line;
    }
    return out;
}

}  // namespace vemo
