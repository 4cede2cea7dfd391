// Values a routine reads from a small table of a folder over and over (company parameters,
// translations, header texts, a form's pages), kept between asks while the table's files keep
// their stamps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/table/table_version.h"

namespace vemo {

namespace kept_reads_detail {
// The generation of the outermost KeptReadsScope alive, 0 when none is.
uint64_t scopeGeneration();
}  // namespace kept_reads_detail

// The version of the folder's table: while a KeptReadsScope lives, as the scope first looked at
// it (the files of a table are looked at once per scope, by whichever reader asks first: the
// tables held open for the run and the reads kept under their versions see one version);
// otherwise as it is now.
std::optional<table::TableVersion> scopedTableVersion(const std::string& folder, const std::string& table,
                                                      table::VersionFiles files);

// What is read of one table of a folder by key, kept from ask to ask while the table's files
// (data, and memo when asked) keep their version; another folder, or a change on any
// workstation, empties it.
template <class Read>
class KeptTableReads {
public:
    explicit KeptTableReads(std::string table, table::VersionFiles files = table::VersionFiles::data)
        : table_(std::move(table)), files_(files) {}

    // The read of the key in the folder: the kept one, or what read() gives (kept when the
    // table's version had settled before the read).
    template <class F>
    Read get(const std::string& folder, const std::string& key, F read) {
        const bool keep = stillValid(folder);
        if (keep)
            if (const auto found = kept_.find(key); found != kept_.end()) return found->second;
        Read r = read();
        if (keep) kept_.emplace(key, r);
        return r;
    }
    // Whether what is kept of the folder's table may be used now: a run that asks again what
    // it asked before need not open the table. Counts as the scope's check of the table.
    bool current(const std::string& folder) { return stillValid(folder) && !kept_.empty(); }
    // This workstation wrote the table: nothing kept is used again.
    void forget() {
        kept_.clear();
        folder_.clear();
        version_ = {};
        checkedInScope_ = 0;
    }

private:
    bool stillValid(const std::string& folder) {
        const uint64_t scope = kept_reads_detail::scopeGeneration();
        if (scope != 0 && checkedInScope_ == scope && folder_ == folder) return version_.keeps();
        const std::optional<table::TableVersion> now = scopedTableVersion(folder, table_, files_);
        if (folder_ != folder || !version_.covers(now)) {
            kept_.clear();
            folder_ = folder;
            version_.readUnder(now);
        }
        checkedInScope_ = scope;
        return version_.keeps();
    }

    std::string table_;
    table::VersionFiles files_;
    std::string folder_;  // of what is kept
    table::KeptVersion<table::TableVersion> version_;
    uint64_t checkedInScope_ = 0;
    std::map<std::string, Read, std::less<>> kept_;
};

// Text values of a table (table: its name in the folder; withMemo: the values come from its
// memo file too).
class KeptReads : public KeptTableReads<std::string> {
public:
    KeptReads(std::string table, bool withMemo)
        : KeptTableReads(std::move(table), withMemo ? table::VersionFiles::dataAndMemo : table::VersionFiles::data) {}
    std::string value(const std::string& folder, const std::string& key, const std::function<std::string()>& read) {
        return get(folder, key, read);
    }
};

// While one lives (a compilation, a print run), each kept table is compared with its files at
// its first ask only, not at every ask: the run reads the values as they were when it began to
// read them, as a run holding the table open in one read run would.
class KeptReadsScope {
public:
    KeptReadsScope();
    ~KeptReadsScope();
    KeptReadsScope(const KeptReadsScope&) = delete;
    KeptReadsScope& operator=(const KeptReadsScope&) = delete;
};

}  // namespace vemo
