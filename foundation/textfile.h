// Text files read line by line through low-level file handles (platform/sys/lowfile.h), and
// file-name routines. A line ends at CR LF, LF or CR; a line longer than the maximum length
// comes back in pieces of that length.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo {

constexpr int kDefaultLineLength = 4096;

// The next line without its end; nullopt at the end of the file or on a read error.
std::optional<std::string> FGETLINE(int handle, int maxLength = kDefaultLineLength);
// The same without moving the file position.
std::optional<std::string> FNEXTLINE(int handle, int maxLength = kDefaultLineLength);
bool FEOF(int handle);
int64_t FILESIZE(int handle);  // by seeking to the end and back; -1 on error
int64_t FILEPOS(int handle);
// Calls block(line, line number from 1, handle) for each line until it returns the number 0
// or the file ends; the number of lines read, or NIL when the file does not open.
Value FEVAL(std::string_view fileName, const Value& block, int maxLength = kDefaultLineLength);
// The lines as an array; NIL when the file does not open.
Value FILE2ARRAY(std::string_view fileName, int maxLength = kDefaultLineLength);
// The absolute form of a path; "" when longer than 1,023 characters.
std::string GETFULLPATHNAME(std::string_view path);
// The file name without its folder; the extension (with its dot) dropped when it equals ext.
std::string BASENAME(std::string_view path, std::string_view ext = {});

}  // namespace vemo
