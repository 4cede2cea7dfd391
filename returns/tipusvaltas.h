// The balance-sheet type change (F9 of the form list): the figures of the balance sheet and of
// its rounding aid move from one layout ("A" / "C") into the other ("B" / "D"), row by row
// where the layouts share a row, by the conversion rules of kind "V" in `valtas` where they
// differ. KS is the rules' reader of the source form.
#pragma once

#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

// The other type letter of a balance-sheet code (MA <-> B, MC <-> D); "" for other forms.
std::string MIREVALT(const std::string& form);

// The rows of a converted form that still need the user's entry: id and row text.
struct UntouchedRow {
    std::string id, text;
};

// Converts one form into its counterpart of the other type (TIPVALT1): the counterpart's value
// cells are emptied, then filled from the source's same rows or by the "V" rules; rows the
// change filled, or that take no entry, get KIHAGY. True when a value was written.
bool TIPVALT1(const std::string& source, const std::string& target);

// Converts every form of the form list of the source type letter (the balance sheet and its
// rounding aid) into the target type (TIPVALT0). Returns the balance sheet's rows the change
// did not reach, or nullopt when nothing was written.
std::optional<std::vector<UntouchedRow>> TIPVALT0(char sourceLetter, char targetLetter);

// The balance sheet's rows with KIHAGY false, in display order.
std::vector<UntouchedRow> untouchedRows(const std::string& form);

// The whole change from the form list on the balance sheet `form`: asks, sets the company's
// type, converts, restamps and recalculates the new forms, lists what is left to enter and
// reports the documents quoting the type. Returns the new balance sheet's code, or "".
std::string TIPVALT(const std::string& form);

// The source form's value of the row in the column a "V" rule is being evaluated for (0 when
// none, or outside a conversion).
Value KS(const std::string& row);

}  // namespace vemo
