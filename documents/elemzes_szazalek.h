// Percentages and safe quotients of the financial analysis and of the indicator expressions:
// the share of one amount in another, the change of an amount against another, and the
// "cannot be computed" flag that the indicator functions raise for a component without value.
// A quotient never divides by zero: a zero divisor gives no value (or 0 where the caller asks
// for a number), so no infinity or NaN reaches a sentence, a cell or an indicator.
#pragma once

#include <optional>
#include <string>

namespace vemo {

// SZAZ: mode 0 the share of a in b (no value when b is 0 or either is negative); any other
// mode the change of a against b, mode 1 as its absolute value. Rounded to decimals.
std::optional<double> SZAZ(double a, double b, int mode = 0, int decimals = 1);
// MEGO: the plain share a / b * 100, rounded; no value when b is 0.
std::optional<double> MEGO(double a, double b, int decimals = 1);
// The quotient a / b rounded to decimals; 0 when b is 0 (the program-wide division rule).
double osztas(double a, double b, int decimals);

// The percentage in the text form of the stored functions ("" for no value).
std::string szazSzoveg(std::optional<double> value, int decimals);
std::string megoSzoveg(std::optional<double> value, int decimals);

// The marker value a printed table shows as its row's characteristic text instead of a number.
inline constexpr double kJelzoErtek = -0.8989;

// NEMOK: set when a component of an indicator has no value; an indicator evaluated while it
// is set has no value.
bool nemok();
void nemokBeallit(bool on);

}  // namespace vemo
