// SZERVIZLAPNYOMTAT: the service sheet laid out as the list image LISTAKEP and previewed; the
// printer's writer (WSZERVIZLAPNYOMT) is called by name, the RTF writer directly.
#include <algorithm>

#include "documents/elokep.h"
#include "documents/lista_kep.h"
#include "domain/print_texts.h"
#include "filing/szervizlap.h"
#include "output/rtf_writers.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "shell/module_calls.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/ablak.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr size_t kLineWidth = 80;
constexpr size_t kLabelWidth = 44;
constexpr size_t kGap = 2;  // the blanks between a label and its value

// A label or value prepared for the preview; a name's digits are not re-separated.
std::string preview(const std::string& text, bool name = false) {
    return trimmed(name ? STRING_PRN(text, "elokep", asWritten()) : STRING_PRN(text, "elokep"));
}

// A text broken at its own line breaks and wrapped at the width.
std::vector<std::string> wrapped(const std::string& text, size_t width) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find_first_of("\r\n\x1C", at);
        if (end == std::string::npos) end = text.size();
        for (std::string& l : model::wrapText(std::string_view(text).substr(at, end - at), width)) out.push_back(std::move(l));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        at = end + 1;
    }
    return out;
}

std::string padded(std::string s, size_t width) {
    s.resize(std::max(s.size(), width), ' ');
    return s;
}

Value fnSzervizlapnyomtat(Args& a) {
    SZERVIZLAPNYOMTAT(std::string(a[0].asText()), std::string(a[1].asText()), std::string(a[2].asText()));
    return {};
}

}  // namespace

std::vector<SzlapKepSor> szervizlapKep(const std::vector<SzlapSor>& lines) {
    // A text of several lines (the attachments, the reasons) is as wide as its longest line.
    const auto widest = [](const std::string& text) {
        size_t w = 0;
        for (const std::string& line : wrapped(text, 0)) w = std::max(w, line.size());
        return w;
    };
    size_t labelWidth = 0, valueWidth = 0;
    for (const SzlapSor& l : lines) {
        labelWidth = std::max(labelWidth, widest(preview(l.szoveg)));
        valueWidth = std::max(valueWidth, widest(preview(l.ertek, l.nev)));
    }
    // A value takes the room the labels leave on the line (at least 34 columns): a file's or
    // folder's name beside short labels is not broken in two.
    labelWidth = std::min(labelWidth, kLabelWidth);
    valueWidth = std::min(valueWidth, kLineWidth - labelWidth - kGap);
    static const std::string rule = [] {
        std::string r;
        for (size_t i = 0; i < kLineWidth; ++i) r += term::cp852("─");
        return r;
    }();
    std::vector<SzlapKepSor> out;
    for (const SzlapSor& l : lines) {
        if (!trimmed(l.jel).empty()) out.push_back({trimmed(l.jel), l.szin});
        const std::string label = preview(l.szoveg), value = preview(l.ertek, l.nev);
        if (value.empty()) {
            for (std::string& t : wrapped(label, kLineWidth)) out.push_back({std::move(t), l.szin});
        } else {
            const std::vector<std::string> left = wrapped(label, labelWidth), right = wrapped(value, valueWidth);
            for (size_t i = 0; i < std::max(left.size(), right.size()); ++i)
                out.push_back({padded(i < left.size() ? left[i] : std::string(), labelWidth) + std::string(kGap, ' ') +
                                   padded(i < right.size() ? right[i] : std::string(), valueWidth),
                               l.szin});
        }
        if (l.vonal) out.push_back({rule, {}});
    }
    return out;
}

void SZERVIZLAPNYOMTAT(const std::string& title, const std::string& printCode, const std::string& fileName) {
    PrivateFrame frame;
    memvars().declarePrivate("MIEZ", Value(""));
    listaUrit();
    for (const SzlapKepSor& l : szervizlapKep(szlapSorai()))
        listaKep().push_back(Value::array({Value(l.szoveg), Value(0), Value(l.szin)}));
    if (listaKep().empty()) {
        W_UZENET(term::cp852("Üres lista."));
        return;
    }
    AblakParam a;
    a.top = 10;
    a.left = 4;
    a.height = 30;
    a.width = 91;
    a.title = term::cp852("Előnézet");
    a.colour = "W/N*,N+/W ";
    const NyitottAblak window(a);  // closed also when a writer fails on the way
    for (;;) {
        int chosen = 0;
        const int key = LISTA_ELOKEP(2, 0, chosen);
        if (key == term::K_F10)
            runCommand([&] { callRegistered("WSZERVIZLAPNYOMT", {Value(title), Value(printCode), Value(fileName)}); });
        else if (key == term::K_F2)
            RTFSZERVIZ(title, printCode, fileName);
        else
            break;
    }
}

VEMO_FUNCTIONS({{"SZERVIZLAPNYOMTAT", fnSzervizlapnyomtat, 1, 3, "title, print code, file name"}});

}  // namespace vemo
