// The liabilities and after-tax results that the analysis, the indicator expressions and the
// document placeholders read from the statements: KOTELEZETTS, AUE, AUE_M and MAXOSZT. A
// column argument "C" means the previous year, "D" (and anything else) the current one.
#pragma once

#include <string>

#include "platform/values/value.h"

namespace vemo {

// NIL when a component is missing.
Value KOTELEZETTS(const std::string& column = "D");
Value AUE(const std::string& column = "D");
Value AUE_M(const std::string& column = "D");
Value MAXOSZT();

}  // namespace vemo
