// The choosers over the take-over lists: the company chooser (CEGETKIV) with the period list
// of the highlighted company under it (TAVIDOSZ), in the modes "choose one of last year's
// companies" (1), "choose the company that hands over" (2) and "mark many" (4).
#pragma once

#include <string>

namespace vemo {

// The chosen period code; the preselected one when left with Esc; "" when the list is empty.
std::string CEGETKIV(const std::string& title, const std::string& preselected, int mode);
// "MEGNEZ" draws the periods of a company; "VALASZT" lets one be chosen. key is set to Enter
// or Esc. Returns the marked period's code ("" none).
std::string TAVIDOSZ(const std::string& mode, size_t company, int& key, int chooserMode);

}  // namespace vemo
