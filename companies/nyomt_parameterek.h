// The print parameters asked before a statement, a return or a document is printed
// (NYOMT_PARAMETEREK, print kinds "1".."9"): a dialog over the kind's company-data items
// 800 to 815, whose answers are kept per company in `cegpar` of the period folder.
#pragma once

#include <string>
#include <vector>

#include "companies/item_forms.h"

namespace vemo {

// True to print, false when cancelled (Esc) or for an unknown kind. Kinds 1-3 (statements
// and returns) always start from the simplified print in Hungarian and the company's own
// currency; a kind without items of its own prints at once.
bool NYOMT_PARAMETEREK(const std::string& kind);

// The entry forms of the print-parameter items.
std::vector<ItemForm> printParameterForms();

}  // namespace vemo
