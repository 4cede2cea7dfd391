// INDEXELES over `partner` and the tables of the catalogue (INDEXEK). The register is handed
// over to the shared re-indexing under another alias in the open-table registry and the saved
// states, so that the outer routines get it back under its own name afterwards.
#include "companies/indexeles.h"

#include "companies/period_folder.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "shell/reindex.h"

namespace vemo {
namespace {

constexpr const char* kIndexelesOwner = "INDEXELES";

void renameAlias(const std::string& from, const std::string& to) {
    for (DbfekSor& row : DBFEK())
        if (row.alias == from) row.alias = to;
    for (DbfParamSor& row : DBFPARAM())
        if (cp::upper(row.alias) == from) row.alias = to;
}

Value fnIndexeles(Args& a) {
    INDEXELES(a[0].asLogical(), a[1].asLogical());
    return {};
}

VEMO_FUNCTIONS({{"INDEXELES", fnIndexeles, 0, 2, "force, withRegister"}});

}  // namespace

void INDEXELES(bool force, bool withRegister) {
    table::Areas& areas = table::areas();
    table::WorkArea* open = areas.area(areas.aliasArea("PARTNER"));
    if (!open || open->eof()) return;  // no period of the register to re-index
    table::WorkArea& partner = *open;
    const std::string code = cp::upper(fieldText(partner, "KOD"));
    if (!isPeriodCode(code)) return;
    if (!force) {
        const std::string folder = periodFolderOf(code);
        *memvars().find("PATH1") = Value(folder);
        force = !sys::fileExists(sys::joinPath(folder, "dokk.cdx"));
    }
    if (force) INDEXEK(static_cast<int>(partner.recno()));
    if (!withRegister) return;
    DBTAROL(kIndexelesOwner, "PARTNER");
    renameAlias("PARTNER", "PARTNERX");
    areas.close(partner.number());
    if (registerFreeForUs()) INDEXEK(-1);
    NET_USE(sys::joinPath(programFolder(), "partner"), false, "PARTNER");
    renameAlias("PARTNERX", "PARTNER");
    DBVISSZA(kIndexelesOwner, "PARTNER");
}

}  // namespace vemo
