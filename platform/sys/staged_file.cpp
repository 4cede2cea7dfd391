// StagedFile: buffered writes into a temporary beside the target, then fsync, close, rename.
#include "platform/sys/staged_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/runtime/error.h"
#include "platform/sys/paths.h"

namespace vemo::sys {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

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
    if (buffer_.size() != kBufferSize) buffer_ = std::vector<char>(kBufferSize);  // one grown by a big write is let go
    for (int n = 1;; ++n) {
        temp_ = target + ".tmp" + (n > 1 ? std::to_string(n) : std::string());
        int openErr = 0;
        file_ = File::open(temp_, Access::ReadWrite, Create::New, &openErr);
        if (file_.isOpen()) return true;
        if (openErr == EEXIST && n < 1000) continue;
        temp_.clear();
        if (err) *err = openErr;
        return false;
    }
}

bool StagedFile::write(std::string_view bytes) {
    char* to = room(bytes.size());
    if (!to) return false;
    std::memcpy(to, bytes.data(), bytes.size());
    wrote(bytes.size());
    return true;
}

char* StagedFile::room(size_t n) {
    if (failed() || !isOpen()) return nullptr;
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
    return true;
}

void StagedFile::abandon() {
    used_ = 0;
    file_.close();
    if (!temp_.empty()) removeFile(temp_);
    temp_.clear();
}

}  // namespace vemo::sys
