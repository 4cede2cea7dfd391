// Whole-file reads and the temporary-file-then-rename replacement.
#include "platform/sys/whole_file.h"

#include <algorithm>
#include <cerrno>

#include "platform/runtime/error.h"
#include "platform/sys/file.h"
#include "platform/sys/paths.h"

namespace vemo::sys {

// The string is sized from f.size() and then shrunk to the bytes really read, so a file that
// shrinks meanwhile gives fewer bytes, and one that grows is cut at its first size.
std::optional<std::string> readWholeFile(const std::string& path, int* err) {
    int openErr = 0;
    File f = File::open(path, Access::Read, Create::No, &openErr);
    if (!f.isOpen()) {
        if (err) *err = openErr;
        return std::nullopt;
    }
    std::string bytes(f.size(), '\0');
    bytes.resize(f.readAt(0, bytes.data(), bytes.size()));
    return bytes;
}

bool copyFile(const std::string& from, const std::string& to, int* err) {
    int code = 0;
    File in = File::open(from, Access::Read, Create::No, &code);
    // out is opened only after in, so code holds the errno of whichever open failed.
    File out = in.isOpen() ? File::open(to, Access::ReadWrite, Create::Truncate, &code) : File();
    if (out.isOpen()) {
        RecoverScope recover;  // a failed read or write is this copy's answer
        try {
            // Blocks of up to 1 MiB; a small file does not pay for clearing a large buffer.
            std::string block(static_cast<size_t>(std::clamp<uint64_t>(in.size(), 1, uint64_t{1} << 20)), '\0');
            uint64_t at = 0;
            for (size_t n; (n = in.readAt(at, block.data(), block.size())) > 0; at += n)
                out.writeAt(at, block.data(), n);
            // closeChecked lets an error that only shows at close count as a failed copy.
            if (out.closeChecked(&code)) return true;
        } catch (const ErrorException& e) {
            // An error without an OS code is reported as EIO.
            code = e.error().osCode ? e.error().osCode : EIO;
        }
        out.close();
        // The partly written destination is removed, so a failed copy leaves no `to` file.
        removeFile(to);
    }
    if (err) *err = code;
    return false;
}

void replaceWholeFile(const std::string& path, std::string_view bytes) {
    // A temporary name nobody else holds: two writers never share one.
    for (int n = 1;; ++n) {
        const std::string temp = path + ".tmp" + (n > 1 ? std::to_string(n) : std::string());
        int err = 0;
        File f = File::open(temp, Access::ReadWrite, Create::New, &err);
        if (!f.isOpen()) {
            if (err == EEXIST) continue;
            raise(Error::io(EG_CREATE, "REPLACE", temp, err, "Create error"));
            return;
        }
        try {
            f.writeAt(0, bytes);
            // The data reaches the disk before the rename, so the new name never points at bytes
            // still in the cache.
            f.sync();
        } catch (...) {
            f.close();
            removeFile(temp);
            throw;
        }
        f.close();
        if (!renameFile(temp, path)) {
            // errno is saved because removeFile may overwrite it.
            const int renameErr = errno;
            removeFile(temp);
            raise(Error::io(EG_WRITE, "REPLACE", path, renameErr, "Write error"));
        }
        return;
    }
}

}  // namespace vemo::sys
