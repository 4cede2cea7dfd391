// The periods of a company: every company-period of the register that shares the head code
// of the register's current row, in period order, shown with its dates, its published mark
// and its reason of report. The register stays selected, its state as it was.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// "MEGNEZ": the periods previewed in the lower half of the company list screen; "".
// "VALASZT": the user chooses one; its code, or "" for Esc. A company with one period has it
// chosen without a list.
std::string IDOSZAK(std::string_view mode);

}  // namespace vemo
