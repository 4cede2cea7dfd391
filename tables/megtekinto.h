// The record viewer (MEGTEKINTO): a read-only browse of the selected work area in a window,
// its columns given as expressions, used for short lists such as the rows that may be left
// out of print; in the marking mode Enter, Ins and Del set the rows' omission mark.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/values/value.h"
#include "ui/menugomb.h"

namespace vemo {

struct MegtekintoOszlop {
    std::string heading;     // "" none
    std::string expression;  // "CELLAK->" + a column letter, "TABLA->JELOLES", or any expression
    int width = 10;
};

struct MegtekintoDoboz {
    int top = 5, left = 5, bottom = 30, right = 90;
};

// Modes: 0 view, 1 marking the rows of the current form's table (`tabla`), 3 choosing.
// With count the records (within the area's filter) are counted and a scroll bar shows where
// the highlight stands among them. The browse starts on the area's current record (the first
// when the current one is not among them) and the area is left on the highlighted one. The
// buttons are drawn at the window's foot. True when the user chose (Enter in mode 3, or
// F10), false on Esc.
bool MEGTEKINTO(const MegtekintoDoboz& box, bool count, GombLista buttons, const std::string& colour,
                const std::vector<MegtekintoOszlop>& columns, int mode = 0, const std::string& title = {});

// The text a column shows for the current record.
Value MEGTSHOWB(const std::string& expression);

}  // namespace vemo
