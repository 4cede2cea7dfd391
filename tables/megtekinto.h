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
// True when the user chose (Enter in mode 3, or F10), false on Esc.
bool MEGTEKINTO(const MegtekintoDoboz& box, GombLista buttons, const std::string& colour,
                const std::vector<MegtekintoOszlop>& columns, int mode = 0, const std::string& title = {});

// The text a column shows for the current record.
Value MEGTSHOWB(const std::string& expression);

}  // namespace vemo
