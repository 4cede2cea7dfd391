// Text extents for fitting spreadsheet columns: advance widths of a Calibri-like
// proportional face, in thousandths of an em, so that a column can be made as wide as its
// widest text. Only the ratio of two extents in one font matters to the caller (a text
// against "1234567"), so the size of the font scales both and drops out; a bold face is a
// little wider on letters, not on digits.
#pragma once

#include <string>
#include <string_view>

namespace vemo::xlsx {

struct Font {
    std::string name = "Calibri";
    bool bold = false;
    bool italic = false;
    double height = 11;  // points
};

// The extent of a UTF-8 text in the font, in thousandths of an em times the height in
// points (so that texts in fonts of different sizes compare).
double textExtent(std::string_view utf8, const Font& font);
// More than the extent of any UTF-8 text of so many bytes in the font: a caller that keeps the
// widest extent need not measure a text whose bound does not pass it.
double textExtentBound(size_t bytes, const Font& font);

}  // namespace vemo::xlsx
