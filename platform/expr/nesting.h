// Bounds the C++ stack that nested evaluations may take (a macro whose text is itself a
// macro, blocks calling blocks): past the budget the evaluation raises EG_COMPLEXITY
// instead of overflowing the stack. Every evaluation entry (an expression, a block call)
// holds a guard; a single compiled tree is already bounded by the parser.
#pragma once

namespace vemo::expr {

class NestingGuard {
public:
    NestingGuard();
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

}  // namespace vemo::expr
