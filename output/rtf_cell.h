// The RTF writer's own description of a table cell (its right edge, the four borders, the
// vertical alignment and the shading) and the border matrix of the tables: which border each
// side of a header or body cell gets by the cell's place in its row and the row's place in the
// table. Statement tables are framed solid with a double rule under the header; other tables
// get dotted inner lines and a thick rule.
#pragma once

#include <string>
#include <string_view>

namespace vemo::rtf {

enum class Border { None, Dot, Single, Thick, Double };

// The control words of a border ("brdrnone", "brdrdot\brdrw10", ...).
std::string_view borderWord(Border b);

struct CellBorders {
    Border top = Border::None, left = Border::None, bottom = Border::None, right = Border::None;
    bool operator==(const CellBorders&) const = default;
};

struct CellDefinition {
    int rightEdge = 0;
    CellBorders borders;
    std::string_view verticalAlignment;  // "\clvertalb", "\clvertalt" or none
    bool shaded = false;
};

// Appends the definition's lines (CELLA), each ended by "\n".
void appendCellDefinition(std::string& out, const CellDefinition& cell);

// The borders of the cell at index of count cells in a row whose top and bottom borders are
// given and whose outer sides are `outer`: inner sides single, the outer sides `outer`.
CellBorders bordersAt(size_t index, size_t count, Border top, Border bottom, Border outer);

// What a table's frame is made of: none without KERET; a statement table's, or another's.
struct Frame {
    bool drawn = false;      // KERET
    bool statement = false;  // a statement table (M, E, K, T, or Y and one of them)

    Border outer() const { return drawn && statement ? Border::Single : Border::None; }
    // The header rows: the first (group captions), the second (column captions; hasFirst:
    // a first row stands above it).
    CellBorders firstHeader(size_t index, size_t count) const;
    CellBorders secondHeader(size_t index, size_t count, bool hasFirst) const;
    // A body row: first and last of the printed rows (a single row is the last).
    CellBorders body(size_t index, size_t count, bool firstRow, bool lastRow) const;
};

}  // namespace vemo::rtf
