// The device under the screen: what a back-end (the real terminal, or the in-memory one
// that tests script) must do. The screen and the input queue talk only to this interface;
// device() is the one installed, a headless back-end until the program installs a terminal.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/term/cell_grid.h"

namespace vemo::term {

struct TermSize {
    int rows = 0;
    int cols = 0;
};

// One input event: a key code, or a mouse code (keys.h) with the screen cell it happened on.
// Presses arrive as presses; the input queue turns a second press into a double click.
struct InputEvent {
    int code = 0;
    int row = -1;
    int col = -1;
    int64_t timeMs = 0;  // when it happened, on the back-end's clock
};

// Sent instead of input when the terminal is gone (hang-up, termination request).
constexpr int kHangupEvent = INT_MIN;

struct FontRequest {
    std::string face;  // CP852
    int size = 18;     // cell height in pixels
    bool bold = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the grid's changed cells, then places the cursor (shape 0 hides it).
    virtual void present(CellGrid& grid, int cursorRow, int cursorCol, int cursorShape) = 0;
    // Waits up to timeoutMs (-1: without limit) for one event; false when none came.
    virtual bool waitEvent(InputEvent& ev, int timeoutMs) = 0;
    // Forgets input received but not yet read (CLEAR TYPEAHEAD).
    virtual void discardPending() {}
    virtual void bell() {}
    virtual TermSize size() const = 0;
    virtual int64_t nowMs() const = 0;
    // Mouse reports on or off (off leaves the terminal's own text selection to the mouse).
    virtual void setMouseReporting(bool) {}
    // Applies a font where the terminal can; false when it can only be recorded.
    virtual bool setFont(const FontRequest&) { return false; }
    // Keeps the terminal at least this large (asks it to resize, else waits for the user).
    virtual void requireSize(int, int) {}
    // Closing the terminal (hang-up) or a termination request becomes kHangupEvent, so that
    // the program ends in order; unclaimed, they end the process at once.
    virtual void claimClose(bool) {}
};

Backend& device();
// Installs a back-end for the rest of the run (or until the next install) and redraws.
void installDevice(std::unique_ptr<Backend> backend);

}  // namespace vemo::term
