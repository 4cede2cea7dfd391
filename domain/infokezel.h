// The key/value stores: `info` in the program folder (program-wide settings such as the
// output folders and the "do not show again" marks of help texts) and `ceg_info` in the
// company folder. Keys are upper case; a write adds the row when it is missing.
#pragma once

#include <optional>
#include <string>

namespace vemo {

// Without a value: the key's value, blanks trimmed ("" when missing). With a value: stores
// it and returns "". company: the open company's store instead of the program's.
std::string INFOKEZEL(const std::string& key, const std::optional<std::string>& value = std::nullopt,
                      bool company = false);

}  // namespace vemo
