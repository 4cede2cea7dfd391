// MACHINE_ID: the keyed hash of the machine id.
#include "platform/sys/machine_id.h"

#include "platform/runtime/functions.h"
#include "platform/sys/sha256.h"
#include "platform/sys/sysinfo.h"

namespace vemo::sys {
namespace {

// Not a secret: the label only makes this program's identifier differ from other programs'.
constexpr std::string_view kApplicationLabel = "vemo console settings";

Value fnMachineId(Args&) {
    auto id = keyedMachineId();
    return id ? Value(*id) : Value();
}

VEMO_FUNCTIONS({{"MACHINE_ID", fnMachineId, 0, 0}});

}  // namespace

std::optional<std::string> keyedMachineId(std::string_view rawId) {
    if (rawId.empty()) return std::nullopt;
    Digest d = hmacSha256(rawId, kApplicationLabel);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[d[i] >> 4];
        out += kHex[d[i] & 0xF];
    }
    return out;
}

std::optional<std::string> keyedMachineId() { return keyedMachineId(machineId()); }

}  // namespace vemo::sys
