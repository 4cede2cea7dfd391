// Starting the government's form-filling program on an exported file. Its launcher is a
// command line kept in the program-wide settings (`info`, key ANYK_PARANCS): the program,
// given by its full path or found in PATH (never in the current folder), and its arguments,
// with "%1" where the file goes (after the arguments when there is none). The command is split
// into words (double quotes keep blanks inside a word) and started detached with that argument
// vector: no shell ever reads it, so neither the setting nor a file name can run anything else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

// The launcher's words with the file in place of "%1" (or appended); nullopt when the command
// is empty or its program cannot be run (*why says which, CP852).
std::optional<std::vector<std::string>> anykArguments(const std::string& command, const std::string& file,
                                                      std::string* why = nullptr);
// The launcher setting: with command, the whole command without "%1"; else the folder of its
// program. NIL when none is set.
Value ANYK_PATH(bool command = false);
// Starts the launcher (the stored one unless a command is given) on the file: 1 when it
// started, a negative number when it did not.
int ANYK_IMPORT(const std::string& file, const std::string& command = {});
// After an export: names the file and offers to open the form-filling program on it, to set
// its launcher, or to leave.
void ANYK_NYITAS_IMPORT(const std::string& file);

}  // namespace vemo
