// The single and double frames of the platform's box drawing, in the bytes of the current
// character table: corner, edge, corner, edge, corner, edge, corner, edge from the top left.
#pragma once

#include <string>

namespace vemo::term {

std::string singleFrame();
std::string doubleFrame();

}  // namespace vemo::term
