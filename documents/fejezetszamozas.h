// The print variant of a question file in memory and its chapter numbering: which records
// print and under which number (SZAMOZ, SZAMOZAS), and whether a question has anything to
// print.
#pragma once

#include <string>
#include <vector>

#include "documents/dokumentum.h"

namespace vemo {

// Numbering classes (SZAMOZ).
namespace szamoz {
inline constexpr int kNincs = 0;          // not printed
inline constexpr int kFejezet = 1;        // chapter heading
inline constexpr int kFejezetKerdes = 2;  // question placed directly in a chapter
inline constexpr int kTema = 3;           // theme heading
inline constexpr int kTemaKerdes = 4;     // question placed directly in a theme
inline constexpr int kKerdesNevvel = 5;   // question printed with its question text
inline constexpr int kKerdes = 6;         // question printed without it
}  // namespace szamoz

// The document kind being worked on (MIEZ), "K" when none is set.
std::string dokumentumFajta();

// The visible records of the question file open under the alias, in chapter order.
std::vector<Question> nyomtatasiSorok(const std::string& alias = "dok");

// TVIZSGAL: the question has anything to print: the answers 4580, 9000 and 9600, questions
// 3500 and 3510 of the public-benefit annex, a non-blank answer text, or a filled table
// attached to the answer.
bool TVIZSGAL(const Question& q, const std::string& kind);
// The same with the chosen answer already read (nullptr: none).
bool TVIZSGAL(const Question& q, const std::string& kind, const Answer* answer);

// FEJEZETSZAMOZAS on the records in memory: classes and printed numbers. A theme heading
// keeps its number only with a question to print, a chapter heading only with a theme or a
// question placed in a theme to print; the numbers close up over what does not print.
void FEJEZETSZAMOZAS(std::vector<Question>& lines, const std::string& kind);

// The numbering of records as they were read, taken before FEJEZETSZAMOZAS renumbers them.
struct StoredNumbering {
    int numberingClass = 0;
    std::string numbering;
};
std::vector<StoredNumbering> storedNumbering(const std::vector<Question>& lines);

// Writes SZAMOZ and SZAMOZAS of the records whose numbering differs from the one they were
// read with (stored, the same records in the same order; under a record lock each), so the
// writers that walk the file see the numbers of the compilation. A file already numbered so
// is neither written nor moved.
void szamozasTarolas(const std::vector<Question>& lines, const std::vector<StoredNumbering>& stored,
                     const std::string& alias = "dok");

}  // namespace vemo
