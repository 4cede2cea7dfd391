// Compiled formulas kept in the formula list (a block beside the text) and their
// evaluation; a text that does not compile is kept without a compiled form and skipped.
#pragma once

#include <string>

#include "platform/values/value.h"

namespace vemo {

// The compiled form of a formula text (through the expression cache); NIL when the text
// does not compile (shown in test mode).
Value compiledFormula(const std::string& text);
// Evaluates a compiled form (NIL: nothing to evaluate).
Value runFormula(const Value& compiled);
// Compiles (cached) and evaluates a text; NIL when it does not compile or cannot be evaluated
// (the fault goes to the error log, and the missing-data flag is set).
Value runText(const std::string& text);

}  // namespace vemo
