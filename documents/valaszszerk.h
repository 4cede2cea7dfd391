// Editing an answer's text: the memo editor (VALASZSZERK) with the share-percentage question of
// answer 150, the recommended-text window (TARTAJAN) and last period's answer (TARTCSERETAV).
// Write the period's `valasz` texts under record locks; read the template folder's recommended
// texts and last period's `valasz` and `tablak` (EPATH, read-only).
#pragma once

#include <string>
#include <vector>

#include "documents/dokumentum.h"

namespace vemo {

// Edits the text of the answer; true when a changed text was saved.
bool VALASZSZERK(int kazon, int vazon);
// Puts the share percentage into the placeholder "<kresz%>" of a text ("25%").
std::string withSharePercentage(const std::string& text, int percent);
// The recommended text of the answer, offered with the company's data put in; true when it
// was adopted as the answer's text.
bool TARTAJAN(int kazon, int vazon);
// Last period's answer of the question, shown with its tables and offered for take-over; true
// when its text or a table was taken over. taken: the answer of this period that corresponds
// (0 when none).
bool TARTCSERETAV(int kazon, const std::vector<Answer>& offered, int& taken);

// How far last period's answer may be taken over among the answers this period offers.
enum class TakeOver { Allowed, NotRecommended, ViewOnly };
TakeOver takeOverRight(int lastVazon, const std::vector<Answer>& offered);

}  // namespace vemo
