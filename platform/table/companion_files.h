// Where the files beside a table (its memo file, its production index) are looked for: under
// the data file's own name with the extension in the case of the data file's extension, then
// in the other case, then the whole name in upper and in lower case (programs that write
// every name in one case). A missing companion is thus found missing by a few look-ups
// instead of a search of the folder, and every reader of a table (an open, a version check)
// agrees on which file it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemo::table {

// The distinct spellings in the order they are tried; the first is also the name a new one
// gets. lower/upper: the extension with its dot (".cdx", ".CDX").
std::vector<std::string> companionSpellings(const std::string& dataPath, std::string_view lower, std::string_view upper);

}  // namespace vemo::table
