// The company's parameters by group and name (`cegpar` of the period folder): print and
// export parameters, number separators, document re-evaluation switches.
#pragma once

#include <string>

namespace vemo {

// The trimmed value of name in group, "" when missing.
std::string NYPKIVESZ(const std::string& name, const std::string& group);
// Whether the parameters of the open period asked before are kept unchanged: a run that asks
// them again need not open the table for them.
bool parametersKept();
// Stores the value, adding the row (group and name in upper case) when missing.
void NYPMOD(const std::string& name, const std::string& value, const std::string& group);

}  // namespace vemo
