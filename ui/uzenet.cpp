// Message and question boxes.
#include "ui/uzenet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/runtime/functions.h"
#include "platform/term/backend.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "ui/ablak.h"
#include "ui/boxchar.h"
#include "ui/esemenykezel.h"
#include "ui/kepernyo_szoveg.h"
#include "ui/menugomb.h"
#include "ui/szinek.h"

namespace vemo {

using term::screen;

namespace {

int longest(const std::vector<std::string>& lines, int atLeast = 0) {
    for (const std::string& l : lines) atLeast = std::max(atLeast, static_cast<int>(l.size()));
    return atLeast;
}

int barLines(const GombLista& bar) {
    int n = 0;
    for (int line = 0; line >= -3; --line)
        if (std::any_of(bar.begin(), bar.end(), [&](const MenuGomb& b) { return b.line == line; })) ++n;
    return n;
}

GombLista gombok(const std::vector<Valasz>& answers) {
    GombLista bar;
    for (const Valasz& v : answers) bar.emplace_back(v.text, v.key, true, false, v.line);
    return bar;
}

// A box window: centred on 99 columns, the scheme's window colours (the defaults when it has
// none), the bottom bar of the screen left as it is.
WINDOWSTATE dobozNyitas(int row, int height, int width, std::string frame, const std::string& title,
                        const std::string& scheme) {
    AblakParam p;
    p.top = row;
    p.left = static_cast<int>(std::lround((99.0 - width) / 2)) - 3;
    p.height = height;
    p.width = width + 6;
    p.frame = std::move(frame);
    p.title = title;
    p.colour = szinKod(scheme, "window");
    p.titleColour = szinKod(scheme, "windowtitle");
    p.saveBar = false;
    return WINDOWOPEN(p);
}

void kozepreIr(int firstRow, const std::vector<std::string>& lines) {
    term::Screen& s = screen();
    for (size_t i = 0; i < lines.size(); ++i) s.dispOutAt(firstRow + static_cast<int>(i), 1, KOZEP(lines[i], s.maxCol() - 1));
}

void hang(const std::string& sound) {
    int tones = sound == "hiba" ? 1 : sound == "vidam" ? 6 : 0;
    for (int i = 0; i < tones; ++i) term::device().bell();
}

std::set<std::string>& toldMessages() {
    static std::set<std::string> told;
    return told;
}

}  // namespace

std::vector<Valasz> igenNem() { return {{"[ Igen(I) ]", Value("I")}, {"[ Nem(N) ]", Value("N")}}; }

void W_UZENET(const std::string& text, const UzenetParam& p) {
    static const std::string defaultButton = term::cp852("[Üssön le egy billentyűt]");
    const std::string button = p.button.empty() ? defaultButton : p.button;
    const std::vector<std::string> lines = sorokra(text);
    const int n = static_cast<int>(lines.size());
    const int row = p.row > 0 ? p.row : screen().maxRow() - 1 - (n + 2 + std::abs(std::max(p.row, -screen().maxRow())));
    const int width = longest(lines, std::max<int>(static_cast<int>(button.size()), static_cast<int>(p.title.size())));
    WINDOWSTATE w = dobozNyitas(row, n + 2, width, BOXCHAR(Value("double")) + " ", p.title, p.scheme);
    kozepreIr(1, lines);
    GombLista bar{MenuGomb(button, Value(0), true, false, -1)};
    MENUSOR(bar, p.scheme, false, false);
    hang(p.sound);
    ESEMENYKEZEL(bar);
    WINDOWCLOSE(w);
}

void W_UZENET_EGYSZER(const std::string& text, const UzenetParam& p) {
    if (toldMessages().insert(text).second) W_UZENET(text, p);
}

void forgetToldMessages() { toldMessages().clear(); }

Value W_KERDES(int row, const std::string& text, const std::vector<Valasz>& answers, const std::string& title,
               const std::vector<int>& passKeys) {
    const std::vector<std::string> lines = sorokra(text);
    GombLista bar = gombok(answers);
    const int n = static_cast<int>(lines.size()), used = barLines(bar);
    if (row <= 0) row = screen().maxRow() - 1 - (n + 2 + std::abs(std::max(row, -screen().maxRow())) + used + 1);
    const int width = longest(lines, std::max<int>(static_cast<int>(title.size()), MENUSORHOSSZ(bar)));
    WINDOWSTATE w = dobozNyitas(row, n + used + 1, width, BOXCHAR(Value("single")) + " ", title, "piros");
    kozepreIr(1, lines);
    MENUSOR(bar, "piros", false, false);
    Value answer = ESEMENYKEZEL(bar, nullptr, nullptr, false, passKeys);
    WINDOWCLOSE(w);
    return answer;
}

Value HOSSZUKERDES(int row, const std::string& leftText, const std::string& centredText,
                   const std::vector<Valasz>& answers, const std::string& title, const std::string& scheme) {
    const std::vector<std::string> left = sorokra(leftText), centred = sorokra(centredText);
    GombLista bar = gombok(answers);
    const int n = static_cast<int>(left.size() + 1 + centred.size()), used = barLines(bar);
    if (row <= 0) row = screen().maxRow() - 1 - (n + 2 + std::abs(row));
    const int width = std::max(longest(left) + 2, longest(centred, std::max<int>(static_cast<int>(title.size()), MENUSORHOSSZ(bar))));
    WINDOWSTATE w = dobozNyitas(row, n + used + 1, width, BOXCHAR(Value("single")) + " ", title, scheme);
    term::Screen& s = screen();
    for (size_t i = 0; i < left.size(); ++i) s.dispOutAt(1 + static_cast<int>(i), 3, left[i]);
    kozepreIr(static_cast<int>(left.size()) + 2, centred);
    MENUSOR(bar, scheme, false, false);
    Value answer = ESEMENYKEZEL(bar);
    WINDOWCLOSE(w);
    return answer;
}

namespace {

// W_UZENET(row, text, scheme, title, button, sound)
Value fnUzenet(Args& a) {
    UzenetParam p;
    if (a[0].isNumber()) p.row = a[0].asInt();
    if (a[2].isText()) p.scheme = a[2].text();
    if (a[3].isText()) p.title = a[3].text();
    if (a[4].isText()) p.button = a[4].text();
    if (a[5].isText()) p.sound = a[5].text();
    W_UZENET(std::string(a[1].asText()), p);
    return {};
}

std::vector<Valasz> valaszok(const Value& v) {
    if (!v.isArray()) return igenNem();
    std::vector<Valasz> out;
    for (const Value& e : v.arr()) {
        if (!e.isArray() || e.arr().size() < 2) continue;
        const Array& f = e.arr();
        out.push_back({std::string(f[0].asText()), f[1], f.size() > 2 ? f[2].asInt(-1) : -1});
    }
    return out;
}

// W_KERDES(row, text, answers, title, pass keys)
Value fnKerdes(Args& a) {
    std::vector<int> pass;
    if (a[4].isArray())
        for (const Value& k : a[4].arr()) pass.push_back(k.asInt());
    return W_KERDES(a[0].asInt(22), std::string(a[1].asText()), valaszok(a[2]), std::string(a[3].asText()), pass);
}

VEMO_FUNCTIONS({
    {"W_UZENET", fnUzenet, 2, 6, "row, text, scheme, title, button, sound"},
    {"W_KERDES", fnKerdes, 2, 5, "row, text, answers, title, pass keys"},
});

}  // namespace
}  // namespace vemo
