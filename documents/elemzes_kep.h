// The analysis screen of the notes' numerical analysis chapter (question 330).
#pragma once

namespace vemo {

// ELEMZES: the items of `elemzes` browsed with their state, calculation method and result;
// F2 computes the item, F4 all of them, F6 excludes or includes it, Enter shows its table or
// edits its text, F10 previews the items. Leaving after a change sets the print answers of the
// analysis questions and marks the document changed.
void ELEMZES();

}  // namespace vemo
