// The automatic evaluation of the evaluation document from its indicators.
#pragma once

namespace vemo {

// KIERTEKEL: every question of the document (questionId 0) or one question answered by its
// answer-choice rules. False when a statement is not filled.
bool KIERTEKEL(int questionId = 0);

}  // namespace vemo
