// What tells one version of a file from another without reading it: identity, size and the
// time of its last change (nanoseconds). A file written again or replaced gets another stamp.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sys/file.h"

namespace vemo::sys {

struct FileStamp {
    FileIdentity identity;
    uint64_t size = 0;
    int64_t modified = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at a path; false when there is none.
bool stampOf(const std::string& path, FileStamp* out);
// The stamp of an open file (what the handle reads, whatever its path names now).
FileStamp stampOf(const File& file);

// Whether the file may still change without its stamp moving. File systems keep the time of
// a change in coarse steps (a clock tick; two seconds on some shares), so a record rewritten
// in place within the same step as the last change leaves size and time as they were. A
// cache keyed by a stamp keeps what it read only once the stamp has settled.
bool stampSettled(const FileStamp& stamp);

}  // namespace vemo::sys
