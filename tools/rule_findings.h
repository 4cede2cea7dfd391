// The findings of one checked rule row: cleared from its HIBA field when the row is taken,
// gathered while it is checked, then written into HIBA and told as a line of the run.
#pragma once

#include <string>
#include <string_view>

#include "platform/table/work_area.h"
#include "tools/maintenance_run.h"

namespace vemo::tools {

class RowFindings {
public:
    RowFindings(ToolRun& run, table::WorkArea& rows, std::string label) : run_(run), rows_(rows), label_(std::move(label)) {}
    ~RowFindings() { store(); }
    RowFindings(const RowFindings&) = delete;
    RowFindings& operator=(const RowFindings&) = delete;

    // Appends a finding (CP852), a blank between two.
    void add(std::string_view finding);
    // Writes HIBA (the row's findings, or empty) once.
    void store();

private:
    ToolRun& run_;
    table::WorkArea& rows_;
    std::string label_;
    std::string text_;
    bool stored_ = false;
};

// The rule text of a memo field of the current row, deciphered.
std::string ruleField(table::WorkArea& rows, std::string_view field);

// The symbolic column codes: TO, EO, KO and those of the many-column P&L.
bool symbolicColumn(std::string_view code);
// The family of a symbolic code by its last two letters ("AEO" -> "EO"); "" for others.
std::string columnFamily(std::string_view code);

}  // namespace vemo::tools
