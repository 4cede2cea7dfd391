// The installed back-end. Until the program installs a terminal, the screen lives in memory.
#include "platform/term/backend.h"
#include "platform/term/headless.h"
#include "platform/term/input.h"
#include "platform/term/screen.h"

namespace vemo::term {
namespace {

std::unique_ptr<Backend>& slot() {
    static std::unique_ptr<Backend> b = std::make_unique<Headless>();
    return b;
}

}  // namespace

Backend& device() { return *slot(); }

void installDevice(std::unique_ptr<Backend> backend) {
    slot() = std::move(backend);
    input().reset();
    screen().reset();
}

}  // namespace vemo::term
