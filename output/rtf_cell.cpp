// Cell definitions and the border matrix of RTF tables.
#include "output/rtf_cell.h"

namespace vemo::rtf {

std::string_view borderWord(Border b) {
    switch (b) {
        case Border::Dot: return "brdrdot\\brdrw10";
        case Border::Single: return "brdrs\\brdrw10";
        case Border::Thick: return "brdrs\\brdrw45";
        case Border::Double: return "brdrdb\\brdrw10";
        case Border::None: break;
    }
    return "brdrnone";
}

void appendCellDefinition(std::string& out, const CellDefinition& cell) {
    const auto side = [&](std::string_view word, Border b) {
        out += word;
        out += borderWord(b);
        out += '\n';
    };
    out += cell.verticalAlignment;
    side("\\clbrdrt\\", cell.borders.top);
    side("\\clbrdrl\\", cell.borders.left);
    side("\\clbrdrb\\", cell.borders.bottom);
    side("\\clbrdrr\\", cell.borders.right);
    if (cell.shaded) out += "\\clshdng1500\n";
    out += "\\cellx";
    out += std::to_string(cell.rightEdge);
    out += '\n';
}

CellBorders bordersAt(size_t index, size_t count, Border top, Border bottom, Border outer) {
    // A single cell is closed on both sides by the outer border.
    const Border left = index == 0 ? outer : Border::Single;
    const Border right = index + 1 >= count ? outer : Border::Single;
    return {top, left, bottom, right};
}

CellBorders Frame::firstHeader(size_t index, size_t count) const {
    if (!drawn) return {};
    return bordersAt(index, count, outer(), Border::None, outer());
}

CellBorders Frame::secondHeader(size_t index, size_t count, bool hasFirst) const {
    if (!drawn) return {};
    const Border top = statement && !hasFirst ? Border::Single : Border::None;
    return bordersAt(index, count, top, statement ? Border::Double : Border::Thick, outer());
}

CellBorders Frame::body(size_t index, size_t count, bool firstRow, bool lastRow) const {
    if (!drawn) return {};
    Border top = statement ? Border::Single : Border::Dot, bottom = statement ? Border::Single : Border::None;
    if (firstRow && !lastRow) {
        top = statement ? Border::Double : Border::Thick;
        bottom = statement ? Border::Single : Border::Dot;
    }
    return bordersAt(index, count, top, bottom, outer());
}

}  // namespace vemo::rtf
