// The advance rows of the returns as month tables. A row id is the page number and the line
// number ("0610", "06100"); a month that the return has no row for holds nothing.
#include "returns/elolegek.h"

#include "platform/term/utf8.h"

namespace vemo {
namespace {

// A run of consecutive lines of a page, one per month from `firstMonth` (1-based), every
// `step` months.
struct AdvanceRun {
    const char* page;
    int firstLine, lines, firstMonth, step;
};

std::string lineId(const char* page, int line) {
    const std::string number = std::to_string(line);
    return page + (number.size() < 2 ? "0" + number : number);
}

bool holdsText(const AdvanceCells& cell, const std::string& row) {
    const Value v = cell(row, 'C');
    return v.isText() && !std::string(v.text()).empty() && v.text().find_first_not_of(' ') != std::string::npos;
}

std::vector<double> monthTable(const AdvanceCells& cell, const AdvanceRun& run, size_t months) {
    std::vector<double> table(months, 0.0);
    for (int i = 0; i < run.lines; ++i) {
        const size_t month = static_cast<size_t>(run.firstMonth + i * run.step);
        const Value v = cell(lineId(run.page, run.firstLine + i), 'C');
        if (month >= 1 && month <= months && v.isNumber()) table[month - 1] = v.num();
    }
    return table;
}

// The 1-based position of year.month in a table starting at firstYear.firstMonth; 0 outside.
size_t positionOf(int firstYear, int firstMonth, int year, int month, size_t months) {
    const int at = (year * 12 + month) - (firstYear * 12 + firstMonth) + 1;
    return at >= 1 && static_cast<size_t>(at) <= months ? static_cast<size_t>(at) : 0;
}

double at(const std::vector<double>& table, size_t position) { return position ? table[position - 1] : 0.0; }

}  // namespace

void ELCSUSZTAT(std::vector<double>& months) {
    for (size_t i = months.size(); i-- > 1;) months[i] = months[i - 1];
    if (!months.empty()) months[0] = 0.0;
}

std::string dueMonthError(int subjectYear, int year, int month) {
    if (year <= subjectYear) return term::cp852("Hibás év.");
    if (month < 1 || month > 12) return term::cp852("Hibás hónap.");
    return {};
}

std::array<double, 3> ordinaryReturnAdvances(const AdvanceCells& cell, int returnYear, int year, int month) {
    constexpr size_t kMonths = 25;  // July after the return year, two years on; the last has none
    const bool quarterly = holdsText(cell, "0645"), modifiedQuarterly = holdsText(cell, "06105");
    struct Kind {
        AdvanceRun run;
        bool moves;
    };
    const Kind kinds[] = {
        {{"06", 10, 12, 1, 1}, false},        // 1: monthly advances up to the return
        {{"06", 28, 12, 1, 1}, false},        // 2: the same, modified
        {{"06", 48, 24, 1, 1}, quarterly},    // 3: the next period's advances
        {{"06", 5, 4, 3, 3}, true},           // 4: quarterly up to the return
        {{"06", 23, 4, 3, 3}, true},          // 5: the same, modified
        {{"06", 77, 24, 1, 1}, true},         // 6: innovation contribution
        {{"06", 108, 24, 1, 1}, modifiedQuarterly},  // 7: modified advances
    };
    const size_t position = positionOf(returnYear + 1, 7, year, month, kMonths);
    std::array<double, 3> due{};
    for (size_t k = 0; k < std::size(kinds); ++k) {
        std::vector<double> table = monthTable(cell, kinds[k].run, kMonths);
        if (kinds[k].moves) ELCSUSZTAT(table);
        due[k < 5 ? 0 : k - 4] += at(table, position);
    }
    return due;
}

std::array<double, 2> closingReturnAdvances(const AdvanceCells& cell, int startYear, int year, int month) {
    constexpr size_t kMonths = 42;  // January of the start year to June three years later
    const AdvanceRun runs[] = {{"01", 159, 41, 1, 1}, {"01", 301, 41, 1, 1}};  // the last month has no row
    const bool moves[] = {true, holdsText(cell, "01285")};
    const size_t position = positionOf(startYear, 1, year, month, kMonths);
    std::array<double, 2> due{};
    for (size_t k = 0; k < 2; ++k) {
        std::vector<double> table = monthTable(cell, runs[k], kMonths);
        if (moves[k]) ELCSUSZTAT(table);
        due[k] = at(table, position);
    }
    return due;
}

}  // namespace vemo
