// The company loop. Keeps the register `partner` open (owner MAIN) on the chosen
// company-period while the company menu is shown, because the dispatcher and the company
// functions read its fields directly, and the workstation's presence in the period.
#include "app/company_loop.h"

#include <optional>
#include <string>

#include "app/alsosorok.h"
#include "app/cegvalaszt.h"
#include "app/menu_commands.h"
#include "app/menus.h"
#include "app/prgindit.h"
#include "app/shell_state.h"
#include "companies/company_object.h"
#include "companies/held_period.h"
#include "companies/period_folder.h"
#include "companies/period_line.h"
#include "companies/pp_copy.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "shell/dispensable.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "ui/ablak.h"

namespace vemo {
namespace {

constexpr const char* kCompanyLoopOwner = "MAIN";

void openRegisterOnChosenPeriod() {
    DBOPEN(kCompanyLoopOwner, "partner", programFolder());
    table::WorkArea& partner = *table::areas().current();
    partner.setOrder(partner.findOrder("pkod"));
    partner.seek(Value(shellState().chosenPeriod), false, false);
}

// The company menu and its commands; returns how it was left: "kilep" or "cegvalt". The
// workstation is present in the chosen period all the while: no other one restores or
// deletes it meanwhile.
std::string companyMenu() {
    ShellState& state = shellState();
    std::optional<PeriodPresence> presence;
    for (;;) {
        if (!isPeriodCode(state.chosenPeriod)) presence.reset();
        else if (const std::string folder = periodFolderOf(state.chosenPeriod); !presence || presence->folder() != folder)
            presence.emplace(folder);
        openRegisterOnChosenPeriod();
        if (reportModelEmpty() || state.chosenPeriod != state.loadedPeriod) emptyReportModel();
        PARTNER_FELTOLT(state.chosenPeriod);
        if (state.chosenPeriod != state.loadedPeriod) PARTNER_MENTES();
        state.loadedPeriod = state.chosenPeriod;
        KEPERNYO(1, programName());
        ALSOSOROK();
        IDOSZAKKI();
        if (state.command.empty()) {
            if (state.workflowMode)
                state.command = "workflow";
            else
                FOMENU("besz");
        }
        if (state.command == "kilep") return "kilep";
        if (state.command == "cegvalt") {
            DBCLOSE(kCompanyLoopOwner, "partner", true);
            return "cegvalt";
        }
        if (const MenuCommand* c = findMenuCommand(state.command); c && c->runner == Runner::CompanyLoop) {
            runCommand([&] { c->run(state.command); });
            state.command.clear();
            continue;
        }
        state.command = PRGINDIT();
    }
}

}  // namespace

void companyLoop() {
    ShellState& state = shellState();
    while (CEGVALASZT()) {
        state.command.clear();
        state.workflowMode = false;
        // A damaged file of the chosen period, or a full disk, stops the work in that company
        // with a message naming the file or the disk, not the program: the chooser comes back
        // for another company, or for the restore that mends this one. What was loaded of it
        // is loaded again next time.
        std::string left = "cegvalt";
        const std::string folder = periodFolderOf(state.chosenPeriod);
        if (!runDispensable([&] { left = companyMenu(); }, [&](const Error& e) { return damagedFileIn(e, folder); }))
            state.loadedPeriod.clear();
        state.chosenPeriod.clear();
        state.companyMenuItem.clear();  // another company's menu starts at its top
        PARTNER_FELTOLT("init");
        if (left == "kilep") {
            PARTNER_MENTES();
            break;
        }
    }
    state.command.clear();
    DBCLOSE();
}

}  // namespace vemo
