// The error log: one report per fatal error, newest report at the top of the file. The
// report gives the time, the machine (host, memory, disk, operating system), the runtime's
// settings, the error with its arguments, the call stack and a dump of the screen. It is
// written best-effort: when the log cannot be written, "error.log" in the current folder is
// tried, and when that fails too the report is lost without a word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/error.h"

namespace vemo {

struct ErrorLogSetting {
    std::string fileName = "error.log";  // ERRORSYS sets the program folder's hiba.log
    bool append = true;                  // keep older reports below the new one
};
const ErrorLogSetting& errorLog();
void setErrorLog(ErrorLogSetting setting);

// The report's lines (CP852, without line ends). A short report leaves out the settings
// and the screen.
std::vector<std::string> errorReport(const Error& e, bool shortReport = false);

// Writes the report to the error log. Returns false, like the handler's callers expect.
bool LOGERROR(const Error& e, bool shortReport = false);

// A value as the report shows it: texts as they are, numbers trimmed, dates in the current
// date format, logicals "ON"/"OFF" with onOff, else ".T."/".F."; "" for other types.
std::string STRVALUE(const Value& v, bool onOff = false);
// The arguments of the failed operation: " [ 1] = Type: C Val: text" per argument.
std::string ARGUMENTS(const Error& e);

}  // namespace vemo
