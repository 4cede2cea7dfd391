// Grid-to-terminal encoding.
#include "platform/term/output_encoder.h"

#include <charconv>

#include "platform/term/utf8.h"

namespace vemo::term {
namespace {

void appendNumber(std::string& out, int n) {
    char buf[12];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

// SGR for one attribute: ANSI colour order is black red green yellow blue magenta cyan white,
// the console's is black blue green cyan red magenta brown white.
std::string sgrFor(int attr, int colors) {
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
    std::string s = "\x1b[0;";
    if (colors >= 16) {
        appendNumber(s, fg & 8 ? 90 + kAnsi[fg & 7] : 30 + kAnsi[fg]);
        s += ';';
        appendNumber(s, bg & 8 ? 100 + kAnsi[bg & 7] : 40 + kAnsi[bg]);
    } else {
        if (fg & 8) s += "1;";
        appendNumber(s, 30 + kAnsi[fg & 7]);
        s += ';';
        appendNumber(s, 40 + kAnsi[bg & 7]);
    }
    s += 'm';
    return s;
}

}  // namespace

OutputEncoder::OutputEncoder(int colors) {
    for (int a = 0; a < 256; ++a) sgr_[a] = sgrFor(a, colors);
}

void OutputEncoder::invalidate() {
    everything_ = true;
    attr_ = row_ = col_ = shape_ = -1;
}

void OutputEncoder::moveTo(int row, int col, std::string& out) {
    if (row == row_ && col == col_) return;
    out += "\x1b[";
    appendNumber(out, row + 1);
    out += ';';
    appendNumber(out, col + 1);
    out += 'H';
    row_ = row;
    col_ = col;
}

void OutputEncoder::encode(const CellGrid& grid, std::string& out) {
    if (grid.rows() != rows_ || grid.cols() != cols_ || cp::current() != table_) {
        rows_ = grid.rows();
        cols_ = grid.cols();
        table_ = cp::current();
        shown_.assign(static_cast<size_t>(rows_) * cols_, Cell{});
        everything_ = true;
    }
    const Utf8Glyphs& g = glyphs(table_);
    for (int r = 0; r < rows_; ++r) {
        CellGrid::Span span = everything_ ? CellGrid::Span{0, cols_ - 1} : grid.dirtySpan(r);
        Cell* shown = &shown_[static_cast<size_t>(r) * cols_];
        for (int c = span.from; c <= span.to; ++c) {
            const Cell& cell = grid.at(r, c);
            if (!everything_ && shown[c] == cell) continue;
            shown[c] = cell;
            moveTo(r, c, out);
            if (cell.attr != attr_) {
                out += sgr_[cell.attr & 0xFF];
                attr_ = cell.attr;
            }
            if (cell.ch == 0x7F)
                out += "\xE2\x8C\x82";  // U+2302: DEL would not move the terminal's cursor
            else
                out.append(g.bytes[cell.ch].data(), g.length[cell.ch]);
            // After the last column the terminal's cursor position is uncertain (pending wrap).
            col_ = c + 1 < cols_ ? c + 1 : -1;
        }
    }
    everything_ = false;
}

void OutputEncoder::encodeCursor(int row, int col, int shape, std::string& out) {
    if (shape != shape_) {
        // DECSCUSR: 4 underline for the normal cursor, 2 block for insert and the special ones.
        out += shape == 0 ? "\x1b[?25l" : shape == 1 ? "\x1b[?25h\x1b[4 q" : "\x1b[?25h\x1b[2 q";
        shape_ = shape;
    }
    if (shape != 0) moveTo(row, col, out);
}

}  // namespace vemo::term
