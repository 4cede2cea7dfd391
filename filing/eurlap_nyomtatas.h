// The printed electronic form: the cover data of the OBR e-report (template DEURLAP) or of the
// civil organisations' PK / iFORM form (DPKURLAP) copied fresh from the template folder into
// the company's tables, filled by the template's formulas, shown read-only and offered for
// printing on the page printer.
#pragma once

#include <string>

namespace vemo {

// The template table of the kind: "DEURLAP" for "OBR", "DPKURLAP" for any other.
std::string eurlapTable(const std::string& kind);
// Copies, fills and trims the company's copy of the kind's form; the table code, or "" (with
// a message shown) when the template is not installed.
std::string eurlapElokeszit(const std::string& kind);
// FEDLAP_ALAIROK: the signatories (name, address) into row 340 of the company's DEURLAP and
// a row 340nn for each further one.
void FEDLAP_ALAIROK();
// EURLAPNYOMI: prepare, show, and print on request (the usage counter records a print).
void EURLAPNYOMI(const std::string& kind);

}  // namespace vemo
