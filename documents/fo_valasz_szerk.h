// The editor of an answer made of sub-answers (9000 support programmes, 9600 public-benefit
// activities): the list of the question's sub-answers with their texts, adding, editing and
// deleting one, and taking them over from the previous period. Works on `dok`'s current
// question; the model is in documents/alvalasz.h.
#pragma once

#include <string>

namespace vemo {

void FO_VALASZ_SZERK(int mainVazon);
// Edits a sub-answer: its table (the name is cell B of row "10"), then its text. False when
// the user left the name empty: the caller deletes the sub-answer.
bool AL_VALASZ_MOD(int kazon, int vazon);
// Takes the sub-answers the user marks over from the previous period; true when any was.
bool FO_VALASZ_TAVALYI(int mainVazon);

}  // namespace vemo
