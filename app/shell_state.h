// The state that start-up, the main loop, the company loop, the two menus and the command
// dispatcher share: the command chosen last, the company-period chosen and the one whose
// report model is loaded, the sub-menu to reopen, the company menu's item used last, the
// workflow mode, and the installed version that the status line shows.
#pragma once

#include <string>

namespace vemo {

struct ShellState {
    std::string command;           // the command chosen last; empty when none
    std::string chosenPeriod;      // partner KOD chosen in CEGVALASZT; empty outside the company loop
    std::string reopenItem;        // main item whose sub-menu was open when its command was chosen
    std::string companyMenuItem;   // the company menu's item used last, where its cursor returns
    bool workflowMode = false;     // the user works from the workflow screen
    std::string loadedPeriod;      // KOD of the company-period whose report model is loaded
    std::string installedVersion;  // PARAM.INI "verzio", read once at start-up
    std::string workflowRow;       // row id of the workflow step chosen last
};

ShellState& shellState();

}  // namespace vemo
