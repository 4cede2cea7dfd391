// The identifier under which this machine keeps its own settings in shared tables. It is a
// keyed hash of the system's machine id (/etc/machine-id), never the id itself: the raw id is
// confidential, so it serves as the key of an HMAC over a fixed application label, and the
// result is shown in the 36-character GUID form the settings tables hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemo::sys {

// None when the machine has no id.
std::optional<std::string> keyedMachineId();
std::optional<std::string> keyedMachineId(std::string_view rawId);

}  // namespace vemo::sys
