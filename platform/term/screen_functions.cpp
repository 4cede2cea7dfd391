// The screen and input functions that stored expressions and the program call by name.
#include <cmath>

#include "platform/runtime/functions.h"
#include "platform/term/backend.h"
#include "platform/term/frames.h"
#include "platform/term/input.h"
#include "platform/term/screen.h"

namespace vemo::term {
namespace {

Value number(int n) { return Value(n); }

// A colour argument: a colour string, or the standard colour when none is given.
Attr colorArg(const Value& v) {
    if (v.isText())
        if (auto a = parseColor(v.text().substr(0, v.text().find(',')))) return *a;
    return screen().standard();
}

Value fnSetColor(Args& a) {
    if (a[0].isText()) return Value(screen().setColor(a[0].text()));
    return Value(screen().colors().text());
}

Value fnDispOut(Args& a) {
    screen().dispOut(a[0].isText() ? a[0].text() : std::string(), colorArg(a[1]));
    return {};
}

Value fnDispOutAt(Args& a) {
    screen().dispOutAt(a[0].asInt(), a[1].asInt(), a[2].isText() ? a[2].text() : std::string(), colorArg(a[3]));
    return {};
}

Value fnSetPos(Args& a) {
    screen().setPos(a[0].asInt(), a[1].asInt());
    return {};
}

Value fnDispBox(Args& a) {
    std::string frame = a[4].isText() ? a[4].text() : a[4].asInt(1) == 2 ? doubleFrame() : singleFrame();
    screen().dispBox(a[0].asInt(), a[1].asInt(), a[2].asInt(), a[3].asInt(), frame, colorArg(a[5]));
    return {};
}

Value fnScroll(Args& a) {
    Screen& s = screen();
    s.scroll(a[0].asInt(0), a[1].asInt(0), a.has(2) ? a[2].asInt() : s.maxRow(), a.has(3) ? a[3].asInt() : s.maxCol(),
             a[4].asInt(0), a[5].asInt(0));
    return {};
}

Value fnSaveScreen(Args& a) {
    Screen& s = screen();
    return Value(s.save(a[0].asInt(0), a[1].asInt(0), a.has(2) ? a[2].asInt() : s.maxRow(),
                        a.has(3) ? a[3].asInt() : s.maxCol()));
}

Value fnRestScreen(Args& a) {
    Screen& s = screen();
    if (a[4].isText())
        s.restore(a[0].asInt(0), a[1].asInt(0), a.has(2) ? a[2].asInt() : s.maxRow(),
                  a.has(3) ? a[3].asInt() : s.maxCol(), a[4].text());
    return {};
}

Value fnMaxRow(Args&) { return number(screen().maxRow()); }
Value fnMaxCol(Args&) { return number(screen().maxCol()); }
Value fnRow(Args&) { return number(screen().row()); }
Value fnCol(Args&) { return number(screen().col()); }
Value fnSetCursor(Args& a) {
    return number(a[0].isNumber() ? screen().setCursorShape(a[0].asInt()) : screen().cursorShape());
}
Value fnDispBegin(Args&) {
    screen().dispBegin();
    return {};
}
Value fnDispEnd(Args&) {
    screen().dispEnd();
    return {};
}
Value fnDispCount(Args&) { return number(screen().dispCount()); }

Value fnInkey(Args& a) {
    double seconds = a[0].isNumber() ? a[0].num() : -1;
    return number(a[1].isNumber() ? input().inkey(seconds, a[1].asInt()) : input().inkey(seconds));
}
Value fnLastKey(Args&) { return number(input().lastKey()); }
Value fnNextKey(Args&) { return number(input().nextKey()); }
Value fnKeyboard(Args& a) {
    if (a[0].isText()) input().keyboard(a[0].text());
    else if (a[0].isNumber()) {
        input().keyboard("");
        input().put(a[0].asInt());
    }
    return {};
}
Value fnSetKey(Args& a) {
    int key = a[0].asInt();
    if (a.size() < 2) return input().keyBlock(key);
    return input().setKey(key, a[1]);
}
Value fnTone(Args&) {
    device().bell();
    return {};
}
Value fnMRow(Args&) { return number(mrow()); }
Value fnMCol(Args&) { return number(mcol()); }
Value fnSetEventMask(Args& a) {
    return number(a[0].isNumber() ? input().setEventMask(a[0].asInt()) : input().eventMask());
}

Value fnWOpen(Args& a) {
    return number(screen().wOpen(a[0].asInt(), a[1].asInt(), a[2].asInt(), a[3].asInt(), a[4].asLogical(false)));
}
Value fnWClose(Args&) { return number(screen().wClose()); }
Value fnWSelect(Args& a) {
    return number(a[0].isNumber() ? screen().wSelect(a[0].asInt()) : screen().wSelected());
}

VEMO_FUNCTIONS({
    {"SETCOLOR", fnSetColor, 0, 1, "colours"},
    {"DISPOUT", fnDispOut, 0, 2, "text, colour"},
    {"DISPOUTAT", fnDispOutAt, 3, 4, "row, col, text, colour"},
    {"DEVPOS", fnSetPos, 2, 2, "row, col"},
    {"SETPOS", fnSetPos, 2, 2, "row, col"},
    {"DISPBOX", fnDispBox, 4, 6, "top, left, bottom, right, frame, colour"},
    {"SCROLL", fnScroll, 0, 6, "top, left, bottom, right, vert, horiz"},
    {"SAVESCREEN", fnSaveScreen, 0, 4, "top, left, bottom, right"},
    {"RESTSCREEN", fnRestScreen, 0, 5, "top, left, bottom, right, saved"},
    {"MAXROW", fnMaxRow, 0, 0},
    {"MAXCOL", fnMaxCol, 0, 0},
    {"ROW", fnRow, 0, 0},
    {"COL", fnCol, 0, 0},
    {"SETCURSOR", fnSetCursor, 0, 1, "shape"},
    {"DISPBEGIN", fnDispBegin, 0, 0},
    {"DISPEND", fnDispEnd, 0, 0},
    {"DISPCOUNT", fnDispCount, 0, 0},
    {"INKEY", fnInkey, 0, 2, "seconds, mask"},
    {"LASTKEY", fnLastKey, 0, 0},
    {"NEXTKEY", fnNextKey, 0, 0},
    {"KEYBOARD", fnKeyboard, 0, 1, "keys"},
    {"SETKEY", fnSetKey, 1, 2, "key, block"},
    {"TONE", fnTone, 0, 2, "frequency, duration"},
    {"MROW", fnMRow, 0, 0},
    {"MCOL", fnMCol, 0, 0},
    {"SETEVENTMASK", fnSetEventMask, 0, 1, "mask"},
    {"WOPEN", fnWOpen, 4, 5, "top, left, bottom, right, clear"},
    {"WCLOSE", fnWClose, 0, 0},
    {"WSELECT", fnWSelect, 0, 1, "window"},
});

}  // namespace
}  // namespace vemo::term
