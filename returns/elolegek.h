// The corporate-tax advances a company declared, month by month, as the advance query lists
// them for a due month: the month tables read from a return's advance rows, the move of a
// table one month later where the law makes a quarterly or innovation advance due in the
// following month, and the due month's amounts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

// A return's cell by row id and column.
using AdvanceCells = std::function<Value(const std::string& row, char column)>;

// ELCSUSZTAT: every month's amount moves to the next month; the first month is left empty
// (0) and the last month's amount falls off the table.
void ELCSUSZTAT(std::vector<double>& months);

// The check of the due month asked for: "" when valid, else the message ("Hibás év." for a
// year not after the subject year, "Hibás hónap." for a month outside 1..12).
std::string dueMonthError(int subjectYear, int year, int month);

// The advances of an ordinary return (TZ) of the return year falling due in the month: kinds
// 1 to 5 added up, then kind 6 (innovation contribution) and kind 7 (modified advance).
std::array<double, 3> ordinaryReturnAdvances(const AdvanceCells& cell, int returnYear, int year, int month);

// The advances of a closing return (TG, TR) whose month table starts in January of startYear,
// falling due in the month: the two kinds.
std::array<double, 2> closingReturnAdvances(const AdvanceCells& cell, int startYear, int year, int month);

}  // namespace vemo
