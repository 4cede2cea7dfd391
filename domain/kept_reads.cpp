// The scopes of kept reads: one version check per kept table while a compilation or a print
// run lives.
#include "domain/kept_reads.h"

#include <map>

namespace vemo {
namespace {

struct ScopeState {
    int depth = 0;
    uint64_t generation = 0;  // of the outermost scope alive (or the last one)
    // The versions looked at in the scope alive, by folder and table (NUL between them), with
    // the files they follow.
    struct Seen {
        table::VersionFiles files;
        std::optional<table::TableVersion> version;
    };
    std::map<std::string, Seen, std::less<>> versions;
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

std::optional<table::TableVersion> scopedTableVersion(const std::string& folder, const std::string& table,
                                                      table::VersionFiles files) {
    ScopeState& scope = scopeState();
    if (scope.depth == 0) return table::tableVersion(folder, table, files);
    std::string key = folder;
    key += '\0';
    key += table;
    auto found = scope.versions.find(key);
    if (found != scope.versions.end()) {
        const ScopeState::Seen& seen = found->second;
        if (seen.files == files) return seen.version;
        // The data file's stamp of a version that also follows the memo file.
        if (files == table::VersionFiles::data && seen.files == table::VersionFiles::dataAndMemo) {
            std::optional<table::TableVersion> data = seen.version;
            if (data) data->memo = {};
            return data;
        }
    }
    std::optional<table::TableVersion> now = table::tableVersion(folder, table, files);
    scope.versions.insert_or_assign(std::move(key), ScopeState::Seen{files, now});
    return now;
}

KeptReadsScope::KeptReadsScope() {
    ScopeState& scope = scopeState();
    if (scope.depth++ == 0) ++scope.generation;
}

KeptReadsScope::~KeptReadsScope() {
    ScopeState& scope = scopeState();
    if (--scope.depth == 0) scope.versions.clear();
}

}  // namespace vemo
