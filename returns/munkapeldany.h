// The working-copy marks of a statement printed as a full report from which the simplified one
// is derived: a last title line ("MUNKAPÉLDÁNY!", "Working copy!", "Arbeitskopie!") added to
// the form's printed title (header text "NY" of `tabfej`) in every print language that has a
// title, for the time of the print. Writes `tabfej` of the period folder under record locks.
#pragma once

#include <string>

namespace vemo {

// The mark of a print language, with the ";" that makes it a title line of its own.
std::string munkapeldanyJel(char language);

// Adds the marks to the form's printed titles (a title that has its mark keeps one).
void MUNKAPELDANY(const std::string& form);
// VISSZAALLIT: removes every working-copy mark from the form's printed titles; without a
// form, from the form list's current one.
void VISSZAALLIT(const std::string& form = {});

}  // namespace vemo
