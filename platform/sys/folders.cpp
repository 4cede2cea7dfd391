// Folder tests and creation over POSIX.
#include "platform/sys/folders.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/paths.h"

namespace vemo::sys {

bool folderExists(std::string_view path) {
    const std::optional<std::string> p = findPath(path);
    struct stat st;
    return p && ::stat(p->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolder(std::string_view path) {
    const std::string p = normalizeSeparators(path);
    if (p.empty()) return false;
    if (folderExists(p)) return true;
    const std::string parent = folderOf(p);
    if (!parent.empty() && parent != p && !makeFolder(parent)) return false;
    // The parents as they are on disk, the new folder named as asked; a folder another
    // process made meanwhile is as good as ours.
    const std::optional<std::string> onDisk = parent.empty() ? std::optional<std::string>("") : findPath(parent);
    const std::string made = onDisk ? joinPath(*onDisk, fileNameOf(p)) : p;
    return ::mkdir(made.c_str(), 0777) == 0 || (errno == EEXIST && folderExists(p));
}

bool makeFolderExclusive(std::string_view path) {
    const std::string p = normalizeSeparators(path);
    if (p.empty() || findPath(p)) return false;
    const std::string parent = folderOf(p);
    const std::optional<std::string> onDisk = parent.empty() ? std::optional<std::string>("") : findPath(parent);
    if (!onDisk) return false;
    return ::mkdir(joinPath(*onDisk, fileNameOf(p)).c_str(), 0777) == 0;
}

bool removeEmptyFolder(std::string_view path) {
    const std::optional<std::string> p = findPath(normalizeSeparators(path));
    return p && ::rmdir(p->c_str()) == 0;
}

bool exchangeFolders(std::string_view a, std::string_view b) {
    const std::optional<std::string> first = findPath(normalizeSeparators(a));
    const std::optional<std::string> second = findPath(normalizeSeparators(b));
    if (!first || !second || !folderExists(*first) || !folderExists(*second)) return false;
    return ::renameat2(AT_FDCWD, first->c_str(), AT_FDCWD, second->c_str(), RENAME_EXCHANGE) == 0;
}

bool flushFileSystemOf(std::string_view folder) {
    const std::optional<std::string> p = findPath(normalizeSeparators(folder));
    if (!p) return false;
    const int fd = ::open(p->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::syncfs(fd) == 0;
    ::close(fd);
    return flushed;
}

}  // namespace vemo::sys
