// The passes over a document's answers: the validity pass of an opening (answers the company
// is no longer offered go back to unanswered), the answer-removal pass after a change of the
// company data (VALASZ_SZURES_CHECK), the recommended-text comparison (HEKKELTVALASZ, mark 4)
// and the expected-answer pass (ELVART_VALASZ, marks 1 and 2). Work on the question file open
// as `dok`, read `valasz` of the period and of the template folder and `cegpar`; never draw:
// the editor tells the user what a pass changed.
#pragma once

#include <string>
#include <vector>

#include "domain/placeholders.h"

namespace vemo {

// Every answered question of `dok` keeps its answer only while it is a main answer the company
// is offered; the others become unanswered. The chapter numbers of the changed questions.
std::vector<std::string> validityPass(const std::string& kind);

// After the company data changed ("valasz_szures" of the group "dok-" + kind set; cleared
// here): every answered question whose answer's omit condition now holds becomes unanswered.
// When any did, the document's check and finalisation stamps are cleared. The chapter numbers
// of the changed questions; none for R and H, or while the parameter is not set.
std::vector<std::string> VALASZ_SZURES_CHECK(const std::string& kind);

// The recommended-text comparison of every answered question (allLines) or of the current
// one: mark 4 "1" when the answer differs from its recommended text and that has gaps to
// complete (".........."), "2" when it differs otherwise, blank when equal, unanswered or
// skipped. clear blanks mark 4 everywhere. True when some difference was marked.
bool HEKKELTVALASZ(bool allLines, bool clear, const Helyettesitok& list);

// The expected-answer pass of every line (allLines) or of the current one: mark 2 "?" when a
// company value named in the recommended text (other than the company name) is missing from
// the answer text; mark 1 "!" when a filled table of the answer holds a cell other than its
// this-year take-over rule gives from the statements.
// Headings, unanswered and skipped lines and the analysis question get both marks blank; so
// does clear.
void ELVART_VALASZ(bool allLines, bool clear, const Helyettesitok& list);
// Whether ELVART_VALASZ over the whole document is due for the kind: its "elvart_valasz"
// parameter was set by a change of the statements. Clears it.
bool expectedAnswersDue(const std::string& kind);

}  // namespace vemo
