// The writers of the RTF body: the dispatcher RTFNYOMT, the narrative documents (notes,
// business report, evaluation, public-benefit annex, auditor's report, profit-use
// resolution, analysis), the paragraph writer RTFMEMO and the report texts KJELCIM and
// HELYKELT. They read the current document's `dok`, `valasz` and `elemzes` rows and the
// print context that the compilers set; every data text is escaped before it is written.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// Writes the current document (_DOK) as an RTF file of the DOC folder.
void RTFNYOMT();
namespace rtf {
// The document of the kind (as _DOK names it) written into the open file: the template table
// read, the head template of the kind and its body, "}" closing the document.
void writeDocument(const std::string& kind);
}  // namespace rtf

void TELJESDOK();
void RTF_SZOV();
void RTF_SZOV1();
void RTF_KJEL();
void RTF_ELF();
void RTF_AL_VALASZ_NYOMT();
// The analysis rows: all of them (whole) or those of the current question; mode goes to the
// table writer.
void RTF_ELEMZ(bool whole, int mode);

// RTF_BEVNY: the form list's current form (a statement, tax return or tax calculation) as an
// RTF file of the DOC folder: its head, each print unit as a table, and the last composed
// service sheet on a new page; named in the file dialog, announced by DOKSIKI.
void RTF_BEVNY();
namespace rtf {
// The form written into the open file: its head, its print units and the service sheet, "}"
// closing the document.
void writeStatement(const std::string& form);
}  // namespace rtf
// RTFSZERVIZ: the last composed service sheet as an RTF file of its own in the DOC folder,
// named by fileName or else by the print code's job name; nothing when the sheet is empty.
// A name that is not a plain file name, or a file that cannot be made, is reported.
void RTFSZERVIZ(const std::string& title, const std::string& printCode, const std::string& fileName);
// RTFSZLAPNYOMT: the sheet's lines into the open RTF file, on a new page under the sheet's
// heading inside a statement (inReturn), else after an empty paragraph. Nothing for an empty
// sheet.
void RTFSZLAPNYOMT(bool inReturn);

// Writes a memo text as one paragraph under the head; false (nothing written) for a text of
// blanks and line breaks only.
bool RTFMEMO(std::string_view text, std::string_view head);
// A finding text as a justified paragraph: size 0 11 points, 2 13 points, else 9 points.
void RTFHIBKIIR(const std::string& text, int size);

// The auditor's report title ("rtf": prepared for RTF; upper != 0: upper case, for RTF in
// bold 14 points).
std::string KJELCIM(const std::string& target, int upper);
// The place and date of the auditor's report, "" when not answered.
std::string HELYKELT();

namespace rtf {

// A memo text prepared for a paragraph: escaped, bullets marked, numbers separated as the
// company prints them, line breaks as byte 28.
std::string preparedText(std::string_view text);
// The heading of an analysis row and the calculation-method note.
void ELEMZESNEVE(const std::string& flag);
void SZAMITMOD();

}  // namespace rtf
}  // namespace vemo
