// Filling a form from other data instead of by hand: the previous period's figures into the
// previous-period column of a statement (ADATATAD1 with its copying step SIMAATVETEL), the
// current-year column from the company's rounding aid (HUFATAD) and the fileable HUF return
// from the return kept in the report's currency and unit (TA_DEV_HUF). Amounts are converted
// with ATVALT and the rounding of the totals is corrected (MEGOLD). Reads last year's period
// folder (EPATH) and the company's link data (TAVBEV, TAVADAT); writes the form's cells and
// its change stamp.
#pragma once

#include <string>

namespace vemo {

// Where the open company's form can take data from: "" when nowhere, else "," followed by
// "forintos," (the company keeps rounding aids and the form is not one) and "_tavalyi," (the
// previous period lies in last year's installation) or "_idei," (in this one).
std::string ATADOIRANY(const std::string& form);

// The previous period's figures into the form (ask: ask first, as the F3 choice and the
// offer before entry do).
void ADATATAD1(const std::string& form, bool ask);
// Copies the previous form into the current one, converting amounts; true when user rows of
// the previous form were taken over.
bool SIMAATVETEL(const std::string& fromCode, const std::string& toCode, int fromUnit, int toUnit,
                 const std::string& fromCurrency, const std::string& toCurrency);

// The current-year column from the form's rounding aid.
void HUFATAD(const std::string& form);

// The HUF return (sheet) from its currency version; ask: offered on entry (an unchecked
// source ends silently). True when the return was made.
bool TA_DEV_HUF(const std::string& sheet, bool ask);

}  // namespace vemo
