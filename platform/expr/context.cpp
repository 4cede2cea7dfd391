// The one installed set of work areas (one process, one thread).
#include "platform/expr/context.h"

namespace vemo::expr {
namespace {

WorkAreas* g_areas = nullptr;

}  // namespace

WorkAreas* setWorkAreas(WorkAreas* areas) {
    WorkAreas* old = g_areas;
    g_areas = areas;
    return old;
}

WorkAreas* workAreas() { return g_areas; }

}  // namespace vemo::expr
