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
// A memo is searched for each of these short patterns, and most of its bytes are blanks. The
// text is rewritten into a second buffer that then trades places with it, so that both keep
// their room for the next text.
void replaceEach(std::string& text, std::string_view from, std::string_view to) {
    static thread_local std::string other;
    size_t anchor = 0;
    while (anchor + 1 < from.size() && (from[anchor] == ' ' || (from[anchor] >= 'a' && from[anchor] <= 'z'))) ++anchor;
    size_t done = 0;
    for (size_t at = anchor; at < text.size();) {
        const void* hit = std::memchr(text.data() + at, from[anchor], text.size() - at);
        if (!hit) break;
        const size_t start = static_cast<size_t>(static_cast<const char*>(hit) - text.data()) - anchor;
        if (text.compare(start, from.size(), from) != 0) {
            at = start + anchor + 1;
            continue;
        }
        if (done == 0) other.clear();
        other.append(text, done, start - done).append(to);
        done = start + from.size();
        at = done + anchor;
    }
    if (done == 0) return;
    other.append(text, done);
    text.swap(other);
}

// STRCHGSEP changes only a "," between a digit and three more, or a "." between two digits,
// so a text without either is left as it is without asking it.
bool separatedNumber(std::string_view s) {
    const auto digit = [&s](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    for (size_t i = s.find(',', 1); i != std::string_view::npos; i = s.find(',', i + 1))
        if (digit(i - 1) && digit(i + 1) && digit(i + 2) && digit(i + 3)) return true;
    for (size_t i = s.find('.', 1); i != std::string_view::npos; i = s.find('.', i + 1))
        if (digit(i - 1) && digit(i + 1)) return true;
    return false;
}

// The length of text without its trailing blanks and line breaks, the soft breaks among them
// counted as removed when `softBreaks`.
size_t printedLength(std::string_view text, bool softBreaks) {
    size_t n = text.size();
    while (n > 0) {
        const char c = text[n - 1];
        if (c == '\n' && softBreaks && n >= 2 && text[n - 2] == '\x8D') n -= 2;
        else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') --n;
        else break;
    }
    return n;
}

// Soft breaks ("\x8D\n") left out of text and, for a printer, its line breaks (CR LF, and LF
// alone) made byte 0x1C, in place and in one pass: every one of these ends in LF, and the
// text between two LFs is moved down as a whole. The byte before an LF in what is written is
// the byte before it once the soft breaks are out.
void markLines(std::string& text, bool printer) {
    char* const p = text.data();
    const size_t size = text.size();
    size_t read = 0, write = 0;
    for (;;) {
        const void* hit = std::memchr(p + read, '\n', size - read);
        const size_t lf = hit ? static_cast<size_t>(static_cast<const char*>(hit) - p) : size;
        if (write != read) std::memmove(p + write, p + read, lf - read);
        const bool afterText = lf > read;
        write += lf - read;
        if (!hit) break;
        read = lf + 1;
        if (afterText && p[write - 1] == '\x8D') --write;
        else if (!printer) p[write++] = '\n';
        else if (write > 0 && p[write - 1] == '\r') p[write - 1] = '\x1C';
        else p[write++] = '\x1C';
    }
    text.resize(write);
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
    std::string out(text);
    preparePrintText(out, target, settings);
    return out;
}

void preparePrintText(std::string& text, std::string_view target, const PrintSettings& settings) {
    text.resize(printedLength(text, !target.empty()));
    if (target.empty()) return;
    const bool printer = target == "rtf" || target == "win";
    markLines(text, printer);
    // A decimal mark never set is no decimal mark to remove: the digits either side of the
    // point would run together and the amount grow a hundredfold.
    const std::string& thousands = settings.separators.first;
    const std::string decimal = settings.separators.second.empty() ? "." : settings.separators.second;
    if ((thousands != "," || decimal != ".") && separatedNumber(text)) text = STRCHGSEP(text, Value(decimal), Value(thousands));
    if (printer && settings.currency == "HUF") {
        const std::string u = target == "rtf" ? "\\~" : "\xFF";
        static constexpr std::pair<int, const char*> kUnitWords[] = {{1, "E"}, {2, "M"}, {3, "Száz"}};
        for (const auto& [unit, word] : kUnitWords) {
            if (settings.unit != unit) continue;
            const std::string w = term::cp852(word);
            replaceEach(text, " " + w + " Ft", u + w + u + "Ft");
            replaceEach(text, " " + w + "Ft", u + w + "Ft");
            replaceEach(text, w + " Ft", w + u + "Ft");
        }
        replaceEach(text, " %", u + "%");
    }
}

}  // namespace vemo
