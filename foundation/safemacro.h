// SAFEMACRO: the value of an expression text, or NIL when compiling or evaluating it
// raises any error. Callers use it for texts that may be malformed or refer to what does
// not exist; no error of the text reaches the program's handler.
#pragma once

#include "platform/values/value.h"

namespace vemo {

Value SAFEMACRO(const Value& text);

}  // namespace vemo
