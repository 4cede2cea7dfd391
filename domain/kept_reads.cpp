// The scopes of kept reads: one version check per kept table while a compilation or a print
// run lives.
#include "domain/kept_reads.h"

namespace vemo {
namespace {

struct ScopeState {
    int depth = 0;
    uint64_t generation = 0;  // of the outermost scope alive (or the last one)
};

ScopeState& scopeState() {
    static ScopeState state;
    return state;
}

}  // namespace

uint64_t kept_reads_detail::scopeGeneration() {
    const ScopeState& scope = scopeState();
    return scope.depth > 0 ? scope.generation : 0;
}

KeptReadsScope::KeptReadsScope() {
    ScopeState& scope = scopeState();
    if (scope.depth++ == 0) ++scope.generation;
}

KeptReadsScope::~KeptReadsScope() { --scopeState().depth; }

}  // namespace vemo
