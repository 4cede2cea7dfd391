// Errors of the table engine, raised through the runtime's raise protocol: every one names
// the file (or alias), the operation, and for damaged files what was expected and found.
#pragma once

#include <string>

#include "platform/runtime/error.h"

namespace vemo::table {

// EG_CORRUPTION: "Corruption detected: <problem>" for the file. Never returns.
[[noreturn]] void raiseCorruption(const std::string& file, const std::string& operation, const std::string& problem);

// Any other engine error that allows no recovery (EG_DATATYPE, EG_UNLOCKED, EG_READONLY,
// EG_CREATE, EG_OPEN of a missing file ...). Never returns.
[[noreturn]] void raiseFatal(int genCode, int subCode, const std::string& file, const std::string& operation,
                             const std::string& description, int osCode = 0);

}  // namespace vemo::table
