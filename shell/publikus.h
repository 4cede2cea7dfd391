// The public state of the whole run, one public memory variable each, so stored expressions
// see the same values as the program: the folders PATH0 (program folder), PATH1 (the open
// period's folder) and PATH2 (standard), the test-mode switch TESZTELES, the rule-text key
// SR, the report model's hashes, the company objects, the filing state and the target year.
// Start-up creates them; every layer reads them here (an undeclared one reads as empty). The
// open-table registry, its saved states and the table catalogue are the table access layer's
// own (dbopen.h, catalogue.h).
#pragma once

#include <string>

namespace vemo {

std::string programFolder();   // PATH0
std::string periodFolder();    // PATH1
std::string standardFolder();  // PATH2
// The target year __TARGYEV; "2025" before start-up sets it.
std::string targetYear();
// The developer notices of the table layer are shown in test mode with plain rule texts.
bool developerNotices();

// Creates every public variable with its initial value (an existing one is reset).
void createPublicState();

// The eight hashes of the report model: emptied when another company-period is entered.
void emptyReportModel();
bool reportModelEmpty();  // TFEJ has no entries

std::string programFolderName();  // "RVD" + the target year's last two digits
// The product's name with its target year as the user sees it everywhere ("Vemo - Beszámoló
// 2025", CP852): the screens' title, the about box, the service sheet.
std::string programName();

}  // namespace vemo
