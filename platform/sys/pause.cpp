// pauseFor over the standard library's sleep.
#include "platform/sys/pause.h"

#include <thread>

namespace vemo::sys {

void pauseFor(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace vemo::sys
