// Kept reads of small tables, checked against the tables' file stamps.
#include "domain/kept_reads.h"

#include <utility>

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

KeptReads::KeptReads(std::string table, bool withMemo) : table_(std::move(table)), withMemo_(withMemo) {}

bool KeptReads::stillValid(const std::string& folder) {
    const ScopeState& scope = scopeState();
    if (scope.depth > 0 && checkedInScope_ == scope.generation && folder_ == folder) return version_.keeps();
    const std::optional<table::TableVersion> now =
        table::tableVersion(folder, table_, withMemo_ ? table::VersionFiles::dataAndMemo : table::VersionFiles::data);
    if (folder_ != folder || !version_.covers(now)) {
        values_.clear();
        folder_ = folder;
        version_.readUnder(now);
    }
    checkedInScope_ = scope.depth > 0 ? scope.generation : 0;
    return version_.keeps();
}

std::string KeptReads::value(const std::string& folder, const std::string& key, const std::function<std::string()>& read) {
    const bool keep = stillValid(folder);
    if (keep)
        if (const auto found = values_.find(key); found != values_.end()) return found->second;
    std::string value = read();
    if (keep) values_.emplace(key, value);
    return value;
}

void KeptReads::forget() {
    values_.clear();
    folder_.clear();
    version_ = {};
    checkedInScope_ = 0;
}

KeptReadsScope::KeptReadsScope() {
    ScopeState& scope = scopeState();
    if (scope.depth++ == 0) ++scope.generation;
}

KeptReadsScope::~KeptReadsScope() { --scopeState().depth; }

}  // namespace vemo
