// Copies of whole tables read by read runs (DbfFile::setRunWindow) and of small memo files
// read whole by a pass (MemoFile::ReadAhead), kept under the stamp of the file they were read
// from: a report that reads the same unchanged tables on every run takes their records from
// memory instead of copying megabytes out of the page cache each time. A copy is only kept
// when the file's stamp had settled before the run read it and was the same after
// (table_version.h's rule), and it is only served while the file still has that stamp:
// another workstation's write, append or replacement gives the file a new one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sys/file_stamp.h"

namespace vemo::table {

// The records (1 .. count, as they lie in the file) of the table at path as it was under the
// stamp; nullptr when none is kept.
std::shared_ptr<const std::string> findRunCopy(const std::string& path, const sys::FileStamp& stamp, uint32_t count,
                                               uint16_t recordLength);
// Keeps the records read under the stamp (the oldest copies go when the bound is met).
void keepRunCopy(const std::string& path, const sys::FileStamp& stamp, uint32_t count, uint16_t recordLength,
                 std::string_view records);

// The same for a whole memo file (MemoFile::ReadAhead), its bytes as they were under the stamp
// (which holds their count).
inline std::shared_ptr<const std::string> findMemoCopy(const std::string& path, const sys::FileStamp& stamp) {
    return findRunCopy(path, stamp, 0, 0);
}
inline void keepMemoCopy(const std::string& path, const sys::FileStamp& stamp, std::string_view bytes) {
    keepRunCopy(path, stamp, 0, 0, bytes);
}

}  // namespace vemo::table
