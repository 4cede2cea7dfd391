// The output file of an RTF run: the file dialog MEGNYIT, the line writer RTFIR and the
// paragraph writer, the end of the run (the file renamed into place only when every write
// succeeded) and the notice DOKSIKI, with the state one run shares: the open file, its name,
// the company's number separators for RTF and the current table's alignment. Files go to the
// DOC folder of the program folder.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "domain/print_texts.h"
#include "output/rtf_text.h"
#include "ui/ablak.h"

namespace vemo {

// Asks for the document's name (default NYOMTSORNEV of the document code and suffix) and
// creates the file; the handle (positive) or -1 when cancelled or the file cannot be made.
int MEGNYIT(const std::string& kind, const std::string& documentCode, const std::string& suffix = {});
// Writes one line to the open file (nothing when none is open).
void RTFIR(std::string_view line);
// Shows where the written file is: name without folder, the folder for RTF, and the notes on
// printing.
void DOKSIKI(const std::string& name, const std::string& kind);

namespace rtf {

// A notice window ("Türelmet kérek...") while a document is written; the screen comes back
// when it closes.
class WorkingNotice {
public:
    explicit WorkingNotice(const std::string& text);

private:
    NyitottAblak window_;
};

// Writes the body into the file MEGNYIT opened, under the notice, and ends the run: the file
// takes its name when all of it was written (true). A part of the body this build lacks answers
// "not available" and leaves no file; any other failure leaves none either and goes on. The
// caller's work area is selected again.
bool writeUnderNotice(const std::string& notice, const std::function<void()>& body);

// The folder of the documents: the program folder's DOC folder (made when missing).
std::string documentFolder();
// What a name that FIELL refuses is told (CP852).
std::string nameRefused();

// The file being written: its path without extension (FI), its extension, and the handle
// that the run hands out (_KIEG; -1 when no file is open).
const std::string& fileStem();
int fileHandle();
// Opens the file stem + "." + kind for a run (a file of that name is replaced only when the
// run ends well). False with the message "." + kind + " file megnyitási hiba." when it
// cannot be made.
bool openFile(const std::string& stem, const std::string& kind);
// Ends the run's file: the file takes its name when every write succeeded (true); otherwise
// nothing is left and "." + kind + " file írási hiba." is shown.
bool closeFile();
// Ends the run's file leaving nothing behind (a run that gave up).
void abandonFile();

// One line of the file made of the parts, as RTFIR writes the line they make together.
void writeLine(std::initializer_list<std::string_view> parts);
// Bytes already in the file's form (lines made by fileLine) into the file's buffer (nothing
// when no file is open).
void writeFileBytes(std::string_view bytes);
// The lines of a memo paragraph (writeParagraphLines) converted straight into the file's
// buffer (nothing when no file is open).
void writeParagraph(std::string_view head, const Prepared& prepared);

// The company's print settings for RTF (separators, currency, unit), read once per run when
// first asked for; read afresh when no file is open (valid until the next call then).
const PrintSettings& runSettings();
// {thousands separator, decimal mark} of the run.
const std::pair<std::string, std::string>& separators();

// The current table's alignment letter "l", "r" or "c" for the "<IGAZITAS>" placeholder.
const std::string& alignment();
void setAlignment(std::string letter);

}  // namespace rtf
}  // namespace vemo
