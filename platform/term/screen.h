// The screen as the program draws on it: the cell grid seen through the selected window,
// the colour list (SETCOLOR), the cursor, display batching (DISPBEGIN/DISPEND), boxes,
// scrolling, saved regions and overlapping windows that restore what they cover.
//
// Coordinates are relative to the selected window: row 0, column 0 is its top-left cell and
// maxRow()/maxCol() its last; drawing is clipped to it. Window 0 is the whole screen. The
// screen is flushed to the device when the program waits for input, when the outermost
// DISPEND closes a batch, and at most every few dozen milliseconds while it draws outside a
// batch (so a progress box is seen during long work).
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/cell_grid.h"
#include "platform/term/color.h"

namespace vemo::term {

struct Rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool contains(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
};

// Cursor shapes of SETCURSOR.
enum CursorShape : int { SC_NONE = 0, SC_NORMAL = 1, SC_INSERT = 2, SC_SPECIAL1 = 3, SC_SPECIAL2 = 4 };

class Screen {
public:
    static constexpr int kRows = 45;
    static constexpr int kCols = 100;

    Screen();
    // A blank grid of this size with only window 0 (start-up and tests).
    void reset(int rows = kRows, int cols = kCols);
    CellGrid& grid() { return grid_; }
    const CellGrid& grid() const { return grid_; }

    // Geometry of the selected window.
    int maxRow() const { return win().rect.bottom - win().rect.top; }
    int maxCol() const { return win().rect.right - win().rect.left; }
    const Rect& windowRect() const { return win().rect; }

    // Colours: the list of SETCOLOR, kept in step with SET COLOR.
    const ColorSpec& colors() const { return colors_; }
    Attr standard() const { return colors_.slot[kStandard]; }
    std::string setColor(std::string_view list);  // returns the previous list
    void setColors(const ColorSpec& spec);

    // Cursor, relative to the selected window.
    int row() const { return win().cursorRow; }
    int col() const { return win().cursorCol; }
    void setPos(int r, int c);
    int cursorShape() const { return cursorShape_; }
    int setCursorShape(int shape);  // returns the previous shape

    // Drawing, relative to the selected window.
    void dispOut(std::string_view text) { dispOut(text, standard()); }
    void dispOut(std::string_view text, Attr a);  // at the cursor, which moves past it
    void dispOutAt(int r, int c, std::string_view text, Attr a);
    void dispOutAt(int r, int c, std::string_view text) { dispOutAt(r, c, text, standard()); }
    // frame: eight characters clockwise from the top-left corner, a ninth fills the inside.
    void dispBox(int t, int l, int b, int r, std::string_view frame, Attr a);
    void fill(int t, int l, int b, int r, uint8_t ch, Attr a);
    void paint(int t, int l, int b, int r, Attr a);  // recolours, characters stay
    // Moves the area's contents up (v > 0) or left (h > 0); v = h = 0 clears it.
    void scroll(int t, int l, int b, int r, int v, int h);
    void cls();
    // Saved regions hold three bytes per cell: the character and the attribute, low byte first.
    std::string save(int t, int l, int b, int r) const;
    void restore(int t, int l, int b, int r, std::string_view saved);
    Cell cellAt(int r, int c) const;  // a blank cell outside the screen

    // Batching and flushing.
    void dispBegin() { ++dispCount_; }
    void dispEnd();
    int dispCount() const { return dispCount_; }
    void flush();
    void redrawAll();  // the device lost its picture (resize, new device)

    // Windows. Opening takes absolute screen coordinates (clipped to the screen), saves what
    // it covers, selects the new window and returns its handle (1, 2, ...).
    int wOpen(int t, int l, int b, int r, bool clear);
    // Selects a window by handle; returns the previous handle, or -1 when there is no such.
    int wSelect(int handle);
    // Closes the selected window (restoring what it covered) and selects the topmost one
    // left; returns its handle. Window 0 cannot be closed.
    int wClose();
    int wSelected() const { return windows_[current_].handle; }
    int wTop() const { return windows_.back().handle; }
    // The topmost window standing on the screen's last rows (its bottom on the last row, its
    // top above the given number of rows); 0, the screen itself, when none does.
    int wOverBottomRows(int rows) const;
    void wCloseAll();

private:
    struct Window {
        int handle = 0;
        Rect rect;
        std::string saved;  // what it covers (absolute rectangle rect)
        int cursorRow = 0;
        int cursorCol = 0;
    };
    const Window& win() const { return windows_[current_]; }
    Window& win() { return windows_[current_]; }
    void put(int r, int c, uint8_t ch, Attr a);  // relative, clipped to the window
    void drawn();                                 // a change: flush when due
    std::string saveAbs(const Rect& r) const;
    void restoreAbs(const Rect& r, std::string_view saved, const Rect& clip);

    CellGrid grid_;
    std::vector<Window> windows_;
    size_t current_ = 0;
    int nextHandle_ = 1;
    ColorSpec colors_;
    int cursorShape_ = SC_NORMAL;
    int dispCount_ = 0;
    bool cursorMoved_ = true;
    std::chrono::steady_clock::time_point lastFlush_{};
};

Screen& screen();

// Keeps a batch open for a scope: everything drawn in it is shown at once.
class DispBatch {
public:
    DispBatch() { screen().dispBegin(); }
    ~DispBatch() { screen().dispEnd(); }
    DispBatch(const DispBatch&) = delete;
    DispBatch& operator=(const DispBatch&) = delete;
};

}  // namespace vemo::term
