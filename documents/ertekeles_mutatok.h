// The indicators of the evaluation document: the stored expressions of `mutato` (standard
// folder, order `mutato`) evaluated into the value table `mutertek` (period folder, order
// `mutato`), and the functions those expressions and the answer-choice rules call (MUT, M, C,
// EH). A value record remembers its value before the current run (MN, MC, MT), whether this
// run computed it (SZAMOLT) and whether it changed (ELTER). Writes under record locks.
#pragma once

#include <string>

#include "platform/values/value.h"

namespace vemo {

// MUTATOK: one indicator (code, any case) or every one in order (empty code); with progress a
// "Türelmét kérem" box is shown meanwhile.
void MUTATOK(const std::string& code = {}, bool progress = false);

// The stored value of an indicator: NIL when it has none or the code is unknown; numbers,
// dates and texts (trimmed) as stored. Computes it first when this run has not.
Value mutatoErtek(const std::string& code, bool* known = nullptr);

// The computed and changed flags of every value record cleared (a new evaluation run).
void mutatoFutasKezdete();
// The values saved before this run put back for the indicators computed in it that more than
// one question or rule uses (E_VALASZ or E_ERTEKEL above 1).
void megosztottMutatokVissza();

}  // namespace vemo
