// Raising the engine's errors.
#include "platform/table/table_error.h"

namespace vemo::table {

void raiseFatal(int genCode, int subCode, const std::string& file, const std::string& operation,
                const std::string& description, int osCode) {
    Error e = Error::io(genCode, operation, file, osCode, description);
    e.subCode = subCode;
    raise(e);
    throw ErrorException(std::move(e));  // raise() returns only for a reply the error allows
}

void raiseCorruption(const std::string& file, const std::string& operation, const std::string& problem) {
    raiseFatal(EG_CORRUPTION, 1012, file, operation, "Corruption detected: " + problem);
}

}  // namespace vemo::table
