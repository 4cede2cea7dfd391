// Copying a report table under a new code and deleting a table with its sub-tables, in the
// company database of the open period (`tablafej`, `tabfej`, `kodtab`, `tabla`, `cellak`;
// the sub-table links of `kistabla` in the standard folder). Every record is written under a
// record lock released at once.
#pragma once

#include <string>

namespace vemo {

// TABLAMASOL: a copy of table `from` under code `to`: its head and header texts and, with all,
// its code bindings, rows and the cells of the columns given (default: as many letters as
// the head's type string has). False, with nothing written, when `from` has no head.
bool TABLAMASOL(const std::string& from, const std::string& to, const std::string& columns = {}, bool all = true);

// The template folder's head, header texts, rows and cells of the table appended to the
// period's tables (the caller has deleted the period's own first). False when the template
// has no head for it.
bool copyTemplateTable(const std::string& table);

// TABLATOROL: the table and every sub-table linked to it dropped from the model and deleted:
// heads and header texts (when heads is set), code bindings, rows and cells.
void TABLATOROL(const std::string& table, bool heads = true);

}  // namespace vemo
