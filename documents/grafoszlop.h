// The trend-arrow copy of a statement extract of the analysis: the extract under its code
// followed by "SEG" with one more column that shows, in the printer's arrow font, whether a
// row's current-year amount (column D) rose or fell against the previous year (column C).
#pragma once

#include <string>

namespace vemo {

// The printer's symbol face the arrow letters are drawn in.
inline constexpr const char* kArrowFont = "Wingdings 3";

// The arrow letter of a row: "g" equal; a rise "h" from a previous 0, else "k"; a fall "i"
// from a previous 0, else "m".
char trendArrow(double previous, double current);

// GRAFOSZLOP: with the arrow font offered and the notes' print parameter "graf_oszlop" set,
// the copy is rebuilt (an old one deleted first) and its code returned; otherwise, or when the
// table has no head, the table's own code.
std::string GRAFOSZLOP(const std::string& table, bool arrowFontOffered);

}  // namespace vemo
