// The text the tax-form export writes for one cell of the current `tabla` row (MEGJ_NULLA):
// numbers with a decimal comma, dates as YYYYMMDD, and a zero written as "0" only for the
// cells the tax forms require it for (one table of return, rows, column and condition).
#pragma once

#include <string>

#include "platform/values/value.h"

namespace vemo {

// option containing "megyseg" multiplies a number by 1000 first.
std::string MEGJ_NULLA(const std::string& column, const std::string& option = {});
// The same text for a cell value already read: the row id (trimmed) and column decide whether
// a zero is written out; thousands multiplies a number by 1000 first.
std::string returnCellText(const Value& cell, const std::string& rowId, char column, bool thousands);

}  // namespace vemo
