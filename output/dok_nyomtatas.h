// The narrative documents on the page printer (F10 of the compiled preview): the notes, the
// business report and the public-benefit annex with their cover, table of contents, chapter
// and question headings, justified answers, attached tables and the document's header and
// footer. The documents whose body is not printed by this build (the evaluation, the
// auditor's report, the profit-use resolution, table prints and queries) answer "not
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
// The question rows of the notes, business report and public-benefit annex.
void W_KIEG(TPrinterBase& printer);
// The current answer's heading and text, when the compiler calls it printable.
void WSZOVEG(TPrinterBase& printer);
// The sub-answers of a programme answer: each one's table, label and text.
void W_AL_VALASZ_NYOMT(TPrinterBase& printer);
// The text prepared for printing in paragraphs of the width from x (alignment as ParagraphOut),
// an empty paragraph half a line; half a line more after it when asked.
void WMEMO(TPrinterBase& printer, std::string_view text, int x, int width, int alignment, bool halfLineAfter = true);

}  // namespace vemo
