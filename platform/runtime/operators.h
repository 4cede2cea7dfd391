// The language's operators over Values. Each binary operator works in place: the left
// operand receives the result. A combination not in the table below raises an argument
// error (subcode of the operator, both operands as its arguments) through the raise
// protocol, and the handler's substitute becomes the result.
//
//   left        op                 right       result
//   N           + - * / % ** ^     N           N  with the display attributes of the
//                                                 arithmetic rules in values/number.h
//   N           / %                0           division by zero: EG_ZERODIV through
//                                              the handler (the program's gives 0)
//   C           +                  C           C  concatenation
//   C           -                  C           C  left without its trailing blanks, then
//                                                 right, then those blanks
//   D           + -                N           D  moved by whole days
//   N           +                  D           D
//   D           -                  D           N  days between
//   T           + -                N           T  moved by days (fractions are time)
//   T           -                  T           N  days between, with fractions
//   D, T        + -                N           a result before the empty date or after
//                                              9999-12-31 is an argument error
//   -N, +N                                     N  (-D, -C ... are errors)
//   !L, .NOT. L                                L
//   C           = != <> #          C           textEqual of values/compare.h: SET EXACT
//                                              off, equal when left begins with right
//                                              ("" equals anything); on, equal ignoring
//                                              trailing blanks
//   C           ==                 C           byte for byte, lengths included
//   C           < <= > >=          C           Hungarian collation (cp::collate); with
//                                              SET EXACT off a longer left that starts
//                                              with right counts as equal
//   N, D/T, L   = == != < <= > >=  same kind   by value (.F. < .T.)
//   NIL         = == !=            anything    equal only to NIL
//   A H B O     ==                 same type   the same array, hash, block or object
//   C           $                  C           left occurs in right ("" occurs nowhere)
#pragma once

#include "platform/values/value.h"

namespace vemo::ops {

enum class Compare { Equal, ExactEqual, NotEqual, Less, LessEqual, Greater, GreaterEqual };

void plus(Value& left, const Value& right);
void minus(Value& left, const Value& right);
void multiply(Value& left, const Value& right);
void divide(Value& left, const Value& right);
void modulo(Value& left, const Value& right);
void power(Value& left, const Value& right);
void negate(Value& operand);   // unary minus
void unaryPlus(Value& operand);
void logicalNot(Value& operand);
// Comparison in place: left becomes .T. or .F. (or the handler's substitute).
void compare(Value& left, const Value& right, Compare how);
void contains(Value& left, const Value& right);  // left $ right

}  // namespace vemo::ops
