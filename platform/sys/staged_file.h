// A file written front to back under a temporary name beside its target and renamed over the
// target only when every write, the flush to the disk and the close succeeded. A failure
// leaves no partial file: the temporary is removed and the target keeps what it had. Writes
// are buffered; a failed write is remembered and the rest of the run is not written.
//
// The temporary is the target's name + ".tmp" (+ a number when that is taken), locked for as
// long as it is written. A process killed meanwhile leaves it behind: the next file written
// to the same target, and the first file a process writes into the folder, remove such
// leftovers, the ones nobody holds the lock of (another workstation may be writing the same
// file at that moment).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/file.h"

namespace vemo::sys {

class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile() { abandon(); }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Creates the temporary file for the target; false with *err (errno) when it cannot.
    bool open(const std::string& target, int* err = nullptr);
    bool isOpen() const { return file_.isOpen(); }
    // Appends the bytes; false once any write of this file has failed.
    bool write(std::string_view bytes);
    // For a writer that converts straight into the buffer: room for up to n more bytes
    // (written out first when they do not fit), nullptr once a write has failed; then
    // wrote() with the number of bytes really put there.
    char* room(size_t n);
    void wrote(size_t n) { used_ += n; }
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }  // errno of the first failure, 0 while none
    // Flushes, syncs and closes the temporary and renames it to the target. False (errno in
    // error()) when anything failed: the temporary is removed then.
    bool commit();
    // Closes and removes the temporary; the target is left as it was.
    void abandon();
    const std::string& target() const { return target_; }
    const std::string& temporary() const { return temp_; }

private:
    bool flush();

    File file_;
    File lock_;  // a handle of its own holds the lock until the rename, after file_ is closed
    std::string target_, temp_;
    std::vector<char> buffer_;  // its size is the room; the first used_ bytes wait to be written
    size_t used_ = 0;
    uint64_t written_ = 0;
    int error_ = 0;
};

}  // namespace vemo::sys
