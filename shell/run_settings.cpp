// The table settings of a running program.
#include "shell/run_settings.h"

#include "platform/values/settings.h"

namespace vemo {

void useRunningTableSettings() {
    Settings& s = settings();
    s.deleted = true;
    s.exclusive = false;
    s.exact = true;
    s.autopen = true;
    s.autorder = 1;
}

}  // namespace vemo
