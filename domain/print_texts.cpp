// Print preparation of texts. Reads `cegpar` (separators) and the report's currency and unit.
#include "domain/print_texts.h"

#include <cstring>

#include "domain/cegpar.h"
#include "domain/cella.h"
#include "foundation/byte_scan.h"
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

// The unit word w of a HUF report (empty when it has none) and "%" bound by u to the amount
// before them: " w Ft" becomes "uwuFt", " wFt" "uwFt", "w Ft" "wuFt" and " %" "u%". No two of
// these overlap and no replacement makes another, so one pass from left to right, looking at
// each "F" and "%" in turn, finds what replacing each in turn over the whole text finds. The text is
// rewritten into a second buffer that then trades places with it, so that both keep their
// room for the next text.
void bindUnits(std::string& text, std::string_view w, std::string_view u) {
    static thread_local std::string other;
    const std::string_view t = text;
    const auto at = [&t](size_t from, std::string_view s) { return t.substr(from, s.size()) == s; };
    // The next "F" (looked for only with a unit word) and "%" at or after a place.
    const auto next = [&t](char c, size_t from) {
        const void* hit = from < t.size() ? std::memchr(t.data() + from, c, t.size() - from) : nullptr;
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - t.data()) : t.size();
    };
    size_t done = 0;
    const auto replace = [&](size_t from, size_t to, auto... parts) {
        if (done == 0) other.clear();
        other.append(t.substr(done, from - done));
        (other.append(parts), ...);
        done = to;
    };
    size_t f = w.empty() ? t.size() : next('F', 0), percent = next('%', 0);
    while (f < t.size() || percent < t.size()) {
        if (percent < f) {
            if (percent > 0 && t[percent - 1] == ' ') replace(percent - 1, percent + 1, u, "%");
            percent = next('%', percent + 1);
            continue;
        }
        if (at(f, "Ft") && f > w.size()) {
            const size_t before = f - w.size() - 1;  // where " w" or "w " begins
            if (t[f - 1] == ' ' && at(before, w) && before > 0 && t[before - 1] == ' ')
                replace(before - 1, f + 2, u, w, u, "Ft");
            else if (t[before] == ' ' && at(before + 1, w))
                replace(before, f + 2, u, w, "Ft");
            else if (t[f - 1] == ' ' && at(before, w))
                replace(before, f + 2, w, u, "Ft");
        }
        f = next('F', f + 1);
    }
    if (done == 0) return;
    other.append(t.substr(done));
    text.swap(other);
}

// STRCHGSEP changes only a "," between a digit and three more, or a "." between two digits,
// so a text without either is left as it is without asking it.
bool separatedNumber(std::string_view s) {
    const auto digit = [&s](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    // Both looked for in one pass, sixteen bytes at a time.
    const auto marks = [](bytescan::Bytes16 v) { return (v == ',') | (v == '.'); };
    bytescan::Stops separators(s, marks, [](unsigned char) { return true; });
    for (size_t i = separators.next(1); i < s.size(); i = separators.next(i + 1))
        if (digit(i - 1) && digit(i + 1) && (s[i] == '.' || (digit(i + 2) && digit(i + 3)))) return true;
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
    if (target != "rtf" && target != "win") return {SEP_BEALL(target), {}, 0};
    TableUnits units = reportUnits();
    return {SEP_BEALL(target), std::move(units.currency), units.unit};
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
    markLines(text, target == "rtf" || target == "win");
    printNumbersAndUnits(text, target, settings);
}

void printNumbersAndUnits(std::string& text, std::string_view target, const PrintSettings& settings) {
    const bool printer = target == "rtf" || target == "win";
    // A decimal mark never set is no decimal mark to remove: the digits either side of the
    // point would run together and the amount grow a hundredfold.
    const std::string& thousands = settings.separators.first;
    static const std::string kPoint = ".";
    const std::string& decimal = settings.separators.second.empty() ? kPoint : settings.separators.second;
    if ((thousands != "," || decimal != ".") && separatedNumber(text)) text = STRCHGSEP(text, Value(decimal), Value(thousands));
    if (printer && settings.currency == "HUF") {
        static const std::string kUnitWords[] = {{}, term::cp852("E"), term::cp852("M"), term::cp852("Száz")};
        const std::string_view w = settings.unit >= 1 && settings.unit <= 3 ? kUnitWords[settings.unit] : std::string_view();
        bindUnits(text, w, target == "rtf" ? "\\~" : "\xFF");
    }
}

}  // namespace vemo
