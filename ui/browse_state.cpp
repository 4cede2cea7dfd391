// Browse state, the array mover and the scroll bar.
#include "ui/browse_state.h"

#include <algorithm>

#include "platform/term/screen.h"
#include "ui/boxchar.h"

namespace vemo {

using term::parseColor;
using term::screen;

Value newBrowseState(int position, int count, Value barMode, bool wheelCapture, int first) {
    return Value::array({Value(position), Value(count), std::move(barMode), Value(wheelCapture), Value(), Value(first), Value()});
}

const Value& browseField(const term::Browse& b, int n) {
    if (!b.cargo.isArray() || n < 1 || static_cast<size_t>(n) > b.cargo.arr().size()) return kNil;
    return b.cargo.arr()[static_cast<size_t>(n - 1)];
}

void setBrowseField(term::Browse& b, int n, Value v) {
    if (b.cargo.isArray() && n >= 1 && static_cast<size_t>(n) <= b.cargo.arr().size())
        b.cargo.arr()[static_cast<size_t>(n - 1)] = std::move(v);
}

namespace {
int firstPosition(const term::Browse& b) { return std::max(1, browseField(b, 6).asInt(1)); }
}  // namespace

int ARRAYSKIPPER(int n, term::Browse& b, int* pageMove) {
    int pos = browseField(b, 1).asInt(1), count = browseField(b, 2).asInt(0);
    int first = firstPosition(b), last = first + std::max(count, 1) - 1;
    if (pageMove) {
        *pageMove = 0;
        if (n < 0 && pos <= first) *pageMove = 5;
        if (n > 0 && pos >= last) *pageMove = 24;
    }
    int target = std::clamp(pos + n, first, last);
    setBrowseField(b, 1, Value(target));
    return target - pos;
}

std::string SZINKOD(const term::Browse& b, int n) {
    std::string list;
    for (char c : b.colorSpec)
        if (c != ' ') list += c;
    size_t from = 0;
    for (int i = 1; i < n; ++i) {
        from = list.find(',', from);
        if (from == std::string::npos) return {};
        ++from;
    }
    return n < 1 ? std::string() : list.substr(from, list.find(',', from) - from);
}

int SHOWBARPOZ(const term::Browse& b) {
    const int top = b.nTop, bottom = b.nBottom, height = bottom - top + 1;
    const int pos = browseField(b, 1).asInt(1) - firstPosition(b) + 1;
    const int count = browseField(b, 2).asInt(0);
    int row;
    if (pos <= 1)
        row = top + 1;
    else if (pos >= count)
        row = bottom - 1;
    else
        row = static_cast<int>(pos / (static_cast<double>(count) / height)) + top + 1;
    return std::clamp(row, top + 1, std::max(top + 1, bottom - 1));
}

void SHOWBAR(const term::Browse& b, bool colour) {
    const Value& mode = browseField(b, 3);
    if (!mode.isLogical()) return;
    term::Screen& s = screen();
    const int col = b.nRight + 2;
    term::DispBatch batch;
    // The bar runs in the frame's column: the frame line the character above the top row
    // tells (a single or a double line, else none) is kept under it, so that the frame reads
    // whole with the bar on it.
    const uint8_t above = s.cellAt(b.nTop - 1, col).ch;
    const std::string single = BOXCHAR(Value("single")), dbl = BOXCHAR(Value("double"));
    std::string line = " ";
    if (above == static_cast<uint8_t>(single[3]) || above == static_cast<uint8_t>(single[2])) line = single.substr(3, 1);
    if (above == static_cast<uint8_t>(dbl[3]) || above == static_cast<uint8_t>(dbl[2])) line = dbl.substr(3, 1);
    if (!mode.logical() && browseField(b, 2).asInt(0) <= b.rowCount()) {
        // Everything fits: the frame alone.
        for (int r = b.nTop; r <= b.nBottom; ++r) s.dispOutAt(r, col, line, s.cellAt(r, col).attr);
        return;
    }
    const term::Attr arrow = *parseColor("R/W"), track = *parseColor("N+/W");
    s.dispOutAt(b.nTop, col, "\x1E", arrow);
    for (int r = b.nTop + 1; r < b.nBottom; ++r) s.dispOutAt(r, col, line, track);
    s.dispOutAt(b.nBottom, col, "\x1F", arrow);
    s.dispOutAt(SHOWBARPOZ(b), col, line, *parseColor(colour ? "W/GB" : "W/N*"));
}

}  // namespace vemo
