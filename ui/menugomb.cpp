// Drawing button bars, their side window and pop-up, and matching keys to buttons.
#include "ui/menugomb.h"

#include <algorithm>
#include <cmath>

#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "ui/boxchar.h"
#include "ui/kepernyo_szoveg.h"
#include "ui/szinek.h"

namespace vemo {
namespace {

using term::screen;

const std::string& kilepesText() {
    static const std::string s = term::cp852("[Kilépés(Esc)]");
    return s;
}

std::string shown(std::string_view text) {
    std::string s(text);
    std::erase(s, '&');
    return s;
}

bool isPopupLine(int line) { return line >= 100 && line <= 130; }
bool isSideLine(int line) { return line >= 1 && line <= 20; }
bool drawn(const MenuGomb& b) { return b.row > 0 || b.from > 0 || b.to > 0; }
bool hasKey(const GombLista& list, int key) {
    return std::any_of(list.begin(), list.end(), [&](const MenuGomb& b) { return b.key.isNumber() && b.key.asInt() == key; });
}
bool needsPopup(const GombLista& list) {
    return std::any_of(list.begin(), list.end(), [](const MenuGomb& b) { return b.line >= 100 && b.line <= 199; });
}
bool hasPopupButton(const GombLista& list) {
    return std::any_of(list.begin(), list.end(), [](const MenuGomb& b) { return b.text.starts_with(tovabbiMenuText()); });
}

const std::string& roleColour(const MenuGomb& b, std::string_view role) {
    if (role == "fokusz") return b.fokusz;
    if (role == "inakt") return b.inakt;
    return b.alap;
}

// An empty colour (the scheme has none for the role) leaves the colours as they are.
void paintArea(int top, int left, int bottom, int right, const std::string& colour) {
    if (auto a = term::parseColor(colour)) screen().paint(top, left, bottom, right, *a);
}

// The anchor of a window: the first button of line 1 (side) or the pop-up's button.
MenuGomb* anchorOf(GombLista& list, bool side) {
    for (MenuGomb& b : list)
        if (side ? b.line == 1 : b.text.starts_with(tovabbiMenuText())) return &b;
    return nullptr;
}

}  // namespace

std::string tovabbiMenuText() {
    static const std::string s = term::cp852("[&További menü]");
    return s;
}

void MENUSORT(int offset) {
    term::Screen& s = screen();
    const int row = s.maxRow() + offset;
    const term::Attr attr = s.cellAt(0, 0).attr;
    const bool doubleFrame = s.cellAt(row, 0).ch == static_cast<uint8_t>(BOXCHAR(Value("double"))[6]);
    const uint8_t fill = offset == 0 ? static_cast<uint8_t>(BOXCHAR(Value(doubleFrame ? "double" : "single"), Value("H"))[0]) : ' ';
    term::DispBatch batch;
    s.fill(row, 1, row, s.maxCol() - 1, fill, attr);
    s.paint(row, 0, row, 0, attr);
    s.paint(row, s.maxCol(), row, s.maxCol(), attr);
}

void MENUSZINEZ(GombLista& list, int index, std::string_view role) {
    if (index < 1 || static_cast<size_t>(index) > list.size()) return;
    MenuGomb& b = list[static_cast<size_t>(index - 1)];
    if (b.key.isNil() || !drawn(b)) return;
    if (role == "fokusz" && b.focus) return;
    if (!b.enabled) role = "inakt";
    term::DispBatch batch;
    paintArea(b.row, b.from, b.row, b.to, roleColour(b, role));
    b.focus = role == "fokusz";
    if (role != "alap" || (b.key.isNumber() && b.key.asInt() == 0)) return;
    const std::string& keyColour = b.highlighted ? b.kiem : b.keyColour;
    if (size_t amp = b.text.find('&'); amp != std::string::npos) {
        paintArea(b.row, b.from + static_cast<int>(amp), b.row, b.from + static_cast<int>(amp), keyColour);
    } else if (size_t open = b.text.find('('); open != std::string::npos) {
        size_t close = b.text.find(')', open);
        std::string label = b.text.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
        SZINTCSEREL(b.row, b.from, b.row, b.to, {{label, keyColour}});
    }
}

void MENUSOR(GombLista& list, std::string_view scheme, bool clear, bool addEsc) {
    term::Screen& s = screen();
    if (needsPopup(list) && !hasPopupButton(list)) list.emplace_back(tovabbiMenuText(), Value(term::K_ALT_T), true, false, 0);
    if (addEsc && !hasKey(list, term::K_ESC)) list.emplace_back(kilepesText(), Value(term::K_ESC), true, false, 0);
    if (list.empty()) return;
    for (MenuGomb& b : list) {
        b.focus = false;
        b.row = b.from = b.to = 0;
        b.winTop = b.winLeft = b.winBottom = b.winRight = 0;
        b.saved.reset();
        b.alap = szinKod(scheme, "alap");
        b.fokusz = szinKod(scheme, "fokusz");
        b.keyColour = szinKod(scheme, "key");
        b.inakt = szinKod(scheme, "inakt");
        b.kiem = szinKod(scheme, "kiem");
    }
    term::DispBatch batch;
    if (clear)
        for (int offset : {0, -1, -2}) MENUSORT(offset);
    const int width = s.maxCol() - 1;
    for (int line = 0; line >= -3; --line) {
        std::vector<size_t> members;
        int total = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].line == line) {
                members.push_back(i);
                total += static_cast<int>(shown(list[i].text).size());
            }
        if (members.empty()) continue;
        double share = static_cast<double>(width - total) / static_cast<double>(members.size());
        const int gap = std::clamp(static_cast<int>(std::lround(share)), 0, 4);
        std::string text;
        for (size_t i : members) {
            text += shown(list[i].text);
            if (i + 1 != list.size()) text.append(static_cast<size_t>(gap), ' ');
        }
        const std::string centred = KOZEP(text, width);
        const int row = s.maxRow() + line;
        s.dispOutAt(row, 1, centred);
        for (size_t i : members) {
            MenuGomb& b = list[i];
            const std::string t = shown(b.text);
            size_t at = centred.find(t);
            if (at == std::string::npos || t.empty()) continue;
            b.row = row;
            b.from = 1 + static_cast<int>(at);
            b.to = b.from + static_cast<int>(t.size()) - 1;
        }
        paintArea(row, 1, row, s.maxCol() - 1, list[members.front()].alap);
        for (size_t i : members) MENUSZINEZ(list, static_cast<int>(i) + 1, "alap");
    }
    if (std::any_of(list.begin(), list.end(), [](const MenuGomb& b) { return isSideLine(b.line); })) MENUABLAK(list, true);
}

void MENUABLAK(GombLista& list, bool side) {
    MenuGomb* anchor = anchorOf(list, side);
    if (!anchor || anchor->saved) return;
    auto inRange = [&](const MenuGomb& b) { return side ? isSideLine(b.line) : isPopupLine(b.line); };
    std::vector<size_t> members;
    int width = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (inRange(list[i])) {
            members.push_back(i);
            width = std::max(width, static_cast<int>(shown(list[i].text).size()));
        }
    if (members.empty()) return;
    term::Screen& s = screen();
    int barLines = 0;
    for (int line = 0; line >= -3; --line) {
        if (std::none_of(list.begin(), list.end(), [&](const MenuGomb& b) { return b.line == line; })) break;
        ++barLines;
    }
    // A dialog opened over the screen saves and blanks the four bottom rows (the bar's room):
    // the side window stands above them where it fits, so it stays whole behind the dialog.
    const int rows = static_cast<int>(members.size()) + 1;
    const int clearOfBar = s.maxRow() - 4;
    const int bottom = side && clearOfBar - rows >= 1 ? clearOfBar : s.maxRow() - barLines;
    const int top = bottom - rows;
    const int left = side ? s.maxCol() - (width + 4) : 1;
    const int right = side ? s.maxCol() - 1 : width + 4;
    term::DispBatch batch;
    anchor->winTop = top;
    anchor->winLeft = left;
    anchor->winBottom = bottom;
    anchor->winRight = right;
    anchor->saved = s.save(top, left, bottom, right);
    const std::string alap = list[members.front()].alap;
    s.dispBox(top, left, bottom, right, BOXCHAR(Value("single")) + " ", s.standard());
    // One row per line number, in the order of the line numbers.
    std::stable_sort(members.begin(), members.end(), [&](size_t a, size_t b) { return list[a].line < list[b].line; });
    int row = top + 1;
    int previousLine = -1;
    for (size_t i : members) {
        MenuGomb& b = list[i];
        if (b.line == previousLine) continue;
        previousLine = b.line;
        const std::string t = shown(b.text);
        s.dispOutAt(row, left + 2, t);
        b.row = row++;
        b.from = left + 2;
        b.to = b.from + static_cast<int>(t.size()) - 1;
    }
    paintArea(top, left, bottom, right, alap);
    for (size_t i : members) MENUSZINEZ(list, static_cast<int>(i) + 1, "alap");
}

void MENUABLAKTOROL(GombLista& list, bool side) {
    MenuGomb* anchor = anchorOf(list, side);
    if (!anchor || !anchor->saved) return;
    screen().restore(anchor->winTop, anchor->winLeft, anchor->winBottom, anchor->winRight, *anchor->saved);
    anchor->saved.reset();
    for (MenuGomb& b : list)
        if (side ? isSideLine(b.line) : isPopupLine(b.line)) {
            b.row = b.from = b.to = 0;
            b.focus = false;
        }
}

int MENUELEM(const GombLista& list) {
    const int r = term::mrow(), c = term::mcol();
    for (size_t i = 0; i < list.size(); ++i) {
        const MenuGomb& b = list[i];
        if (drawn(b) && b.row == r && c >= b.from && c <= b.to) return static_cast<int>(i) + 1;
    }
    return 0;
}

int MENUSORHOSSZ(const GombLista& list) {
    int longest = 0;
    for (int line = 0; line >= -3; --line) {
        int length = 0;
        for (const MenuGomb& b : list)
            if (b.line == line) length += static_cast<int>(shown(b.text).size()) + 4;
        if (line == 0) {
            if (needsPopup(list) && !hasPopupButton(list)) length += 14 + 4;
            if (!hasKey(list, term::K_ESC)) length += 14 + 4;
        }
        longest = std::max(longest, length);
    }
    return longest;
}

Value FUNKCIO_BILL(const GombLista& list, int key, bool test, bool onlyEnabled) {
    if (test && key < term::K_MOUSEMOVE && hasKey(list, 0)) return Value(true);
    for (const MenuGomb& b : list) {
        bool match = false;
        if (b.key.isText() && !b.key.text().empty())
            match = key >= 0 && key <= 255 && cp::upperByte(static_cast<uint8_t>(key)) == cp::upperByte(static_cast<uint8_t>(b.key.text()[0]));
        else if (b.key.isNumber())
            match = b.key.asInt() == key;
        if (!match) continue;
        if (test) return Value(!(onlyEnabled && !b.enabled));
        return b.key;
    }
    return test ? Value(false) : Value(0);
}

bool GETMENUSOR(GombLista& list, std::string_view scheme, bool clear, bool addEsc) {
    if (!hasKey(list, term::K_ENTER)) {
        MenuGomb ok("[ (OK) ]", Value(term::K_ENTER), true, false, 0);
        auto esc = std::find_if(list.begin(), list.end(), [](const MenuGomb& b) { return b.key.isNumber() && b.key.asInt() == term::K_ESC; });
        if (esc == list.end()) {
            list.push_back(ok);
        } else if (esc->text == kilepesText()) {
            ok.line = esc->line;
            list.insert(esc, ok);
        }
    }
    MENUSOR(list, scheme, clear, addEsc);
    return true;
}

}  // namespace vemo
