// The narrative documents on the page printer (F10 of the compiled preview): the notes, the
// business report, the evaluation, the public-benefit annex, the auditor's report, the
// profit-use resolution and the analysis with their cover, table of contents, chapter and
// question headings, justified answers, attached tables and the header and footer of their
// kind; and the table prints, data-series queries and e-report forms, whose body is the
// current table with its sub-tables. A kind this printer does not know answers "not
// available" before anything is asked.
#pragma once

#include <string>
#include <string_view>

#include "output/tprinter.h"

namespace vemo {

// WDOKNYOMT: the current document (_DOK, MIEZ) on the named printer, else on the one the user
// picks; true when the document came out ("Nyomtatásra elküldve." shown then).
bool WDOKNYOMT(const std::string& printerName = {});

// The cover page (company, title, period rows, place and date, signature line) and, when
// the company asks for it, the table of contents on a page of its own.
void DOKELOLAP(TPrinterBase& printer);
void DOKHEADER(TPrinterBase& printer);
void DOKFOOTER(TPrinterBase& printer);
// The headers and footers of the other kinds: a query (its band names the company for a "DA"
// table, else the table), the profit-use resolution, an e-report form or its cover sheet,
// and the auditor's report.
void ADOKHEADER(TPrinterBase& printer);
void ADOKFOOTER(TPrinterBase& printer, bool companyBand);
void FDOKHEADER(TPrinterBase& printer);
void FDOKFOOTER(TPrinterBase& printer);
void URLAPHEADER(TPrinterBase& printer);
void URLAPFOOTER(TPrinterBase& printer, bool form);
void WKJHEADER(TPrinterBase& printer);
void WKJFOOTER(TPrinterBase& printer);

// The question rows of the notes, business report, evaluation and public-benefit annex.
void W_KIEG(TPrinterBase& printer);
// The question rows of the auditor's report and of the profit-use resolution.
void W_KJEL(TPrinterBase& printer);
void W_ELF(TPrinterBase& printer);
// The signature columns (_BALOLDAL, _JOBBOLDAL) in the size: in the body after room was made
// for them below the current line (on a new page when it is short), in a footer where it is.
void KJEL_ALAIRAS(TPrinterBase& printer, double size, bool inFooter);
// The analysis rows: the whole analysis or the current question's, their tables in the mode.
void W_ELEMZ(TPrinterBase& printer, bool whole, int mode);
// The analysis row's name as a heading when the flag is "I" (not for the closing row).
void ELEMZESNEVE(TPrinterBase& printer, const std::string& flag);
// The analysis row's calculation-method note in small italics, when it has one.
void SZAMITMOD(TPrinterBase& printer);
// The current answer's heading and text, when the compiler calls it printable.
void WSZOVEG(TPrinterBase& printer);
// The sub-answers of a programme answer: each one's table, label and text.
void W_AL_VALASZ_NYOMT(TPrinterBase& printer);
// The text prepared for printing in paragraphs of the width from x (alignment as ParagraphOut),
// an empty paragraph half a line; half a line more after it when asked.
void WMEMO(TPrinterBase& printer, std::string_view text, int x, int width, int alignment, bool halfLineAfter = true);

}  // namespace vemo
