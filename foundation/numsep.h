// Numbers in text with chosen separators: the module's separator pair (SETNUMSEP), pictures
// with the separators swapped in (XTRANSFORM), and numbers inside a text rewritten from the
// 1,234.56 form (STRCHGSEP). The pair starts as decimal "." and grouping ",".
#pragma once

#include <string>
#include <string_view>

#include "platform/values/transform.h"
#include "platform/values/value.h"

namespace vemo {

// Sets each separator that is not NIL; returns the previous pair {decimal, grouping}.
Value SETNUMSEP(const Value& decimal = kNil, const Value& grouping = kNil);

// TRANSFORM, and for a number the picture's separators (grouping "," and decimal ".", the
// other way round under "@E") replaced by the given ones (NIL: the module pair) in one pass,
// so the two replacements never touch each other's output.
std::string XTRANSFORM(const Value& value, std::string_view picture, const Value& decimal = kNil,
                       const Value& grouping = kNil);
// The same with the picture parsed once by the caller (a column's cells share one).
std::string XTRANSFORM(const Value& value, const Picture& picture, const Value& decimal = kNil,
                       const Value& grouping = kNil);

// Every run of digits and ". , - /" that starts at a word boundary, is at least three long
// and reads as 1 to 3 digits, groups of "," and three digits, and an optional "." and
// digits, gets its "," as the grouping and its "." as the decimal separator. Dates
// (2025.12.31), ungrouped numbers (1234.5) and runs with "-" or "/" stay as they are.
std::string STRCHGSEP(std::string_view text, const Value& decimal = kNil, const Value& grouping = kNil);

}  // namespace vemo
