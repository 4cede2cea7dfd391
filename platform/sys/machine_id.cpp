// MACHINE_ID: the keyed hash of /etc/machine-id.
#include "platform/sys/machine_id.h"

#include <cctype>
#include <fstream>

#include "platform/runtime/functions.h"
#include "platform/sys/sha256.h"

namespace vemo::sys {
namespace {

// Not a secret: the label only makes this program's identifier differ from other programs'.
constexpr std::string_view kApplicationLabel = "vemo console settings";

Value fnMachineId(Args&) {
    auto id = machineId();
    return id ? Value(*id) : Value();
}

VEMO_FUNCTIONS({{"MACHINE_ID", fnMachineId, 0, 0}});

}  // namespace

std::optional<std::string> readMachineIdFile(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    std::string id;
    for (char c : line)
        if (std::isxdigit(static_cast<unsigned char>(c))) id += c;
    if (id.size() != 32) return std::nullopt;
    return id;
}

std::optional<std::string> machineIdFrom(const std::string& rawId) {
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

std::optional<std::string> machineId() {
    auto raw = readMachineIdFile("/etc/machine-id");
    if (!raw) raw = readMachineIdFile("/var/lib/dbus/machine-id");
    return raw ? machineIdFrom(*raw) : std::nullopt;
}

}  // namespace vemo::sys
