// The console set-up and the Alt-B dialog. Reads and changes the console settings through
// the console functions; the font lives in this machine's TConsoleFont.
#include "shell/console_ablak.h"

#include "foundation/console.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/settings.h"
#include "shell/ablak.h"

namespace vemo {

using namespace term;

namespace {

// This run's font: the dialog changes it, Alt-F1 applies it again.
TConsoleFont& font() {
    static TConsoleFont f;
    return f;
}

void fontSor() {
    static const std::string normal = cp852("normál"), felkover = cp852("félkövér");
    TConsoleFont& f = font();
    std::string line = cp852("Betűtípus: ") + f.facename + ", " + std::to_string(f.fontsize) + " pont, " +
                       (f.bold ? felkover : normal);
    line.resize(58, ' ');
    screen().dispOutAt(1, 1, line, *parseColor("W/N*"));
}

}  // namespace

void CONSOLE_ABLAK(bool interactive) {
    TConsoleFont& f = font();
    if (!interactive) {
        DISABLERESIZE();
        f.set();
        SETCONSOLEMODE(80, 0);
        SETCONSOLEMODE(16, 64);
        DISABLERESIZE();
        return;
    }
    const int mask = input().setEventMask(INKEY_ALL);
    AblakParam p;
    p.top = 4;
    p.left = 35;
    p.height = 7;
    p.width = 60;
    p.colour = "N+/W";
    p.frameColour = "W/N*";
    p.saveBar = false;
    WINDOWSTATE w = WINDOWOPEN(p);
    Screen& s = screen();
    const Attr text = *parseColor("W/N*");
    s.dispOutAt(2, 1, cp852("Ablakméret beállítás => scroll(görgő) vagy ") + "\x18\x19", text);
    s.dispOutAt(3, 1, cp852("Normál/félkövér betűtípus váltás => bal/jobb egérgomb, ") + "\x1A\x1B", text);
    s.dispOutAt(5, 1, std::string(58, static_cast<char>(0xC4)), text);
    s.dispOutAt(6, 1, cp852("Kilépés-Esc"), text);
    bool recordedOnly = !consoleFontApplied();
    for (;;) {
        fontSor();
        if (recordedOnly)
            s.dispOutAt(4, 1, cp852("(Ez a terminál nem vált betűt: a beállítás csak rögzül.)"), text);
        const int key = input().inkey(0);
        if (key == K_ESC) break;
        if (key == K_ALT_T) {
            settings().trace = true;
            break;
        }
        switch (key) {
            case K_UP: case K_MWFORWARD: case K_PGUP: f.zoomIn(); break;
            case K_DOWN: case K_MWBACKWARD: case K_PGDN: f.zoomOut(); break;
            case K_LEFT: case K_LBUTTONDOWN: case K_LDBLCLK: f.set({}, {}, false); break;
            case K_RIGHT: case K_RBUTTONDOWN: case K_RDBLCLK: f.set({}, {}, true); break;
            default: continue;
        }
        recordedOnly = !consoleFontApplied();
        DISABLERESIZE();
    }
    WINDOWCLOSE(w);
    input().setEventMask(mask);
}

}  // namespace vemo
