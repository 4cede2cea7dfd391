// The desktop services a text-mode program still needs: opening a document or a web
// address with the desktop's viewer, the name of the running system for the usage
// counters, and cutting a text at its first NUL.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/sysinfo.h"

namespace vemo {

// Opens a file (UTF-8 path) or a web address with the desktop's viewer, in folder (default:
// the current one). "" when the viewer started, else the message (CP852) to show the user.
// The desktop knows one operation, "open", and starts no program with parameters, so
// neither is asked for.
std::string SHELLEXECUTE(std::string_view file, std::string_view folder = {});

// The running system as distribution and version ("debian12"); "linux" when unknown.
std::string OSVERSION();
std::string osVersionName(const sys::OsRelease& os);

// The text up to its first NUL (all of it when it has none).
std::string ASCIIZ(std::string_view text);

}  // namespace vemo
