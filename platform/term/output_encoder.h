// The flush: turns the grid's changed cells into the bytes a terminal needs to show them.
// Each cell's byte becomes the UTF-8 form of its Unicode column in the current character
// table, whatever the locale, so box glyphs and Hungarian letters are exact; colours are
// ANSI SGR (16 colours with bright backgrounds, or 8 with bold for bright text); the cursor
// moves with CUP only where a run of changes is not contiguous. The encoder remembers what the
// terminal shows, so a cell rewritten with the same contents costs nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/term/cell_grid.h"
#include "platform/values/codepage.h"

namespace vemo::term {

class OutputEncoder {
public:
    explicit OutputEncoder(int colors = 16);

    // Appends the bytes for the grid's changed cells to out (the grid's change marks stay).
    void encode(const CellGrid& grid, std::string& out);
    // Appends the cursor placement and shape (0 hides it).
    void encodeCursor(int row, int col, int shape, std::string& out);
    // The terminal's picture is unknown (cleared, resized): the next encode sends every cell.
    void invalidate();

private:
    void moveTo(int row, int col, std::string& out);

    std::array<std::string, 256> sgr_;  // attribute -> SGR sequence
    std::vector<Cell> shown_;
    int rows_ = 0;
    int cols_ = 0;
    bool everything_ = true;
    cp::Table table_ = cp::Table::HU852;
    int attr_ = -1;    // attribute in force on the terminal, -1 unknown
    int row_ = -1;     // terminal cursor, -1 unknown
    int col_ = -1;
    int shape_ = -1;
};

}  // namespace vemo::term
