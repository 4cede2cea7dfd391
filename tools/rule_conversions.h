// The expression conversions of the old rule formats (KIEGKONV, UJKIEGKOD, UJJKOD), each a
// text in, the current form out.
#pragma once

#include <string>
#include <string_view>

namespace vemo::tools {

// An old this-year take-over expression: KK(table number,row,'column') as kk('table','row','column').
std::string convertedTakeOverExpression(std::string_view old);
// A check or formula of an old statement rule under its condition "BESZ-T", "BESZ-E" or
// "BESZ-K": the old value column of its S() calls as "TO", "EO" or "KO", the functions and
// operators in lower case; the text unchanged for another condition.
std::string convertedStatementCheck(std::string_view old, std::string_view condition);
// An old transfer expression: TS() columns D and C as "TO" and "EO", names in lower case.
std::string convertedTransfer(std::string_view old);

}  // namespace vemo::tools
