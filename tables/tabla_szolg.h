// Table-level services around the cells: a report table copied under a new code, a table
// deleted with its sub-tables, its name and parameters (widths, types, currency, unit).
// Work on the period's `tablafej`, `tabfej`, `kodtab`, `tabla`, `cellak` and the standard
// folder's `kistabla`, every table opened and closed here, every write under a record lock.
#pragma once

#include <string>

#include "platform/values/value.h"

namespace vemo {

// The trimmed name of a table (default: the current `tablafej` row's); the row stays.
std::string TN(const std::string& table = {});
// Copies the table's header, column headers and, with all, its code lists, rows and the
// cells of the given column letters (default: one letter per column of its type string).
void TABLAMASOL(const std::string& from, const std::string& to, const std::string& columns = {}, bool all = true);
// Deletes the table and every sub-table that `kistabla` lists for it: with heads their
// `tablafej` and `tabfej` rows, always their `kodtab`, `tabla` and `cellak` rows.
void TABLATOROL(const std::string& table, bool heads = true);
// "meret" (array of widths), "tipus", "dnem" or "megyseg" of the current `tablafej` row.
Value TABLAFEJPARAM(const std::string& what = "meret");
// A parameter of a table (from its loaded head, else its `tablafej` row) or, "ctipus", of a
// row; with a column letter the element or character at that column.
Value PARAMETER_DBF(const std::string& table, const std::string& row, const std::string& column, const std::string& what);

}  // namespace vemo
