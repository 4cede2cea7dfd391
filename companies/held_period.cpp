// HeldPeriod over the table engine's exclusive use.
#include "companies/held_period.h"

#include "platform/sys/dirs.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"

namespace vemo {

HeldPeriod::HeldPeriod(const std::string& folder) : previous_(table::areas().selected()) {
    int n = 0;
    for (const sys::FolderEntry& e : sys::listFolder(folder)) {
        if (e.folder || !cp::upper(e.name).ends_with(".DBF")) continue;
        table::UseOptions o;
        o.file = sys::joinPath(folder, e.name);
        o.alias = "TOROLT" + std::to_string(++n);
        o.newArea = true;
        o.exclusive = true;
        if (!table::areas().use(o)) {
            free_ = false;
            break;
        }
        areas_.push_back(table::areas().selected());
    }
    table::areas().select(previous_);
    if (!free_) release();
}

void HeldPeriod::release() {
    for (int a : areas_) table::areas().close(a);
    areas_.clear();
    table::areas().select(previous_);
}

}  // namespace vemo
