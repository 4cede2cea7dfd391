// The exchange-rate question of a conversion into HUF: a small window with "Alkalmazott
// árfolyam:", the proposed rate, a positive number required.
#pragma once

#include <optional>

namespace vemo {

// The rate typed (greater than 0); nullopt when the user leaves with Esc.
std::optional<double> askRate(double proposed);

}  // namespace vemo
