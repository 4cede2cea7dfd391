// Small value routines shared by the program and its stored expressions: defaults for empty
// values, lenient number reading, on/off texts, value decoding, the first non-empty element,
// and Base64 (RFC 4648, standard alphabet with padding).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo {

// The default when the value is empty (as EMPTY() sees it), else the value.
Value NVL(const Value& v, const Value& dflt);
// A number as it is, a text read as a number, anything else NIL; then NVL with the default
// (so 0 also gives the default).
Value VAL_SAFE(const Value& v, const Value& dflt);
// A text: its upper case is ON, YES, IGEN, IGAZ, TRUE, T or .T.; a number: not 0; a logical:
// itself; anything else false.
bool _ONOFF(const Value& v);
// args = value, match1, result1, ..., default: the result of the first match equal to the
// value exactly, else the default. An empty or odd argument list raises "Wrong number of
// arguments".
Value DECODE(std::span<const Value> args);
// The first element of the array that is not empty, or NIL.
Value __ISEMPTY(const Value& array);
std::string BASE64ENC(std::string_view bytes);
// Characters outside the alphabet (line breaks) are skipped; decoding stops at "=".
std::string BASE64DEC(std::string_view text);

}  // namespace vemo
