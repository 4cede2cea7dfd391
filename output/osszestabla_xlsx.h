// The review workbook of the template tables: every report table attached to an answer of
// the six template documents (`etalon`), one sheet per document kind, in the DOC folder.
// Reads `dokk`, `dokr`, `doku`, `dokf`, `dokv`, `dokh`, `valasz`, `tablak`, `tablafej`,
// `tabfej`, `tabla` and `cellak` of the template folder, read-only.
#pragma once

#include <string>
#include <vector>

#include "output/xlsx_writer.h"
#include "platform/values/value.h"

namespace vemo {

// One sheet of the workbook: its name and its keyed records (program texts, CP852).
struct TemplateSheet {
    std::string name;
    Value records;  // array of hashes
};

// The sheets of the template folder's documents; a kind whose answers carry no table has
// none. Empty when a table the export reads is missing (*missing names it then). What is read
// is kept for the next call while the template tables' files keep their stamps, and handed
// out again: the records are shared between calls and only read.
std::vector<TemplateSheet> templateTableSheets(const std::string& templateFolder, std::string* missing = nullptr);

// Writes the sheets into a workbook at the path; false (the workbook not written, no file
// left under the name) when the writer failed.
bool writeTemplateWorkbook(TXlsxWriter& writer, const std::vector<TemplateSheet>& sheets, const std::string& path);

// The column headings of a template table: per column, its second-line caption, with its
// first-line group caption in brackets before it when it has one.
std::vector<std::string> OSZLOPNEV_XLS(const std::string& table, const std::string& templateFolder);

// Where the export writes: Vemo-tablazatok.xlsx in the DOC folder (made when missing).
std::string templateWorkbookPath();

// The export with its notice ("Excel file neve: ...") or the reason it was not written.
void OSSZESTABLA_XLSX();

}  // namespace vemo
