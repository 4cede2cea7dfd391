// Whole-file reads and the temporary-file-then-rename replacement.
#include "platform/sys/whole_file.h"

#include <cerrno>

#include "platform/runtime/error.h"
#include "platform/sys/file.h"
#include "platform/sys/paths.h"

namespace vemo::sys {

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
            f.sync();
        } catch (...) {
            f.close();
            removeFile(temp);
            throw;
        }
        f.close();
        if (!renameFile(temp, path)) {
            const int renameErr = errno;
            removeFile(temp);
            raise(Error::io(EG_WRITE, "REPLACE", path, renameErr, "Write error"));
        }
        return;
    }
}

}  // namespace vemo::sys
