// Values a routine reads from a small table of a folder over and over (company parameters,
// translations), kept between asks while the table's files keep their stamps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/table/table_version.h"

namespace vemo {

class KeptReads {
public:
    // table: its name in the folder; withMemo: the values read come from its memo file too.
    KeptReads(std::string table, bool withMemo);
    // The value kept for the key of the folder's table, or the one read() gives (kept when the
    // table's version had settled before the read).
    std::string value(const std::string& folder, const std::string& key, const std::function<std::string()>& read);
    // Whether what is kept of the folder's table may be used now: a run that asks again what
    // it asked before need not open the table. Counts as the scope's check of the table.
    bool current(const std::string& folder) { return stillValid(folder) && !values_.empty(); }
    // This workstation wrote the table: nothing kept is used again.
    void forget();

private:
    bool stillValid(const std::string& folder);

    std::string table_;
    bool withMemo_;
    std::string folder_;  // of what is kept
    table::KeptVersion<table::TableVersion> version_;
    uint64_t checkedInScope_ = 0;
    std::map<std::string, std::string, std::less<>> values_;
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
