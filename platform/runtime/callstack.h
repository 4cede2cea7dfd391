// The call stack of the program's own routines, for PROCNAME/PROCLINE and the error log's
// trace. A routine that should appear in reports opens a ProcScope; it costs two stores.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/error.h"

namespace vemo {

class ProcScope {
public:
    explicit ProcScope(const char* name, int line = __builtin_LINE(), const char* module = __builtin_FILE());
    ~ProcScope();
    ProcScope(const ProcScope&) = delete;
    ProcScope& operator=(const ProcScope&) = delete;
    // Updates the current line of this frame (PROCLINE).
    void at(int line);

private:
    size_t index_;
};

// Level 0 is the innermost routine. "" / 0 beyond the outermost.
std::string procName(int level = 0);
int procLine(int level = 0);
std::string procModule(int level = 0);
// The whole stack, innermost first.
std::vector<CallSite> callStack();

}  // namespace vemo
