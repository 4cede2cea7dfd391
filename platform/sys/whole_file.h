// Whole files: read at once, and replaced at once. A replacement is written to a temporary
// file beside the old one, flushed to the disk and renamed over it, so that a reader or a
// crash finds the old file or the new one, never a part of either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemo::sys {

// The file's bytes; nullopt when it cannot be opened (errno in *err when given).
std::optional<std::string> readWholeFile(const std::string& path, int* err = nullptr);
// Copies the bytes of a file into a new file (created, or emptied when it exists), block by
// block. False with *err (errno) when the source cannot be read or the target written; a
// failed copy leaves no target behind. Nothing is flushed to the disk: for work copies.
bool copyFile(const std::string& from, const std::string& to, int* err = nullptr);
// Writes the file anew (creating it when missing). Failures raise the system's error
// object naming the file.
void replaceWholeFile(const std::string& path, std::string_view bytes);

}  // namespace vemo::sys
