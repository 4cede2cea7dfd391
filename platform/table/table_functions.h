// Shared by the files that register the table engine's functions.
#pragma once

#include "platform/runtime/functions.h"
#include "platform/table/work_area.h"

namespace vemo::table {

// The selected area's table; raises "work area not in use" (EG_NOTABLE) when empty.
WorkArea& requireArea(const Args& a);

}  // namespace vemo::table
