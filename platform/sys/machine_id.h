// The identifier under which this machine keeps its own settings in shared tables. It is a
// keyed hash of the system's machine id (/etc/machine-id), never the id itself: the raw id is
// confidential, so it serves as the key of an HMAC over a fixed application label, and the
// result is shown in the 36-character GUID form the settings tables hold.
#pragma once

#include <optional>
#include <string>

namespace vemo::sys {

// None when no machine id can be read.
std::optional<std::string> machineId();
// The same from a given raw id and files (tests).
std::optional<std::string> machineIdFrom(const std::string& rawId);
std::optional<std::string> readMachineIdFile(const char* path);

}  // namespace vemo::sys
