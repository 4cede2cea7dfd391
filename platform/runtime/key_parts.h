// The standard functions index keys are made of (STR, STRZERO, UPPER, LEFT, DTOS), known by
// their definitions: a compiled key builds their results in place (expr/key_plan.h) only
// while the registry holds these very definitions, so a module that replaces one of them
// has its own called. The rules they share with such a key are here too.
#pragma once

#include <cstddef>

#include "platform/runtime/functions.h"

namespace vemo::keyparts {

// The registered functions.
void str(Args& a, Value& out);
void strZero(Args& a, Value& out);
Value upper(Args& a);
Value left(Args& a);
Value dtos(Args& a);

// STR's width and decimals for a number: the given ones (a width without decimals means no
// decimals), else the number's own. The caller has refused widths and decimals beyond any text.
struct StrLayout {
    int width;
    int decimals;
};
StrLayout strLayout(const Number& n, const Value& width, const Value& decimals);

// A count argument as a length (LEFT, SUBSTR, SPACE ...): negatives and NIL give 0.
inline size_t countArg(const Value& v) { return v.isNumber() && v.num() > 0 ? static_cast<size_t>(v.asInt()) : 0; }

}  // namespace vemo::keyparts
