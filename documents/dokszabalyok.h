// The functions the stored rules of the narrative documents call by name: last period's answer
// of a question (VALASZTAV, TAVVALASZ), the change of report form (FORMVALT), the kind of the
// auditor's report (P1780), the answers of another document (DOKVALASZ), the take-over tests
// and fills of a document table (ATADHATO, AUTOTABLA, TABLATAV) and the user-added rows of a
// report table (ALSOR). Read the question file open as `dok`, last period's question files
// and register through EPATH/EPATH0, `valasz`, `tablak`, `atadas` and the company object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

// Whether the period has a previous-period link the rules may use: a previous year
// (CA:ELOZOEV), a reason of report other than ETTE, ETMF and ETBN, and EPATH set.
bool previousPeriodLink();
// Last period's answer id of the question (default: that of `dok`'s current record) in the
// document of the kind (default MIEZ); 0 without a previous period, for the analysis, and
// for a question last period skipped or left open.
int VALASZTAV(int kazon = -1, const std::string& kind = {});
// Mode 1: whether last period's answer may be carried over (a logical); mode 2: its id, with
// last period's text copied into this period's answer; mode 3: its id alone. False / 0 when
// there is nothing to carry over. Sets _TVALASZ of the quick fill when it carries over.
Value TAVVALASZ(int mode);
// Without an item whether a previous-period link exists (a logical); with one the answer id of
// the change-of-form rule ("bevform", "eredform", "bevtip", "naptev").
Value FORMVALT(const std::string& item = {});
// The answer id of the auditor's-report kind.
int P1780();
// Whether some question of the document of the kind has one of the answer ids chosen.
bool DOKVALASZ(const std::string& kind, const std::vector<int>& answers);
// One this-year take-over rule of a document table as it was evaluated: its value (NIL when it
// could not be evaluated), the kind letters of the tables it read, whether a source was missing,
// and the target cell.
struct TakeOverRuleResult {
    Value value;
    std::string sources;
    bool missing = false;
    std::string row;
    char column = ' ';
};
// Evaluates the this-year take-over rules of the table that apply to the company (`atadas`,
// tag "idei"), in order, until visit returns true; true when some visit did.
bool eachThisYearRule(const std::string& table, const std::function<bool(const TakeOverRuleResult&)>& visit);
// Whether the this-year take-over into the document table would bring data.
bool ATADHATO(const std::string& table);
// Fills a document table from the previous period (when last period's answer carried it) or
// from this year's statements; false when the take-over module is not in this build.
bool AUTOTABLA(const std::string& table);
// Whether this period's answer of the id has the table attached.
bool TABLATAV(int vazon, const std::string& table);
// Whether the company's report table of the kind holds rows the user added.
bool ALSOR(const std::string& kind);

}  // namespace vemo
