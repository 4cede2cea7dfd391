// The checked form of rule texts and the calls in them.
#include "tools/rule_calls.h"

#include <algorithm>
#include <cctype>

#include "platform/term/utf8.h"
#include "platform/values/codepage.h"

namespace vemo::tools {
namespace {

// Searching again from the erase point removes the occurrences left to right without overlap:
// "ABS(ABS(" loses both.
void removeAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

bool nameCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as name characters, so an accented letter before a name keeps it
    // from matching.
    return std::isalnum(u) || c == '_' || u >= 0x80;
}

// Trims only blanks, then one enclosing pair of apostrophes: " 'A1' " gives "A1", while a lone "'"
// stays as it is.
std::string trimmedArgument(std::string_view a) {
    while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
    while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
    if (a.size() >= 2 && a.front() == '\'' && a.back() == '\'') a = a.substr(1, a.size() - 2);
    return std::string(a);
}

// The arguments of a call from its "(" to the first ")": split at commas outside quotes.
std::vector<std::string> argumentsOf(std::string_view inside) {
    std::vector<std::string> out;
    // An empty or blank inside gives no arguments, so "S()" has zero arguments, not one empty one.
    if (inside.find_first_not_of(' ') == std::string_view::npos) return out;
    bool quoted = false;
    size_t start = 0;
    // Running to i == size flushes the last argument; commas inside apostrophes do not split:
    // "'A,B',C" gives "A,B" and "C".
    for (size_t i = 0; i <= inside.size(); ++i) {
        if (i < inside.size() && inside[i] == '\'') quoted = !quoted;
        if (i == inside.size() || (inside[i] == ',' && !quoted)) {
            out.push_back(trimmedArgument(inside.substr(start, i - start)));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace

std::string checkedForm(std::string_view text, bool dropWrappers, bool dropMegys) {
    std::string out = cp::upper(text);
    std::replace(out.begin(), out.end(), '"', '\'');
    if (dropWrappers)
        for (const char* w : {"ABS(", "DTOS(", "EVES("}) removeAll(out, w);
    if (dropMegys) removeAll(out, "MEGYS()");
    return out;
}

std::vector<RuleCall> ruleCalls(std::string_view checked, const std::vector<std::string_view>& names) {
    std::vector<RuleCall> calls;
    for (size_t at = 0; at < checked.size(); ++at) {
        if (at > 0 && nameCharacter(checked[at - 1])) continue;
        for (std::string_view name : names) {
            // The name must be followed directly by "(": "S (" is not a call, and "SD(" is not
            // read as "S".
            if (checked.compare(at, name.size(), name) != 0 || at + name.size() >= checked.size() ||
                checked[at + name.size()] != '(')
                continue;
            const size_t open = at + name.size();
            // Without a ")" the arguments run to the end of the text.
            const size_t close = checked.find(')', open);
            const size_t end = close == std::string_view::npos ? checked.size() : close;
            calls.push_back({std::string(name), argumentsOf(checked.substr(open + 1, end - open - 1))});
            at = end == checked.size() ? end : end;
            break;
        }
    }
    return calls;
}

std::string balanceFindings(std::string_view text) {
    // Counts the raw text, not its checked form, so double quotes and apostrophes are counted
    // apart; one odd count is enough for the finding.
    const auto count = [&](char c) { return std::count(text.begin(), text.end(), c); };
    std::string out;
    if (count('(') != count(')')) out += "() ";
    if (count('{') != count('}')) out += term::cp852("{} probléma? ");
    if (count('"') % 2 || count('\'') % 2) out += term::cp852("aposztrof probléma? ");
    return out;
}

}  // namespace vemo::tools
