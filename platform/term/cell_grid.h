// The cell grid: one CP852 byte and one colour attribute per screen position, and the
// columns changed since the last flush, row by row. Everything drawn on the screen lands
// here first; a back-end reads the changed cells when the screen is flushed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/term/color.h"

namespace vemo::term {

struct Cell {
    uint8_t ch = ' ';
    Attr attr = kDefaultAttr;
    bool operator==(const Cell&) const = default;
};

class CellGrid {
public:
    struct Span {  // changed columns of a row, [from, to]; from > to when unchanged
        int from;
        int to;
    };

    CellGrid(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

    const Cell& at(int r, int c) const { return cells_[static_cast<size_t>(r) * cols_ + c]; }
    // Writes one cell (ignored outside the grid) and records the change.
    void set(int r, int c, Cell cell) {
        if (!contains(r, c)) return;
        Cell& dst = cells_[static_cast<size_t>(r) * cols_ + c];
        if (dst == cell) return;
        dst = cell;
        Span& s = dirty_[r];
        if (c < s.from) s.from = c;
        if (c > s.to) s.to = c;
        anyDirty_ = true;
    }

    bool dirty() const { return anyDirty_; }
    const Span& dirtySpan(int r) const { return dirty_[r]; }
    void markAllDirty();
    void clearDirty();

private:
    int rows_;
    int cols_;
    std::vector<Cell> cells_;
    std::vector<Span> dirty_;
    bool anyDirty_ = false;
};

}  // namespace vemo::term
