// WF: the workflow screen of the company menu over the open company-period.
#pragma once

#include <string>

namespace vemo {

// Shows the checklist with the cursor on rowId (when given); returns the company-menu command
// of the step chosen, "" when left with Esc. rowId becomes the chosen step's id, or "" on Esc.
std::string WF(std::string& rowId);

}  // namespace vemo
