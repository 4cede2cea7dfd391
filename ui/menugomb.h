// Button bars. A bar is a list of buttons drawn on the bottom lines of the screen or of the
// window (line 0 the last line, -1 to -3 above it), in a side window at the right (lines 1 to
// 20), in the "További menü" pop-up (lines 100 to 130) or not at all (line 200: a hidden
// shortcut). A button is also its keyboard shortcut and a mouse target; the event loop
// (ESEMENYKEZEL) returns its key. MENUSOR completes and draws a list; the drawn positions
// and the focus live in the list itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

struct MenuGomb {
    MenuGomb() = default;
    MenuGomb(std::string label, Value keyCode, bool isEnabled = true, bool isHighlighted = false, int barLine = 0)
        : text(std::move(label)), key(std::move(keyCode)), enabled(isEnabled), highlighted(isHighlighted), line(barLine) {}

    // Given by the caller.
    std::string text;   // "&" marks the hot letter; otherwise "(...)" is the key label
    Value key;          // a key code, a letter (text), 0 (any key) or NIL (does nothing)
    bool enabled = true;
    bool highlighted = false;  // the key label in the kiem colour
    int line = 0;
    // Completed by MENUSOR.
    bool focus = false;
    int row = 0;  // screen row where it is drawn, 0 when not drawn
    int from = 0;
    int to = 0;
    int winTop = 0, winLeft = 0, winBottom = 0, winRight = 0;  // the window it opens
    std::optional<std::string> saved;                         // the screen under that window
    std::string alap, fokusz, keyColour, inakt, kiem;
};
using GombLista = std::vector<MenuGomb>;

// The text of the pop-up's button; MENUSOR adds it when some button is on lines 100-199.
std::string tovabbiMenuText();

void MENUSOR(GombLista& list, std::string_view scheme = "defaultszurke", bool clear = false, bool addEsc = true);
// Blanks the line MAXROW() + offset of the selected window inside its sides; the bottom line
// gets the rule of the frame its corner shows (a single one when there is none).
void MENUSORT(int offset = 0);
// Redraws one button (1-based index) in a role: "alap", "fokusz", "inakt".
void MENUSZINEZ(GombLista& list, int index, std::string_view role);
void MENUABLAK(GombLista& list, bool side);
void MENUABLAKTOROL(GombLista& list, bool side);
// The 1-based index of the drawn button under the mouse, 0 if none.
int MENUELEM(const GombLista& list);
int MENUSORHOSSZ(const GombLista& list);
// With test: whether the key belongs to the bar; without: the matching button's key (0 none).
Value FUNKCIO_BILL(const GombLista& list, int key, bool test = true, bool onlyEnabled = false);
// Adds the OK button when the list has no Enter button, then draws the bar.
bool GETMENUSOR(GombLista& list, std::string_view scheme = "defaultszurke", bool clear = false, bool addEsc = true);

}  // namespace vemo
