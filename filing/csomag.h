// The ZIP packages of the electronic filings: entries from files and texts written into one
// archive that appears under its name only when whole. The archive is built under a temporary
// name beside the target and renamed at the end, so an add that fails, a full disk or a
// program stopped halfway leave no package (and no earlier package of that name is touched).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vemo {

struct PackageEntry {
    std::string name;                 // inside the archive, "/" separators (UTF-8)
    std::string file;                 // the file it holds (UTF-8 path), unless text is set
    std::optional<std::string> text;  // the bytes it holds
};

// Writes the package; "" when it is in place, else why not (CP852).
std::string writePackage(const std::string& target, const std::vector<PackageEntry>& entries);

}  // namespace vemo
