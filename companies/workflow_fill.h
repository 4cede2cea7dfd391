// The workflow checklist of a company-period: its report table ("DWF" + the company's workflow
// variant), the rows generated for the company's forms, and the state of each step computed
// from the company data, the forms' and documents' status stamps and the places and dates of
// signing. The states are written into the table (cells B and D, the row's SAJAT for a hidden
// row), so a workstation that cannot recompute them shows the last ones. Nothing here draws
// but the progress box.
#pragma once

#include <string>
#include <vector>

namespace vemo {

// "DWF" + CA:WF ("1" when empty), blank-padded to eight characters.
std::string workflowTable();

// What a step row of the checklist shows.
struct StepState {
    std::string state;    // cell B
    std::string details;  // cell D, lines separated by CR LF
    bool hidden = false;
};

// The state of a row, with the cross-check states of the forms of this fill.
StepState ALLAPOT(const std::string& rowId, const std::string& crossChecks);
// The document state of a narrative document (K U F H R V).
StepState SZOV_ALL(const std::string& kind);
// "place, yyyy.mm.dd"; "" when both are empty.
std::string ROVIDKELT(const std::string& place, const std::string& date);
// The company-menu command of a row id ("BELEP" + number); "" for none.
std::string workflowCommand(const std::string& rowId);

// Recomputes the rows and states of the open period's checklist (the caller holds its header
// lock): the form rows generated anew, every row's cells B and D and its hidden flag.
void WFTABLAFELTOLT();

// One row of the checklist as the screen shows it.
struct WorkflowRow {
    std::string id;
    std::string kind;  // "FOFEJEZET", "FEJEZET" or "" (a step)
    int indent = 0;
    std::string text, state, details;  // cells A, B and D
};
// The rows that are not hidden, in order.
std::vector<WorkflowRow> workflowRows();

}  // namespace vemo
