// Comparisons of values that more than one layer needs: text equality as the "=" of the
// language gives it, the equality ASCAN uses, and the default order of ASORT.
//
//   textEqual(left, right, exact)
//     exact:     equal when equal after dropping trailing blanks of both
//     not exact: equal when left begins with right ("" matches every text)
//   scanEqual: texts as textEqual under SET EXACT (or exact when forced); numbers, dates,
//     timestamps and logicals by value; NIL equals NIL; arrays, hashes, blocks and objects
//     when they are the same one.
//   sortsBefore: values of one type by value (texts in the Hungarian collation); values of
//     different types by type: NIL, logical, number, date and timestamp, text, then the rest.
#pragma once

#include <string_view>

#include "platform/values/value.h"

namespace vemo {

bool textEqual(std::string_view left, std::string_view right, bool exact);
bool scanEqual(const Value& element, const Value& wanted, bool forceExact = false);
bool sortsBefore(const Value& a, const Value& b);

}  // namespace vemo
