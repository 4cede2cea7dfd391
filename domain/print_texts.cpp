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

// STRCHGSEP changes only a "," between a digit and three more, or a "." between two digits,
// so a text without either is left as it is without asking it. Whether the one at i is such.
inline bool separatesNumber(std::string_view s, size_t i) {
    const auto digit = [&s](size_t k) { return k < s.size() && static_cast<unsigned char>(s[k] - '0') < 10; };
    return digit(i - 1) && digit(i + 1) && (s[i] == '.' || (digit(i + 2) && digit(i + 3)));
}

// The places of "F", "%", "," and "." in a text, front to back: next(from) is the first at or
// after from (never before the last one given), the text's length when there is none. Either
// looked for sixteen bytes at a time, or as a writer that copied the text noted them (without
// "%", which it bound itself: binding them again finds nothing to bind, and a text whose
// numbers are re-separated is looked through afresh).
constexpr auto kPlaceMarks = [](bytescan::Bytes16 v) { return numberOrUnitPlaces(v); };
constexpr auto kEveryPlace = [](unsigned char) { return true; };

struct ScannedPlaces {
    bytescan::Stops<decltype(kPlaceMarks), decltype(kEveryPlace)> stops;
    explicit ScannedPlaces(std::string_view text) : stops(text, kPlaceMarks, kEveryPlace) {}
    size_t next(size_t from) { return stops.next(from); }
};

struct NotedPlaces {
    std::span<const size_t> places;
    size_t end, i = 0;
    // Every caller asks for the place after the one it was given, which is the next noted.
    size_t next(size_t) { return i < places.size() ? places[i++] : end; }
};

template <class Places>
bool separatedNumber(std::string_view s, Places places) {
    for (size_t i = places.next(0); i < s.size(); i = places.next(i + 1))
        if ((s[i] == ',' || s[i] == '.') && separatesNumber(s, i)) return true;
    return false;
}

// The unit word w of a HUF report (empty when it has none) and "%" bound by u to the amount
// before them: " w Ft" becomes "uwuFt", " wFt" "uwFt", "w Ft" "wuFt" and " %" "u%". No two of
// these overlap and no replacement makes another, so one pass from left to right, looking at
// each "F" and "%" in turn, finds what replacing each in turn over the whole text finds. With
// `regroup` the pass looks at each "," and "." as well and gives up at the first that separates
// a number: the numbers are to be re-separated first.
enum class Binding { Separated, Unchanged, Rewritten };  // Rewritten: the text is in `into`

template <class Places>
Binding bindUnits(std::string_view t, std::string_view w, std::string_view u, bool regroup, Places places,
                  std::string& into) {
    const auto at = [&t](size_t from, std::string_view s) { return t.substr(from, s.size()) == s; };
    size_t done = 0;
    const auto replace = [&](size_t from, size_t to, auto... parts) {
        if (done == 0) into.clear();
        into.append(t.substr(done, from - done));
        (into.append(std::string_view(parts)), ...);
        done = to;
    };
    for (size_t f = places.next(0); f < t.size(); f = places.next(f + 1)) {
        if (t[f] == ',' || t[f] == '.') {
            if (regroup && separatesNumber(t, f)) return Binding::Separated;
        } else if (t[f] == '%') {
            if (f > 0 && t[f - 1] == ' ') replace(f - 1, f + 1, u, "%");
        } else if (!w.empty() && at(f, "Ft") && f > w.size()) {
            const size_t before = f - w.size() - 1;  // where " w" or "w " begins
            if (t[f - 1] == ' ' && at(before, w) && before > 0 && t[before - 1] == ' ')
                replace(before - 1, f + 2, u, w, u, "Ft");
            else if (t[before] == ' ' && at(before + 1, w))
                replace(before, f + 2, u, w, "Ft");
            else if (t[f - 1] == ' ' && at(before, w))
                replace(before, f + 2, w, u, "Ft");
        }
    }
    if (done == 0) return Binding::Unchanged;
    into.append(t.substr(done));
    return Binding::Rewritten;
}

// The number and unit steps of text: false when they leave it as it is, true with the result
// in `into` (which is not text).
template <class Places>
bool numbersAndUnits(std::string_view text, std::string_view target, const PrintSettings& settings, Places places,
                     std::string& into) {
    const bool printer = target == "rtf" || target == "win";
    // A decimal mark never set is no decimal mark to remove: the digits either side of the
    // point would run together and the amount grow a hundredfold.
    const std::string& thousands = settings.separators.first;
    static const std::string kPoint = ".";
    const std::string& decimal = settings.separators.second.empty() ? kPoint : settings.separators.second;
    using namespace std::string_view_literals;  // compared as views: no length to count
    const bool regroup = thousands != ","sv || decimal != "."sv;
    const auto separated = [&] { return STRCHGSEP(text, Value(decimal), Value(thousands)); };
    if (!printer || settings.currency != "HUF"sv) {
        if (!regroup || !separatedNumber(text, places)) return false;
        into = separated();
        return true;
    }
    static const std::string kUnitWords[] = {{}, term::cp852("E"), term::cp852("M"), term::cp852("Száz")};
    const std::string_view w = settings.unit >= 1 && settings.unit <= 3 ? kUnitWords[settings.unit] : std::string_view();
    const std::string_view u = percentBinding(target, settings);
    // One pass binds the units unless it finds a number to re-separate, which comes first; the
    // separated text is looked through afresh.
    const Binding binding = bindUnits(text, w, u, regroup, places, into);
    if (binding != Binding::Separated) return binding == Binding::Rewritten;
    std::string regrouped = separated();
    if (bindUnits(regrouped, w, u, false, ScannedPlaces(regrouped), into) == Binding::Unchanged) into.swap(regrouped);
    return true;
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
    // The result is written into a second buffer that then trades places with the text, so
    // that both keep their room for the next text.
    static thread_local std::string other;
    if (numbersAndUnits(text, target, settings, ScannedPlaces(text), other)) text.swap(other);
}

bool printNumbersAndUnits(std::string_view text, std::string_view target, const PrintSettings& settings,
                          std::span<const size_t> places, std::string& out) {
    return numbersAndUnits(text, target, settings, NotedPlaces{places, text.size()}, out);
}

}  // namespace vemo
