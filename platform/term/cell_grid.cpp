// Cell grid storage and change tracking.
#include "platform/term/cell_grid.h"

namespace vemo::term {

CellGrid::CellGrid(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows) * cols), dirty_(rows) {
    markAllDirty();
}

void CellGrid::markAllDirty() {
    for (Span& s : dirty_) s = {0, cols_ - 1};
    anyDirty_ = true;
}

void CellGrid::clearDirty() {
    for (Span& s : dirty_) s = {cols_, -1};
    anyDirty_ = false;
}

}  // namespace vemo::term
