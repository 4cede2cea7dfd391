#include "platform/values/settings.h"

namespace vemo {

Settings& settings() {
    static Settings s;
    return s;
}

}  // namespace vemo
