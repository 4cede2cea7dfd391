// The pick lists of two company data items: the reason of report (BESZOKVALASZT, over the
// public list BESZOKV) and the OBR enterprise kind (OBR_VALL_VALASZT, over OBRVALL).
#pragma once

namespace vemo {

// Each edits its member of the open company object; true when the value changed. The list's
// frame ends on the last row given (the screen's third row from the bottom when none), the
// rest of the list scrolling.
bool BESZOKVALASZT(int row, int col, int lastRow = -1);
bool OBR_VALL_VALASZT(int row, int col, int lastRow = -1);

}  // namespace vemo
