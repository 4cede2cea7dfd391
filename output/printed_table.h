// What the table writers (the RTF writer and the page printer) read of a report table they
// print: its head (`tablafej`, with the column description of the report model where the
// table is loaded, since a print may have changed it there) and its printed rows (`tabla`:
// not left out, not separators, within a page's row orders), each from the data folder of
// the code in work areas of their own.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vemo {

struct PrintedHead {
    bool found = false;
    std::string types, lengths, decimals, igazitas, totals, frameStyle;
    std::vector<int> widths;  // display widths by column
    bool frame = false, title = false;
    std::vector<std::string> groups;  // FEJSOR1A .. FEJSOR1O
};
PrintedHead readPrintedHead(const std::string& table);

struct PrintedRow {
    std::string id;         // padded
    char info = ' ';        // SORINFO
    std::string cellInfo;   // CELLAINFO, a digit per column
    std::string marks;      // JELLEMZO, a character per column
    std::string cells;      // OSZLOP: the columns the row has cells in
    std::string cellFrames; // CELLAKERET, three characters per column
};
// The rows of the table printed; a page takes those by row order from the first up to but not
// including the last.
std::vector<PrintedRow> readPrintedRows(const std::string& table, const std::optional<std::pair<int, int>>& orders = {});

// The character at a position of a per-column field (blank past its end).
inline char columnChar(const std::string& s, size_t i) { return i < s.size() ? s[i] : ' '; }

}  // namespace vemo
