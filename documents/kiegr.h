// The answer chooser of a question (KIEGR): the answers the company is offered, the text of the
// highlighted one, and the operations on it (edit, tables, recommended text, last period's
// answer, accept). Works on the question open as `dok` in the document of MIEZ; writes the
// chosen answer of `dok` and, through the screens it opens, the answer texts and tables.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "documents/dokumentum.h"

namespace vemo {

// The chooser for `dok`'s current question; true when an answer was accepted.
bool KIEGR();
// Stores the answer id as the question's answer (`dok`'s current record). A new answer raises
// the editor's change level to 2 and clears its full-check flag; a question skipped before
// gets the chapter skip states recomputed.
void VISSZAMOD(int vazon);
// "!tábla" when a table is attached to the answer, else six blanks.
std::string TBLASZAM(int vazon);
// The related data of a question (`dok_info`): the lines "label: value", or the one help text
// when the question has a help row; empty when there is nothing to show.
struct RelatedData {
    std::vector<std::string> lines;
    bool help = false;
};
RelatedData relatedData(int kazon);
// Draws the related-data box of `dok`'s current question.
void KAZON_HELP();

// The answers the question offers the company, in their order.
std::vector<Answer> offeredAnswers(const Question& q);
// The texts highlighted in the answer texts of the question: the company's values of the
// placeholders the question's recommended texts name (notes only), and the dotted gap.
std::vector<std::pair<std::string, std::string>> answerHighlights(const Question& q);

// What accepting an answer needs first, by the acceptance tests (a)-(d): nothing, an edit of
// its text (F3) or a table (F4). The tests that ask ask the user.
enum class Acceptance { Accept, Edit, Table };
Acceptance acceptanceTests(const std::string& kind, const Answer& a);

}  // namespace vemo
