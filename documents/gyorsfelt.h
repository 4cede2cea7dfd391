// The quick fill of a narrative document (GYORSFELT): the questions of the question file open
// as `dok` are answered, skipped or left alone by the rules of the standard folder's `gyors`
// for the document (the notes by the company's detail level). A rule is a built-in decision
// ("PRG" codes) or a stored expression yielding an answer id. Writes the chosen answers and
// marks of `dok` and the answer texts of `valasz`; reads the company object, last period's
// register (TAVALYINEV) and the template folder's recommended texts.
#pragma once

#include <string>

#include "platform/values/value.h"

namespace vemo {

// initial: the silent fill of a document's first opening, which may only skip questions;
// otherwise the fill the user asked for, which answers, skips and overwrites.
void GYORSFELT(bool initial);
// Compares the company's name with last period's: a different name shows help text 127, and
// REGINEV becomes last period's name when both begin with a vowel or both with another
// letter (the article before the name then stays right). Nothing without a previous period.
void TAVALYINEV();
// A built-in rule's result for the current question ("PRG105", "PRG560", ...); NIL for a
// code the program does not know.
Value builtInRule(const std::string& code);

}  // namespace vemo
