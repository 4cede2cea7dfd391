// The row switches of the tax and calculation sheets (BILLENT): the rules of `billent`
// (standard folder, order billent_rogz) decide, on the company's data, which cells of a row
// are entered and which computed; a row no rule touches has its template layout (`etalon`).
// A changed layout is written to `tabla` (a tax sheet and its currency version together) and
// the cells of the columns that stop holding data are deleted. Also the functions the rules
// and the post-entry expressions call: KAPCSOL, KIBILLENT, BILLENT_ROGZ.
#pragma once

#include <string>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

// Applies the row switches of the forms (codes; their first two letters match the rules)
// when the company's data changed since the last run (its flag `billent`) or, with
// entryOnly, those of one form that apply right after an entry. wait: the run of the form
// list's opening (restamps the recalculated forms and says so).
void BILLENT(const std::vector<std::string>& forms, bool wait, bool entryOnly);

// A range statement of a rule: while collecting, the rows of the range take part; while
// applying, the rule applies to each of them when the condition holds. Returns the condition.
bool KAPCSOL(const std::string& row1, const std::string& row2, bool condition);
// Applies the rule being run to the row of the key (two-letter form code + row id).
void KIBILLENT(const std::string& key);
// On a tax sheet copies one cell to the other of the HUF sheet and its currency version (the
// HUF sheet's value converted into the version's currency and unit); returns the row.
std::string BILLENT_ROGZ(const std::string& row, const std::string& column);

// What one rule does to a row's layout (data and computed column letters); the action
// "RK" data column off, "RB" on, "SK" computed off, "SB" computed on; column empty or "*"
// for every column (of the off actions).
struct RowLayout {
    std::string data, computed;
    bool operator==(const RowLayout&) const = default;
};
RowLayout switched(RowLayout layout, const std::string& action, const std::string& column);

}  // namespace vemo
