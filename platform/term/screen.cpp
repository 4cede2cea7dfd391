// Drawing on the cell grid through the selected window, and the window stack.
#include "platform/term/screen.h"

#include <algorithm>

#include "platform/term/backend.h"
#include "platform/values/settings.h"

namespace vemo::term {
namespace {

// While the program draws outside a batch, the device sees the screen at least this often.
constexpr auto kFlushInterval = std::chrono::milliseconds(30);

Rect clipped(Rect r, const CellGrid& g) {
    r.top = std::clamp(r.top, 0, g.rows() - 1);
    r.left = std::clamp(r.left, 0, g.cols() - 1);
    r.bottom = std::min(r.bottom, g.rows() - 1);
    r.right = std::min(r.right, g.cols() - 1);
    return r;
}

}  // namespace

Screen& screen() {
    static Screen s;
    return s;
}

Screen::Screen() : grid_(kRows, kCols) { reset(); }

void Screen::reset(int rows, int cols) {
    grid_ = CellGrid(rows, cols);
    windows_.assign(1, Window{0, Rect{0, 0, rows - 1, cols - 1}, {}, 0, 0});
    current_ = 0;
    nextHandle_ = 1;
    dispCount_ = 0;
    cursorMoved_ = true;
    colors_ = ColorSpec{}.with(settings().color);
}

std::string Screen::setColor(std::string_view list) {
    std::string previous = colors_.text();
    setColors(colors_.with(list));
    return previous;
}

void Screen::setColors(const ColorSpec& spec) {
    colors_ = spec;
    settings().color = colors_.text();
}

void Screen::setPos(int r, int c) {
    win().cursorRow = r;
    win().cursorCol = c;
    cursorMoved_ = true;
}

int Screen::setCursorShape(int shape) {
    int previous = cursorShape_;
    if (shape >= SC_NONE && shape <= SC_SPECIAL2 && shape != cursorShape_) {
        cursorShape_ = shape;
        cursorMoved_ = true;
    }
    return previous;
}

void Screen::put(int r, int c, uint8_t ch, Attr a) {
    if (r < 0 || c < 0 || r > maxRow() || c > maxCol()) return;
    grid_.set(win().rect.top + r, win().rect.left + c, Cell{ch, a});
}

void Screen::dispOut(std::string_view text, Attr a) {
    dispOutAt(row(), col(), text, a);
    setPos(row(), col() + static_cast<int>(text.size()));
}

void Screen::dispOutAt(int r, int c, std::string_view text, Attr a) {
    for (size_t i = 0; i < text.size(); ++i) put(r, c + static_cast<int>(i), static_cast<uint8_t>(text[i]), a);
    drawn();
}

void Screen::dispBox(int t, int l, int b, int r, std::string_view frame, Attr a) {
    if (t > b || l > r) return;
    auto piece = [&](size_t i) { return static_cast<uint8_t>(i < frame.size() ? frame[i] : ' '); };
    if (frame.size() > 8) fill(t + 1, l + 1, b - 1, r - 1, piece(8), a);
    for (int c = l + 1; c < r; ++c) {
        put(t, c, piece(1), a);
        put(b, c, piece(5), a);
    }
    for (int rr = t + 1; rr < b; ++rr) {
        put(rr, l, piece(7), a);
        put(rr, r, piece(3), a);
    }
    put(t, l, piece(0), a);
    put(t, r, piece(2), a);
    put(b, r, piece(4), a);
    put(b, l, piece(6), a);
    drawn();
}

void Screen::fill(int t, int l, int b, int r, uint8_t ch, Attr a) {
    for (int rr = t; rr <= b; ++rr)
        for (int c = l; c <= r; ++c) put(rr, c, ch, a);
    drawn();
}

void Screen::paint(int t, int l, int b, int r, Attr a) {
    for (int rr = t; rr <= b; ++rr)
        for (int c = l; c <= r; ++c) put(rr, c, cellAt(rr, c).ch, a);
    drawn();
}

void Screen::scroll(int t, int l, int b, int r, int v, int h) {
    t = std::max(t, 0);
    l = std::max(l, 0);
    b = std::min(b, maxRow());
    r = std::min(r, maxCol());
    if (t > b || l > r) return;
    // On the grid itself: the window's corner is looked up once, not per cell.
    const int top = win().rect.top, left = win().rect.left;
    const Cell blank{' ', standard()};
    std::vector<Cell> area;
    area.reserve(static_cast<size_t>(b - t + 1) * (r - l + 1));
    for (int rr = top + t; rr <= top + b; ++rr)
        for (int c = left + l; c <= left + r; ++c) area.push_back(grid_.contains(rr, c) ? grid_.at(rr, c) : blank);
    const int width = r - l + 1;
    for (int rr = t; rr <= b; ++rr)
        for (int c = l; c <= r; ++c) {
            int sr = rr + v, sc = c + h;
            bool inside = (v || h) && sr >= t && sr <= b && sc >= l && sc <= r;
            grid_.set(top + rr, left + c, inside ? area[static_cast<size_t>(sr - t) * width + (sc - l)] : blank);
        }
    drawn();
}

void Screen::cls() {
    scroll(0, 0, maxRow(), maxCol(), 0, 0);
    setPos(0, 0);
}

Cell Screen::cellAt(int r, int c) const {
    int ar = win().rect.top + r, ac = win().rect.left + c;
    return grid_.contains(ar, ac) ? grid_.at(ar, ac) : Cell{' ', standard()};
}

std::string Screen::saveAbs(const Rect& r) const {
    // Made at its size and written cell by cell: a compilation saves the whole screen under
    // its notice.
    const auto rows = static_cast<size_t>(std::max(0, r.bottom - r.top + 1)), cols = static_cast<size_t>(std::max(0, r.right - r.left + 1));
    std::string out(rows * cols * 3, '\0');
    char* to = out.data();
    const Cell outside{' ', standard()};
    for (int rr = r.top; rr <= r.bottom; ++rr)
        for (int c = r.left; c <= r.right; ++c, to += 3) {
            const Cell& cell = grid_.contains(rr, c) ? grid_.at(rr, c) : outside;
            to[0] = static_cast<char>(cell.ch);
            to[1] = static_cast<char>(cell.attr & 0xFF);
            to[2] = static_cast<char>(cell.attr >> 8);
        }
    return out;
}

void Screen::restoreAbs(const Rect& r, std::string_view saved, const Rect& clip) {
    size_t i = 0;
    for (int rr = r.top; rr <= r.bottom; ++rr)
        for (int c = r.left; c <= r.right; ++c, i += 3) {
            if (i + 3 > saved.size()) return drawn();
            if (!clip.contains(rr, c)) continue;
            Attr a = static_cast<Attr>(static_cast<uint8_t>(saved[i + 1]) | (static_cast<uint8_t>(saved[i + 2]) << 8));
            grid_.set(rr, c, Cell{static_cast<uint8_t>(saved[i]), a});
        }
    drawn();
}

std::string Screen::save(int t, int l, int b, int r) const {
    const Rect& w = win().rect;
    return saveAbs(Rect{w.top + t, w.left + l, w.top + b, w.left + r});
}

void Screen::restore(int t, int l, int b, int r, std::string_view saved) {
    // A saved region never paints outside the selected window.
    const Rect& w = win().rect;
    restoreAbs(Rect{w.top + t, w.left + l, w.top + b, w.left + r}, saved, w);
}

void Screen::dispEnd() {
    if (dispCount_ > 0 && --dispCount_ == 0) flush();
}

void Screen::drawn() {
    if (dispCount_ > 0) return;
    if (std::chrono::steady_clock::now() - lastFlush_ >= kFlushInterval) flush();
}

void Screen::flush() {
    if (!grid_.dirty() && !cursorMoved_) return;
    const Rect& w = win().rect;
    device().present(grid_, w.top + row(), w.left + col(), cursorShape_);
    grid_.clearDirty();
    cursorMoved_ = false;
    lastFlush_ = std::chrono::steady_clock::now();
}

void Screen::redrawAll() {
    grid_.markAllDirty();
    cursorMoved_ = true;
    flush();
}

int Screen::wOpen(int t, int l, int b, int r, bool clear) {
    Window w;
    w.handle = nextHandle_++;
    w.rect = clipped(Rect{t, l, b, r}, grid_);
    if (w.rect.top > w.rect.bottom) w.rect.bottom = w.rect.top;  // a window keeps at least one cell
    if (w.rect.left > w.rect.right) w.rect.right = w.rect.left;
    w.saved = saveAbs(w.rect);
    windows_.push_back(std::move(w));
    current_ = windows_.size() - 1;
    cursorMoved_ = true;
    if (clear) fill(0, 0, maxRow(), maxCol(), ' ', standard());
    return windows_.back().handle;
}

int Screen::wSelect(int handle) {
    for (size_t i = 0; i < windows_.size(); ++i)
        if (windows_[i].handle == handle) {
            int previous = wSelected();
            current_ = i;
            cursorMoved_ = true;
            return previous;
        }
    return -1;
}

int Screen::wClose() {
    if (current_ == 0) return 0;
    Window w = std::move(windows_[current_]);
    windows_.erase(windows_.begin() + static_cast<ptrdiff_t>(current_));
    restoreAbs(w.rect, w.saved, w.rect);
    current_ = windows_.size() - 1;
    cursorMoved_ = true;
    return wSelected();
}

int Screen::wOverBottomRows(int rows) const {
    const int last = grid_.rows() - 1;
    for (auto w = windows_.rbegin(); w != windows_.rend(); ++w)
        if (w->rect.bottom == last && w->rect.top <= last - rows) return w->handle;
    return 0;
}

void Screen::wCloseAll() {
    while (windows_.size() > 1) {
        current_ = windows_.size() - 1;
        wClose();
    }
    current_ = 0;
}

}  // namespace vemo::term
