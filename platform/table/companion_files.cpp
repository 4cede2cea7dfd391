#include "platform/table/companion_files.h"

#include <algorithm>

#include "platform/sys/paths.h"

namespace vemo::table {
namespace {

std::string companionWithCase(std::string_view folder, std::string_view stem, std::string_view extension, bool upper) {
    std::string name = std::string(stem) + std::string(extension);
    for (char& c : name)
        if (upper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z')) c = static_cast<char>(c ^ 0x20);
    return std::string(folder) + name;
}

}  // namespace

std::vector<std::string> companionSpellings(const std::string& dataPath, std::string_view lower, std::string_view upper) {
    const std::string path = sys::normalizeSeparators(dataPath);
    const std::string stem = sys::sameStem(path, "");
    // The extension's first letter sets the case: "TABLA.DBF" and "Tabla.Dbf" have upper-case
    // companions; a name without an extension has lower-case ones.
    const size_t dot = stem.size();
    const bool upperCase = dot + 1 < path.size() && path[dot] == '.' && path[dot + 1] >= 'A' && path[dot + 1] <= 'Z';
    const size_t nameAt = stem.rfind('/') + 1;  // 0 without a folder
    const std::string_view folder(stem.data(), nameAt), name(stem.data() + nameAt, stem.size() - nameAt);
    std::vector<std::string> spellings;
    for (std::string spelling : {stem + std::string(upperCase ? upper : lower), stem + std::string(upperCase ? lower : upper),
                                 companionWithCase(folder, name, upper, true), companionWithCase(folder, name, lower, false)})
        if (std::find(spellings.begin(), spellings.end(), spelling) == spellings.end()) spellings.push_back(std::move(spelling));
    return spellings;
}

}  // namespace vemo::table
