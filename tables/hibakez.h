// The finding list screen of the table checks and the correction it opens.
#pragma once

#include <functional>
#include <string>

#include "platform/term/browse.h"
#include "tables/ellenorzes.h"

namespace vemo {

// The list screen: "ROGZIT" (Enter with no references), "JAVIT1"/"JAVIT2" (Enter in the
// column of reference 1/2) or "KILEPETT" (Esc, confirmed); row receives the finding's number.
std::string HIBAKEZ(const CheckRun& run, const std::string& kind, int& row);
// The referenced table read-only between two screen rows, its reference row marked.
void MEGNEZHETI(const std::string& table, const std::string& rowId, int top, int bottom);
// Opens the finding's reference in the table editor; its result ("UJRAKEZD" when the form
// list must be rebuilt).
std::string JAVIT(const CheckRun& run, const std::string& result, int row);
// Where F10 saves the printed list.
std::string savedListPath();

// The finding list of the table and the document checks alike: the browse's colours and
// lines, one row per finding from the given one, and its first column, the kind of the
// finding (an error GR+/R, a warning W+/G). Returns the finding of the highlighted row.
std::function<const CheckFinding&()> findingBrowse(term::Browse& b, const CheckRun& run, int row);
// A finding list's cell: the text cut or padded to the width.
std::string findingCell(const std::string& text, int width);

}  // namespace vemo
