// The simplified statement derived from a full one for printing (report form "3"): the
// company counts as reporting in the simplified form, and that form (of the same kind, a
// rounding aid's aid) takes the full form's numbers row by row and column by column, is
// recalculated and stored, and takes over its change stamp and internal-check state.
#pragma once

#include <string>

namespace vemo {

// The report form the company objects (CA and CAO) hold for the time of a print: "2" while
// the simplified form is printed. Only the objects of this workstation change; the register
// keeps the company's own setting.
void beszFormBeallit(const std::string& form);

// EGYSZERUSITI: sets the report form "2" and fills the simplified form from the given one; its
// code (trimmed), or "" when the company's simplified form is the given form itself or none.
// Reads and writes `tabla`, `cellak` and `dokmod` of the period folder through the model.
std::string EGYSZERUSITI(const std::string& form);

}  // namespace vemo
