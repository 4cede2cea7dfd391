// Small text routines of the table layer: an eight-digit date text as a date, the file-safe
// form of a text (company names become file names through it) and its search form, and
// giving a missing variable its default.
#pragma once

#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo {

// "20251231" as the date 2025.12.31; an empty or malformed text gives the empty date.
Date DATUM(std::string_view text);
// Upper case without accents, blanks as "_", punctuation removed, any other byte that a file
// name should not hold as "_": "Árvíztűrő Kft." gives "ARVIZTURO_KFT".
std::string LECSEREL(std::string_view text);
// LECSEREL of the text upper-cased with every blank removed.
std::string KERESO_KIF(std::string_view text);
// A NIL variable gets the default; returns the variable's value.
Value IFNIL(Value& variable, const Value& dflt);

}  // namespace vemo
