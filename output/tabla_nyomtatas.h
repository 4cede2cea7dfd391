// A report table on the page printer: a statement's print unit, or a table inside a printed
// document. The table's rows become the rows of a grid (tgrid.h) whose column widths are
// measured from the data, whose header cells carry the group and column captions, and whose
// cells take the weight, colours and frames the rows ask for (CELLAINFO, CELLAKERET, SORINFO).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/printed_table.h"
#include "output/tprinter.h"

namespace vemo {

// One table print.
struct TablaEgyseg {
    std::string head;  // the table whose head lays it out (a page's own code for a page)
    std::string rows;  // the table whose rows are printed ("": the head's)
    std::optional<std::pair<int, int>> orders;  // a page: row orders from first, last excluded
    std::string caption;  // the grid's title ("" none)
    bool page = false, subTable = false;
};

// TABLA: prints the unit at the printer's position; false, with nothing printed, when the
// table has no head or no printed row (or the grid was stopped).
bool TABLA(TPrinterBase& printer, const TablaEgyseg& unit);

// The printed text of one cell and how it stands in the cell (alignment 0 left, 2 right,
// 6 centred); symbol: the cell is drawn in the symbol face of the trend arrows.
struct NyomtatottCella {
    std::string text;
    int align = 0;
    bool symbol = false;
    bool operator==(const NyomtatottCella&) const = default;
};
// SHOWBLOCK: the cell of the row in the column (letter) of the table; totals is the head's
// OSSZESEN. Numbers take the separators in force (the print run's).
NyomtatottCella SHOWBLOCK(const std::string& table, const PrintedRow& row, char column, const std::string& totals);

// FEJTOMB: per column its header lines: the first-line (group) caption ("" none, NIL where a
// caption to the left spans the column) and the second-line caption. Empty when no column
// has a caption.
std::vector<Value> FEJTOMB(const std::string& table, size_t columns, const std::vector<std::string>& groups);

// HELYIGENY: the widest of the texts in Times New Roman of the size (bold where flagged) plus
// two character widths of the printer's font; the printer's font is kept.
int HELYIGENY(TPrinterBase& printer, const std::vector<std::string>& texts, double size, const std::vector<bool>& bold = {});
// HELYIG: the widest of the texts in the printer's font.
int HELYIG(TPrinterBase& printer, const std::vector<std::string>& texts);

// W_TABLNY: the current `tablafej` table prepared for printing with the mode (ELOKESZIT) and
// printed inside a document: half a line down, its title when it is printed, the grid, a page
// break when asked, half a line down, and its charts when the run prints charts. False when
// there was nothing to print.
bool W_TABLNY(int mode, TPrinterBase& printer, bool pageBreak = false);

}  // namespace vemo
