// GSUB: regular-expression substitution over a text, with a fixed replacement text or a
// block that computes each replacement; HB_REGEXCOMP makes a compiled expression that GSUB
// (and stored expressions) can reuse.
#pragma once

#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo {

// pattern: a compiled expression (HB_REGEXCOMP) or a text compiled with the flags (case
// sensitive unless caseSensitive is .F., "^" and "$" at line ends when multiline is .T.).
// Every match (at most maxMatches when it is a positive number) is replaced, the last first,
// so earlier offsets stay valid. A block receives the first capture group's text (the whole
// match when the pattern has no group) and returns the replacement; NIL keeps that match.
// Capture references in a replacement text are not expanded. A pattern that does not
// compile raises an argument error.
Value GSUB(const Value& text, const Value& pattern, const Value& replacement, const Value& caseSensitive = kNil,
           const Value& multiline = kNil, const Value& maxMatches = kNil);

// A compiled expression, or NIL after raising an argument error for a bad pattern.
Value HB_REGEXCOMP(const Value& pattern, const Value& caseSensitive = kNil, const Value& multiline = kNil);

}  // namespace vemo
