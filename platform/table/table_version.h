// The version of a table: the stamps of its files. What is read from a table and kept across
// runs (field maps, rule tables, templates, another company's cells) is keyed by it and read
// again when another workstation wrote or replaced one of the files.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/file_stamp.h"

namespace vemo::table {

class WorkArea;

// Which files beside the data file a version follows. Only what the kept read depends on:
// rows read from fields alone ignore the memo file; a read through an order follows its index.
enum class VersionFiles { data, dataAndMemo, dataAndIndex };

struct TableVersion {
    std::string path;  // of the data file
    sys::FileStamp data, memo, index;  // the empty stamp: not followed, or no such file
    friend bool operator==(const TableVersion&, const TableVersion&) = default;
};

// The version of the table in the folder; nullopt when its data file is missing.
std::optional<TableVersion> tableVersion(const std::string& folder, const std::string& table, VersionFiles files);
// The version of an open table as its open found the files, before it read them: for a read
// that opens the table anyway, in place of tableVersion's look at the files before the open.
// (The memo file, which the open does not stamp, is looked at now.)
TableVersion openVersion(WorkArea& area, VersionFiles files);
// The versions of tables read together; a missing table has the empty version.
std::vector<TableVersion> tableVersions(const std::string& folder, std::initializer_list<const char*> tables,
                                        VersionFiles files);
// Whether what was read under the version may be kept: every stamp has settled.
bool settled(const TableVersion& version);
// Whether what was read under the versions of several tables may be kept.
bool settled(const std::vector<TableVersion>& versions);

// The version (of one table, or of several read together) that a kept read was made under.
// It vouches for the read only if it had settled when the read began: a file changed within
// the last step of the file system's clock may change again without its stamps moving.
template <typename Version>
class KeptVersion {
public:
    // Whether what was kept may be used with the tables as they are now.
    bool covers(const std::optional<Version>& now) const { return kept_ && now == kept_; }
    // Records the version a new read is made under, taken before the read.
    void readUnder(const std::optional<Version>& now) { kept_ = now && settled(*now) ? now : std::nullopt; }
    // Whether what is read under the recorded version may be kept for later.
    bool keeps() const { return kept_.has_value(); }

private:
    std::optional<Version> kept_;
};

}  // namespace vemo::table
