// Numbers as text: the display attributes that travel with a number, the arithmetic rules
// that give a result its attributes, rounding, and the STR / STRZERO / VAL conversions.
//
// A Number carries `width`, the integer places including the sign (0 = default: 10, or 20
// when the value is 1e10 or more, or -1e9 or less), and `decimals` (-1 = SET DECIMALS at the
// moment it is used). Its text is width characters, plus "." and the decimals when there are
// decimals:
//
//   origin                         width                   decimals
//   integer literal, C++ int       default                 0
//   literal with a point ("1.50")  default                 as written (2)
//   field N(len, dec)              len - dec - 1 (dec > 0) dec
//                                  len           (dec = 0)
//   C++ double, computed result    default                 SET DECIMALS
//   a + b, a - b                   default                 larger of the two
//   a * b                          default                 sum of the two
//   a / b                          default                 0 when both are whole and b divides a,
//                                                          else SET DECIMALS
//   a % b, a ** b                  default                 SET DECIMALS
//   -a, ABS(a)                     a's                     a's
//   ROUND(a, n)                    default                 n (0 when n < 0)
//   INT(a)                         default                 0
//   VAL("text")                    default                 the decimals written in the text
//
// Rounding is half away from zero, decided on the decimal value the double stands for: a
// product such as 2.675 * 100 = 267.4999999999999 counts as 267.5 (see roundHalfAway).
// A number that does not fit its width is shown as asterisks over the whole width; a result
// that rounds to zero never shows a minus sign.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo {

// Decimals with SET DECIMALS resolved.
int decimalsOf(const Number& n);
// Integer places with the default resolved.
int integerWidthOf(const Number& n);
// Default integer places of a value without a width of its own.
int defaultIntegerWidth(double value);

// Numbers by origin (see the table above).
Number literalNumber(double value, int writtenDecimals);
Number fieldNumber(double value, int fieldLength, int fieldDecimals);
Number computedNumber(double value);  // decimals from SET DECIMALS

// Arithmetic with the display attributes of the result.
Number combineForAdd(const Number& a, const Number& b);
Number combineForSubtract(const Number& a, const Number& b);
Number combineForMultiply(const Number& a, const Number& b);
// The caller has checked that b is not zero.
Number combineForDivide(const Number& a, const Number& b);
Number negate(const Number& a);

// ROUND(): half away from zero at `decimals` places (negative: tens, hundreds, ...).
double roundHalfAway(double value, int decimals);
// |value| rounded as ROUND() rounds it and scaled by 10^decimals: the whole number whose
// digits a fixed text of so many decimals shows.
double scaledMagnitude(double value, int decimals);

// The value rounded to `decimals` places as "-123.45": minimal, without padding; "-" only
// when the rounded value is not zero. Empty for infinities and NaN.
std::string fixedText(double value, int decimals);

// STR(n, width, decimals): right-aligned in exactly `width` characters, asterisks when it
// does not fit. Decimals are cut to fit (width - 2 at most) as the runtime did.
std::string formatNumber(double value, int width, int decimals);
// formatNumber written at the end of buf without a string, zero-filled as STRZERO when zeros
// is set; empty when the width is beyond the buffer. Room for the longest fixed text: 309
// integer digits of the largest double, the point, 15 decimals and a sign.
using NumberBuffer = std::array<char, 400>;
std::span<char> formatNumberAt(NumberBuffer& buf, double value, int width, int decimals, bool zeros = false);
// formatNumber written into out, reusing the buffer of the text out already holds (an
// index key formats numbers for every record); zero-filled as STRZERO when zeros is set.
void formatNumberInto(Value& out, double value, int width, int decimals, bool zeros = false);
// The same written into text from at, which grows when it is too short and is never
// shortened; the end of what was written. A key of several parts is written over the key
// of the previous record, which mostly has the same length.
size_t writeFormattedNumber(std::string& text, size_t at, double value, int width, int decimals, bool zeros = false);
// writeFormattedNumber for a number read from its text as a table stores it, written from
// that text without reading the number, when the text is the one that number gets with
// `decimals` places: blanks, a minus, the digits without leading zeros, and the point and
// exactly that many decimals when there are decimals (15 digits at most, the ones a double
// holds exactly). at moves to the end of what was written. False, with nothing written, for
// any other text (blank, overflow marks, a plus, a comma, leading zeros, a negative zero):
// the caller formats those from the number.
bool writeStoredNumber(std::string& text, size_t& at, std::string_view stored, int width, int decimals,
                       bool zeros = false);
// STR(n): the number's own width and decimals.
std::string str(const Number& n);
// STRZERO: STR with leading zeros, the sign (if any) in the first place; zeroFill does it in
// place.
std::string strZero(std::string strText);
void zeroFill(std::span<char> strText);

// VAL(): leading blanks, an optional sign, digits and one decimal point; reading stops at
// the first other character. "" and non-numbers give 0.
Number val(std::string_view text);

}  // namespace vemo
