// The start-up version check: the installed version (PARAM.INI "verzio") and the shipped
// database's version (VERZIO of the first record of standard/dbverzio) must both be the
// program's version, or empty. Otherwise the user is told, and the program stops.
#pragma once

#include <string>

namespace vemo {

void DB_PRG_VERZIO(const std::string& programVersion);

// True when removing every occurrence of the program version from the version leaves
// nothing (both trimmed and upper-cased), so an empty version passes too.
bool versionMatches(const std::string& version, const std::string& programVersion);

}  // namespace vemo
