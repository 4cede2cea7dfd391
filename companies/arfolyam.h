// The exchange rates the installation ships (`arfolyam` of the standard folder: DNEM the
// currency, ARF forints per unit of it), offered where a foreign currency has no rate yet.
#pragma once

#include <string>

namespace vemo {

// The stored rate of a currency; 0 when it has none.
double storedRate(const std::string& currency);

}  // namespace vemo
