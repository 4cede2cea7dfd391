// The extracts of the statements that the numerical analysis prints (items 1 and 2): the
// statement rows marked for the analysis (`tabla.DOKTART` 3) copied into a document table
// "DK" + form code with last year's and this year's amounts and, as the company's settings
// ask (MERLEGOSZL for the balance sheet, EREDMOSZL for the P&L account), the change in value
// and in percent. Reads the statement, `elemznev` (standard folder) and the captions of the
// templates DELEMZK and DELEMZ; writes `tablafej`, `tabfej`, `tabla` and `cellak` of the period.
#pragma once

#include <string>

namespace vemo {

// The extract's code of a statement form ("MA" gives "DKMA").
std::string kivonatKod(const std::string& form);
// Whether the form's extract exists in the period.
bool kivonatLetezik(const std::string& form);

// The change-column setting of the company for the form's kind (0 none, 1 value, 2 percent,
// 3 both).
int kivonatBeallitas(const std::string& form);

// VALTKEPEZ: deletes the form's old extract (or, when there is none, the first table whose code
// begins with the same three letters) and, unless deleteOnly, builds it again from the rows of
// the form marked for the analysis. False when the form has no such row.
bool VALTKEPEZ(const std::string& form, bool deleteOnly = false);

// VALTSZAMOL: the extract's header texts, layout and change columns by the company's setting.
void VALTSZAMOL(const std::string& form);

// VALTKEPHEZ: header texts (from DELEMZK and DELEMZ), types, lengths and decimals of the table
// by the setting.
void VALTKEPHEZ(const std::string& table, int setting);

// MERET_KEPZES: the display widths of a table with the text columns A and B and n value
// columns, filling 93 characters; as three-digit numbers.
std::string MERET_KEPZES(const std::string& table, int valueColumns);
// The same from the longest text of column A.
std::string kivonatMeretek(size_t longestA, int valueColumns);

}  // namespace vemo
