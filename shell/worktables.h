// Work tables: temporary tables in a period folder named "MN" plus a zero-padded counter.
// UNIQUE takes a free name by creating its file, so two workstations can never take the
// same one; FILE_LETRE creates a table from the fixed field dictionary below.
#pragma once

#include <string>
#include <vector>

namespace vemo {

// A new file name: prefix + the lowest free zero-padded counter, the counter as wide as the
// total length leaves after the prefix's last part. The file folder/name + extension is
// created empty (atomically, so the name is ours); for ".DBF" any index or memo file left
// with the same name is deleted. Returns the name without folder and extension. Folder
// default: PATH1.
std::string UNIQUE(const std::string& prefix = "MN", const std::string& extension = ".DBF",
                   const std::string& folder = {}, int totalLength = 8);

// Creates an empty table with the named fields of the dictionary, in the given order.
// Folder default: PATH1. A name outside the dictionary is a program error.
void FILE_LETRE(const std::vector<std::string>& fields, const std::string& table, const std::string& folder = {});

}  // namespace vemo
