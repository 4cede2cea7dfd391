// Table-level services around the cells: a table's name and parameters (widths, types,
// currency, unit) and its dropping from the model by name.
// Read the period's `tablafej` and `tabla` (every table opened and closed here) and the
// report model.
#pragma once

#include <string>

#include "platform/values/value.h"

namespace vemo {

// The trimmed name of a table (default: the current `tablafej` row's); the row stays.
std::string TN(const std::string& table = {});
// "meret" (array of widths), "tipus", "dnem" or "megyseg" of the current `tablafej` row.
Value TABLAFEJPARAM(const std::string& what = "meret");
// A parameter of a table (from its loaded head, else its `tablafej` row) or, "ctipus", of a
// row; with a column letter the element or character at that column.
Value PARAMETER_DBF(const std::string& table, const std::string& row, const std::string& column, const std::string& what);

}  // namespace vemo
