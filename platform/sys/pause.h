// The pause a waiting loop sleeps between its tries, so that a wait for another workstation
// never spins.
#pragma once

#include <chrono>

namespace vemo::sys {

void pauseFor(std::chrono::milliseconds duration);

}  // namespace vemo::sys
