// What the form list does around entering a form: the take-over, compilation or conversion
// offered for an empty form, the F3 operation of each kind of form, the recalculation of the
// changed forms when the formulas are switched back on, and what leaving the list finishes.
// Works through the operations of take-over (atvetel.h), compilation (taoosszeallitas.h) and
// the status store.
#pragma once

#include <string>
#include <vector>

namespace vemo {

// Where a statement's data may be taken from.
struct TakeOverSources {
    bool aid = false;   // the company keeps rounding aids and the form has one
    bool link = false;  // a previous period is linked
};

// Before entering: an empty form is offered what can fill it.
void offerBeforeEntry(const std::string& form);
// F3 on a form line; true when the form is to be entered afterwards.
bool fillForm(const std::string& form, const TakeOverSources& sources);
// The changed forms of the statement family (balance sheets, profit and loss, their rounding
// aids, the calculation and tax sheets) that are not finalised, recalculated, stored and
// stamped again.
void recalculateChangedForms(const std::vector<std::string>& forms);
// Leaving the form list: the compilation marks go, the simplified forms of a company whose
// report form setting is "3" are made again, the usage counters are recorded.
void leavingFormList();

}  // namespace vemo
