// The column setting of a company's statements: how many value columns the balance sheet
// and the profit-and-loss account have (one, two or three, the profit-and-loss account also
// in the many-column layout of basic and business activity) follows the company data, in
// the headers, header texts and rows of the period's statement tables, and the figures
// already entered move to the columns of the new layout. Reads the company object CA and
// its snapshot CAO, the `etalon` rows; writes `tablafej`, `tabfej`, `tabla`, `cellak` of the
// period folder and the forms' stamps.
#pragma once

#include <string>

namespace vemo {

// Applies the company's column count and many-column choice to its statement tables; for an
// existing company only when they differ from the snapshot.
void BESZ_BEALLITAS(bool newCompany);

// The header of a statement table for a layout: type letters, display widths and data widths.
struct StatementHeader {
    std::string types, displayWidths, dataWidths;
};
StatementHeader PARAM_KEPZES(const std::string& code, int columnCount, bool manyColumns, int widthOfA);

// The width of column A of the tables whose code begins with the same two letters: their
// longest column-A text, never narrower than the shipped forms' six places.
int AOSZLOPMERET(const std::string& folder, const std::string& code);

// The value columns and computed columns of a row in a layout (OSZLOP_BEALLIT).
struct RowColumns {
    std::string data, computed;
};
RowColumns rowColumns(const std::string& code, bool computedRow, int columnCount, bool manyColumns);

}  // namespace vemo
