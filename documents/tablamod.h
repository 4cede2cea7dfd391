// The tables of an answer: the table picker (TABLAMOD, TABLAVALASZT), the years window of the
// multi-year change tables D32 and D139 (OSZLOPFELT), the auditor picker of the auditor tables
// (KIVALASZT) and the statement view of answers 1920, 1930 and 1940 (KIEGBEVALLAS). The table
// entry itself is the document tables' module's (ST). Reads `tablak`, `tablafej`, `tabfej`,
// `kistabla`, the register and other companies' `cimek` and `cellak` (read-only); writes the
// headers of D32/D139 and the auditor cells of the target table.
#pragma once

#include <string>
#include <vector>

namespace vemo {

// The table picker of the answer; true when a table changed.
bool TABLAMOD(int vazon);
// A list chooser over the tables' titles: purpose 1 view/edit, 2 take-over, 3 choice. The
// chosen code, "" on Esc.
std::string TABLAVALASZT(const std::vector<std::string>& codes, int purpose);
// The years window of D32 and D139; true when the table has a layout afterwards.
bool OSZLOPFELT(const std::string& table);
// The layout of a multi-year change table for the years given (0: none): the header texts
// "2B".."2F", TIPUS, MERET and HOSSZ. Nothing for a table without a header.
void multiYearLayout(const std::string& table, const std::vector<int>& years);
// Whether the years may stand: each 0 or above the one before, the first not before the
// founding year, none after a 0.
bool yearsValid(const std::vector<int>& years, int foundingYear);

// One auditor (person or firm) found in the companies of the register.
struct AuditorChoice {
    std::string name, firm, address, identifier;
    bool fromAddressBook = false;  // another company's auditor address record
};
// The choices for the target table over the companies of the register.
std::vector<AuditorChoice> auditorChoices(const std::string& table);
// The auditor picker: the user picks one of the choices, which is written to the target
// table; true when a choice was written. Nothing is taken without the user's pick, and
// nothing but the chosen cells is written.
bool KIVALASZT(const std::string& table);
// The statement of answer 1920 (balance sheet), 1930 (P&L) or 1940 (tax return), read-only.
void KIEGBEVALLAS(int vazon);

}  // namespace vemo
