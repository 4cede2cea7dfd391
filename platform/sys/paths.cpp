// Case-insensitive path lookup and the small path helpers of the table engine.
#include "platform/sys/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vemo::sys {
namespace {

// Most paths the program builds are normal already: no backslash, no doubled slash.
bool normal(std::string_view path) { return path.find('\\') == std::string_view::npos && path.find("//") == std::string_view::npos; }

// The part after the last slash of a normal path (the whole path without one).
std::string_view lastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string lowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = asciiLower(c);
    return r;
}

bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string child(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    return (folder == "/" ? folder : folder + "/") + std::string(name);
}

// The entry of folder whose name equals name ignoring case; exact, then lower case, then a scan.
std::optional<std::string> findEntry(const std::string& folder, std::string_view name) {
    if (exists(child(folder, name))) return std::string(name);
    const std::string lowered = lowerAscii(name);
    if (exists(child(folder, lowered))) return lowered;
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* e = ::readdir(d)) {
        if (equalsIgnoringCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Resolves every component but the last; false when a folder is missing.
bool resolveFolders(const std::string& path, std::string* folder, std::string* last) {
    const size_t slash = path.rfind('/');
    *last = slash == std::string::npos ? path : path.substr(slash + 1);
    folder->clear();
    if (slash == std::string::npos) return true;
    size_t pos = 0;
    if (path[0] == '/') {
        *folder = "/";
        pos = 1;
    }
    while (pos < slash) {
        const size_t next = std::min(path.find('/', pos), slash);
        const std::string_view part(path.data() + pos, next - pos);
        std::optional<std::string> entry =
            part == "." || part == ".." ? std::optional<std::string>(part) : findEntry(*folder, part);
        if (!entry) return false;
        *folder = child(*folder, *entry);
        pos = next + 1;
    }
    return true;
}

}  // namespace

std::string normalizeSeparators(std::string_view path) {
    if (normal(path)) return std::string(path);
    std::string r;
    r.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        if (c == '/' && !r.empty() && r.back() == '/') continue;
        r += c;
    }
    return r;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return normalizeSeparators(name);
    std::string r;
    r.reserve(folder.size() + 1 + name.size());
    r.append(folder);
    r += '/';
    r.append(name);
    const bool plain = folder.back() != '/' && !name.starts_with('/') && normal(folder) && normal(name);
    return plain ? r : normalizeSeparators(r);
}

std::optional<std::string> findPath(std::string_view path) {
    const std::string p = normalizeSeparators(path);
    if (p.empty()) return std::nullopt;
    if (exists(p)) return p;
    std::string folder, last;
    if (!resolveFolders(p, &folder, &last) || last.empty()) return std::nullopt;
    std::optional<std::string> entry = findEntry(folder, last);
    if (!entry) return std::nullopt;
    return child(folder, *entry);
}

std::string resolvePath(std::string_view path) {
    const std::string p = normalizeSeparators(path);
    if (std::optional<std::string> found = findPath(p)) return *found;
    std::string folder, last;
    if (!resolveFolders(p, &folder, &last)) {
        const size_t slash = p.rfind('/');
        return slash == std::string::npos ? lowerAscii(p) : p.substr(0, slash + 1) + lowerAscii(p.substr(slash + 1));
    }
    return child(folder, lowerAscii(last));
}

std::string folderOf(std::string_view path) {
    if (!normal(path)) return folderOf(normalizeSeparators(path));
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return "";
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string fileNameOf(std::string_view path) {
    return normal(path) ? std::string(lastPart(path)) : std::string(lastPart(normalizeSeparators(path)));
}

std::string stemOf(std::string_view path) {
    const std::string normalized = normal(path) ? std::string() : normalizeSeparators(path);
    std::string_view name = lastPart(normalized.empty() ? path : normalized);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

std::string sameStem(std::string_view path, std::string_view extension) {
    if (!normal(path)) return sameStem(normalizeSeparators(path), extension);
    const size_t slash = path.rfind('/');
    const size_t nameAt = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    const size_t end = dot != std::string_view::npos && dot > nameAt ? dot : path.size();
    std::string r;
    r.reserve(end + extension.size());
    r.append(path.substr(0, end));
    r.append(extension);
    return r;
}

std::string newTempPath(std::string_view prefix, std::string_view extension) {
    static unsigned counter = 0;
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = tmp && *tmp ? tmp : "/tmp";
    for (;;) {
        const std::string p = joinPath(folder, std::string(prefix) + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        if (!exists(p + std::string(extension))) return p;
    }
}

bool fileExists(std::string_view path) {
    // The name as written is looked at first; the search without regard to case only when it
    // is not there.
    struct stat st;
    if (const std::string p = normalizeSeparators(path); !p.empty() && ::stat(p.c_str(), &st) == 0) return S_ISREG(st.st_mode);
    std::optional<std::string> p = findPath(path);
    return p && ::stat(p->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool removeFile(std::string_view path) {
    std::optional<std::string> p = findPath(path);
    return p && ::unlink(p->c_str()) == 0;
}

bool renameFile(std::string_view from, std::string_view to) {
    return std::rename(std::string(from).c_str(), std::string(to).c_str()) == 0;
}

}  // namespace vemo::sys
