// A statement or tax return on the page printer, as one document: its cover page, then every
// print unit of the form (the form whole, or its pages each with the sub-tables of its rows)
// laid out as a table, then the last composed service sheet on a new page. Every page has the
// company's header, the form's title and page numbers; a statement's footer carries the rate
// it was converted at, the audit and base-activity lines and, when the company signs every
// page, the signature block.
//
// The print context is the caller's private variables: _KELTE (place and date), _ALK_ARF (the
// rate applied, 0 none), _ALSOSOR1, _ALSOSOR2 and _LABLEC (1: the signature block on every
// page after the first). The form is the form list's current `bevallas` row.
#pragma once

#include <string>

#include "output/tprinter.h"

namespace vemo {

// WBEVNYOMT: prints the current form on the printer named (the user chooses when none is
// named); true when the document came out whole ("Nyomtatásra elküldve." was shown).
bool WBEVNYOMT(const std::string& printerName = {});

// The cover, header and footer of the form being printed (run inside WBEVNYOMT).
void BESZELOLAP(TPrinterBase& printer);
void BEVHEADER(TPrinterBase& printer);
void BEVFOOTER(TPrinterBase& printer);

}  // namespace vemo
