// Which report forms the open company-period prepares: the table codes of its balance sheet
// (M), profit and loss (E), tax return (T) and tax-base calculation (K), this year from the
// company object and last year from TAVADAT, the OBR form identifiers of the first two, and
// the list TABLASOR of the company's statement and return tables.
#pragma once

#include <string>

#include "platform/values/value.h"

namespace vemo {

// The table code of the kind (first letter, any case), "" when it is not prepared; with
// formCode the OBR form identifier of the M or E form instead ("" for T and K).
std::string TIPUSKERES(const std::string& kind, bool formCode = false);
// The same for the previous year, from the TAVADAT items.
std::string TTIPUSKERES(const std::string& kind);
// The profit-and-loss code of a report form, method and micro flag (NIL: the company's).
std::string EREKERES(const Value& bevform = {}, const Value& eredform = {}, const Value& mikro = {});
// TABLASOR := M code;E code;T code;K code (E left out for an opening balance sheet, T and K
// only when the company prepares them).
void SZUKIT();
std::string TA_BEV();
// A statement table: a balance sheet ("M...") or a profit-and-loss account ("E...").
inline bool isStatement(const std::string& code) { return code.starts_with('M') || code.starts_with('E'); }
// The tax return of a small business (its code, or last year's copy, begins TK or TV).
bool isSmallBusinessTaxReturn(const std::string& taxCode);
std::string TA_KALK();

}  // namespace vemo
