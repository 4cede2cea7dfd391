// Folder listings for the file and folder choosers: the entries of a folder, folders first,
// each group in name order without regard to case, and the Windows-style name patterns of
// the choosers' filters ("*.pdf", "*.jpg;*.jpeg"), matched without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemo::sys {

struct FolderEntry {
    std::string name;  // as the file system holds it (UTF-8)
    bool folder = false;
};

// The entries of a folder ("." and ".." left out); empty when it cannot be read.
std::vector<FolderEntry> listFolder(const std::string& path);

// Whether a name matches one of the ";"-separated patterns ("" and "*.*" match everything).
bool matchesPattern(std::string_view name, std::string_view patterns);

}  // namespace vemo::sys
