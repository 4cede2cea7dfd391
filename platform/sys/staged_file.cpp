// StagedFile: buffered writes into a temporary beside the target, then fsync, close, rename.
#include "platform/sys/staged_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/runtime/error.h"
#include "platform/sys/dirs.h"
#include "platform/sys/paths.h"

namespace vemo::sys {
namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr uint64_t kWriterLock = uint64_t{1} << 40;  // beyond any byte of the file
constexpr int kMaxTemporaries = 1000;

// True the first time a folder is asked about in this process.
bool firstWriteIn(const std::string& folder) {
    static std::mutex guard;
    static std::set<std::string> seen;
    const std::lock_guard<std::mutex> held(guard);
    return seen.insert(folder).second;
}

// A temporary name of the target: its name + ".tmp" + digits or nothing.
bool temporaryOf(std::string_view name, std::string_view target) {
    if (name.size() < target.size() + 4 || !name.starts_with(target) || name.substr(target.size(), 4) != ".tmp") return false;
    const std::string_view number = name.substr(target.size() + 4);
    return number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Removes the temporaries of the target that no writer holds: a killed run's leftovers. The
// folder's names are only compared (no sorting, no look at each entry): only the few that
// are the target's temporaries are opened.
void removeLeftovers(const std::string& target) {
    const std::string folder = folderOf(target), name = fileNameOf(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (!temporaryOf(entry, name)) continue;
        const std::string path = joinPath(folder, entry);
        int err = 0;
        File f = File::open(path, Access::ReadWrite, Create::No, &err);
        if (!f.isOpen() || !f.tryLock(kWriterLock, 1, LockKind::Exclusive)) continue;
        FileIdentity now;
        if (identityOf(path, &now) && now == f.identity()) removeFile(path);
        f.unlock(kWriterLock, 1);
    }
}

// Holds the writer's lock on the temporary just created; false when a cleaner removed it
// first (the name is taken again then).
bool lockedAsOurs(File& lock, const std::string& temp, const File& file) {
    int err = 0;
    lock = File::open(temp, Access::ReadWrite, Create::No, &err);
    if (!lock.isOpen() || !lock.tryLock(kWriterLock, 1, LockKind::Exclusive)) return false;
    FileIdentity now;
    return identityOf(temp, &now) && now == file.identity();
}

// Runs one operation of File, which raises the error object on failure; the errno of that
// failure, 0 when it succeeded.
template <class F>
int checked(F&& operation) {
    try {
        RecoverScope scope;
        operation();
        return 0;
    } catch (const ErrorException& e) {
        return e.error().osCode ? e.error().osCode : EIO;
    }
}

}  // namespace

bool StagedFile::open(const std::string& target, int* err) {
    abandon();
    target_ = target;
    error_ = 0;
    written_ = 0;
    // The buffer is made at the first write that needs it (a file written in one piece needs
    // none); one grown by a big room is let go.
    if (buffer_.size() > kBufferSize) buffer_ = {};
    // The folder is searched for leftovers at the first file written there and whenever the
    // target's own temporary name is taken (a killed run, or another one writing now): a
    // clean folder is not read at every file written.
    bool searched = firstWriteIn(folderOf(target));
    if (searched) removeLeftovers(target);
    for (int n = 1; n <= kMaxTemporaries;) {
        temp_ = target + ".tmp" + (n > 1 ? std::to_string(n) : std::string());
        int openErr = 0;
        file_ = File::open(temp_, Access::ReadWrite, Create::New, &openErr);
        if (file_.isOpen()) {
            if (lockedAsOurs(lock_, temp_, file_)) return true;
            if (FileIdentity now; identityOf(temp_, &now) && now == file_.identity()) removeFile(temp_);
            file_.close();
            lock_.close();
            ++n;
            continue;
        }
        if (openErr != EEXIST) {
            temp_.clear();
            if (err) *err = openErr;
            return false;
        }
        if (!searched) {
            searched = true;
            removeLeftovers(target);
            continue;  // the same name again: it may have been a leftover
        }
        ++n;
    }
    temp_.clear();
    if (err) *err = EEXIST;
    return false;
}

bool StagedFile::write(std::string_view bytes) {
    if (failed() || !isOpen()) return false;
    if (bytes.empty()) return true;
    // What would fill the buffer goes to the file from the caller's bytes, after what waits.
    if (bytes.size() >= kBufferSize) {
        if (!flush()) return false;
        error_ = checked([&] { file_.writeAt(written_, bytes.data(), bytes.size()); });
        written_ += bytes.size();
        return !failed();
    }
    char* to = room(bytes.size());
    if (!to) return false;
    std::memcpy(to, bytes.data(), bytes.size());
    wrote(bytes.size());
    return true;
}

char* StagedFile::room(size_t n) {
    if (failed() || !isOpen()) return nullptr;
    if (buffer_.empty()) buffer_.resize(kBufferSize);
    if (used_ + n > buffer_.size()) {
        if (!flush()) return nullptr;
        if (n > buffer_.size()) buffer_.resize(std::max(n, kBufferSize));
    }
    return buffer_.data() + used_;
}

bool StagedFile::flush() {
    if (used_ == 0 || failed()) return !failed();
    error_ = checked([&] { file_.writeAt(written_, buffer_.data(), used_); });
    written_ += used_;
    used_ = 0;
    return !failed();
}

bool StagedFile::commit() {
    if (!isOpen()) return false;
    if (flush()) error_ = checked([&] { file_.sync(); });
    if (!failed()) {
        int closeErr = 0;
        if (!file_.closeChecked(&closeErr)) error_ = closeErr;
    }
    if (!failed() && !renameFile(temp_, target_)) error_ = errno ? errno : EIO;
    if (failed()) {
        abandon();
        return false;
    }
    temp_.clear();
    lock_.close();
    return true;
}

void StagedFile::abandon() {
    used_ = 0;
    file_.close();
    if (!temp_.empty()) removeFile(temp_);
    temp_.clear();
    lock_.close();
}

}  // namespace vemo::sys
