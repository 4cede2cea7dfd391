// The developers' test filling of a company's forms (SORSZAMOZ) and the code-table name of a
// template cell (KODTABLANEVE).
#pragma once

#include <string>

namespace vemo {

// The code table bound to a cell of a template table (`kodtab` of the template folder; the
// statement tables by their first two letters), upper case; "" when none.
std::string KODTABLANEVE(const std::string& table, const std::string& rowId, char column);
// Fills the data cells of the form (and of the "KJX" tables for a calculation form) of the
// open period with test values; the number of cells written.
int fillTestValues(const std::string& code, double step);
// Asks "Sorszámoz?", the form's code and the step, and fills.
void SORSZAMOZ();

}  // namespace vemo
