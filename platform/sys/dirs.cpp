// Folder listing over std::filesystem; patterns through fnmatch.
#include "platform/sys/dirs.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>

namespace vemo::sys {
namespace {

std::string folded(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

}  // namespace

std::vector<FolderEntry> listFolder(const std::string& path) {
    std::vector<FolderEntry> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        out.push_back({it->path().filename().string(), it->is_directory(typeError)});
    }
    std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (a.folder != b.folder) return a.folder;
        return folded(a.name) < folded(b.name);
    });
    return out;
}

bool matchesPattern(std::string_view name, std::string_view patterns) {
    const std::string n(name);
    while (true) {
        const size_t semi = patterns.find(';');
        const std::string p(patterns.substr(0, semi));
        if (p.empty() || p == "*.*" || fnmatch(p.c_str(), n.c_str(), FNM_CASEFOLD) == 0) return true;
        if (semi == std::string_view::npos) return false;
        patterns.remove_prefix(semi + 1);
    }
}

}  // namespace vemo::sys
