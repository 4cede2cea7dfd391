// Helpers that stored expressions of the document tables call: one cell of a row read from
// the tables themselves (CADAT) and the column-shifted auxiliary copy of a table (CSUSZTAT).
#pragma once

#include <string>

#include "platform/table/work_area.h"
#include "platform/values/value.h"

namespace vemo {

// CADAT: the cell of the current record of a `tabla` area in the given column, read from a
// `cellak` area (order `cella`) by the type the row gives the column; the type's empty value
// when the cell has no record.
Value CADAT(table::WorkArea& rows, table::WorkArea& cells, char column, const std::string& language = "M");

// CSUSZTAT: when the table has an auxiliary copy defined (a header under its code followed by
// "SEG"), the copy is rebuilt from the table's rows and cells with the cells of the old columns
// moved to the new ones (a cell whose column has no new letter is left out); returns the copy's
// code, else the table's own.
std::string CSUSZTAT(const std::string& table, const std::string& oldColumns, const std::string& newColumns);

}  // namespace vemo
