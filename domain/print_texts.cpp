// Print preparation of texts. Reads `cegpar` (separators) and the report's currency and unit.
#include "domain/print_texts.h"

#include <cstring>

#include "domain/cegpar.h"
#include "domain/cella.h"
#include "foundation/numsep.h"
#include "platform/term/utf8.h"
#include "platform/values/value.h"

namespace vemo {
namespace {

// A stored separator word as the character it names.
std::string separator(const std::string& word, bool thousands) {
    if (word.empty()) return {};
    if (word == term::cp852("vessző")) return ",";
    if (word == "pont") return ".";
    if (thousands && word == term::cp852("szóköz")) return " ";
    if (thousands && word == "nincs") return {};
    return word;
}

// Every `from` in text replaced by `to`, left to right, the way replaceAll does it (a
// replacement is not searched again), but in one linear pass and looking first for the byte
// of `from` that is rarest in prose: the first that is neither a blank nor a small letter.
// A memo is searched for each of these short patterns, and most of its bytes are blanks.
std::string replaceEach(std::string text, std::string_view from, std::string_view to) {
    size_t anchor = 0;
    while (anchor + 1 < from.size() && (from[anchor] == ' ' || (from[anchor] >= 'a' && from[anchor] <= 'z'))) ++anchor;
    std::string out;
    size_t done = 0;
    for (size_t at = anchor; at < text.size();) {
        const void* hit = std::memchr(text.data() + at, from[anchor], text.size() - at);
        if (!hit) break;
        const size_t start = static_cast<size_t>(static_cast<const char*>(hit) - text.data()) - anchor;
        if (text.compare(start, from.size(), from) != 0) {
            at = start + anchor + 1;
            continue;
        }
        if (out.empty()) out.reserve(text.size() + 16);
        out.append(text, done, start - done).append(to);
        done = start + from.size();
        at = done + anchor;
    }
    if (done == 0) return text;
    out.append(text, done);
    return out;
}

// STRCHGSEP changes only the separators inside grouped numbers, so a text without a digit, a
// separator and a digit in a row is left as it is without asking it.
bool separatedNumber(std::string_view s) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (const char mark : {',', '.'})
        for (size_t i = s.find(mark, 1); i != std::string_view::npos && i + 1 < s.size(); i = s.find(mark, i + 1))
            if (digit(s[i - 1]) && digit(s[i + 1])) return true;
    return false;
}

std::string withoutSoftBreaks(std::string_view s) {
    std::string out(s);
    out = replaceEach(std::move(out), "\x8D\n", "");
    return out;
}

}  // namespace

std::pair<std::string, std::string> SEP_BEALL(std::string_view target) {
    std::string thousands = separator(NYPKIVESZ("ejel", "sep"), true);
    const std::string decimal = separator(NYPKIVESZ("tjel", "sep"), false);
    if (thousands == " ") {
        if (target == "rtf") thousands = "\\~";
        else if (target == "win" || target == "elokep") thousands = "\xFF";
    }
    return {thousands, decimal};
}

PrintSettings printSettings(std::string_view target) {
    if (target.empty()) return {};
    const bool printer = target == "rtf" || target == "win";
    return {SEP_BEALL(target), printer ? BESZDN() : std::string(), printer ? BESZME() : 0};
}

std::string STRING_PRN(std::string_view text, std::string_view target) {
    return STRING_PRN(text, target, printSettings(target));
}

std::string STRING_PRN(std::string_view text, std::string_view target, const PrintSettings& settings) {
    std::string out = target.empty() ? std::string(text) : withoutSoftBreaks(text);
    out.erase(out.find_last_not_of(" \t\r\n") + 1);
    const bool printer = target == "rtf" || target == "win";
    if (printer) {
        out = replaceEach(std::move(out), "\r\n", "\x1C");
        out = replaceEach(std::move(out), "\n", "\x1C");
    }
    if (target.empty()) return out;
    // A decimal mark never set is no decimal mark to remove: the digits either side of the
    // point would run together and the amount grow a hundredfold.
    const std::string& thousands = settings.separators.first;
    const std::string decimal = settings.separators.second.empty() ? "." : settings.separators.second;
    if ((thousands != "," || decimal != ".") && separatedNumber(out)) out = STRCHGSEP(out, Value(decimal), Value(thousands));
    if (printer && settings.currency == "HUF") {
        const std::string u = target == "rtf" ? "\\~" : "\xFF";
        static constexpr std::pair<int, const char*> kUnitWords[] = {{1, "E"}, {2, "M"}, {3, "Száz"}};
        for (const auto& [unit, word] : kUnitWords) {
            if (settings.unit != unit) continue;
            const std::string w = term::cp852(word);
            out = replaceEach(std::move(out), " " + w + " Ft", u + w + u + "Ft");
            out = replaceEach(std::move(out), " " + w + "Ft", u + w + "Ft");
            out = replaceEach(std::move(out), w + " Ft", w + u + "Ft");
        }
        out = replaceEach(std::move(out), " %", u + "%");
    }
    return out;
}

}  // namespace vemo
