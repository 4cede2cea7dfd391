// Answers made of numbered sub-answers (9000 support programmes, 9600 public-benefit
// activities): each sub-answer is a `valasz` record under its main answer (FO_VALASZ) with a
// table of its own, a copy of the main answer's table under the main code and a three-digit
// serial. Adds, renumbers, counts and deletes them in the period's `valasz` and `tablak`; the
// table copy and deletion belong to the report tables' module (TABLAMASOL, TABLATOROL).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vemo {

inline constexpr int kMaxSubAnswers = 99;

// The id of a new sub-answer of the main answer: the first number above it that no answer of
// the period uses, that has no fixed meaning of its own, and that stays below the next main
// answer made of sub-answers (for 9600, below 9999); nullopt when none is left.
std::optional<int> nextSubAnswerId(int mainVazon, const std::vector<int>& usedIds);
// The lowest serial code ("001", "002", ...) under the base table code that `tablak` does not
// hold yet; "" when all 999 are taken.
std::string nextSubTableCode(const std::string& baseCode, const std::vector<std::string>& takenCodes);

// The number of the question's sub-answers of the main answer.
int AL_VALASZ_SZAMA(int kazon, int mainVazon);
// Numbers the question's sub-answers of the main answer 1, 2, ... in their order.
void AL_VALASZ_SORSZAMOZ(int kazon, int mainVazon);
// A new sub-answer with its table: false (nothing written) when the question already has 99
// sub-answers of the main answer, no id is left, or the main answer has no table.
bool AL_VALASZ_UJ(int kazon, int mainVazon, int& newVazon, std::string& tableCode);
// Deletes a sub-answer, its table and the table's link.
void deleteSubAnswer(int kazon, int vazon);
// The name of a sub-answer (NEV) written under a record lock.
void setSubAnswerName(int kazon, int vazon, const std::string& name);

}  // namespace vemo
