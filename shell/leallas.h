// The orderly stop: a start-up refusal, a missing settings file or a version mismatch ends
// the program without a program error. The routine that decides it shows its message and
// throws OrderlyStop; the program's main routine catches it, runs the shut-down (every
// table closed, work tables deleted, the screen restored) and exits with the code.
#pragma once

#include <stdexcept>

namespace vemo {

class OrderlyStop : public std::runtime_error {
public:
    explicit OrderlyStop(int exitCode = 0) : std::runtime_error("orderly stop"), exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }

private:
    int exitCode_;
};

}  // namespace vemo
