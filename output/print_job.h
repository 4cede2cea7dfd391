// The start and the end of a print job of the statements, documents and service sheets: the
// PDF target that asks the folder of the `ms_pdf` setting at each document (MAPPAVALASZT; a
// folder not chosen cancels the print), and the end of the document, after which the user
// hears that it was sent only when it really came out, with the file named when it is one.
#pragma once

#include <memory>
#include <string>

#include "output/tprinter.h"
#include "output/win32prn.h"

namespace vemo {

// While it lives, the PDF printer asks the folder of its files at each document; the target
// in force before comes back after it.
class PdfMappaKerdes {
public:
    PdfMappaKerdes();
    ~PdfMappaKerdes();
    PdfMappaKerdes(const PdfMappaKerdes&) = delete;
    PdfMappaKerdes& operator=(const PdfMappaKerdes&) = delete;

private:
    PdfTarget previous_;
};

// Ends the printer's document; true when it came out. "Nyomtatásra elküldve." (with the PDF
// file's path) is shown then; a job that failed was reported by the printer.
bool nyomtatasVege(TPrinterBase& printer);

// A document started on the named printer (else on the one the user picks) with the margins
// and the 10 pt face every document starts in, its header and footer, and page numbers
// counted from its first page, in portrait unless told; nullptr when no printer came (the user
// was told).
std::unique_ptr<TPrinter> dokumentumKezdete(const std::string& printerName, const std::string& document,
                                            TPrinterBase::PageRoutine header, TPrinterBase::PageRoutine footer,
                                            bool landscape = false);
// The page number in three positions ("  7").
std::string oldalSzam(int page);

}  // namespace vemo
