// The question filter of the narrative documents: marks the questions of the notes (K) and of
// the auditor's report (V) that do not apply to the open company (KIHAGY, one record lock per
// write) and hides them. Works on the question file open as `dok` (`dokl`, the reading copy,
// for mode "L"); reads the company object CA and the company classification.
#pragma once

#include <string>
#include <string_view>

namespace vemo {

// document: the document kind letter. mode "S" (screen), "N" (print), "A" (all questions:
// clears the marks, hides nothing) or "L" (notes, reading copy: filter by detail level only).
// The file is left filtered and at its first question; other documents are left alone.
void DOKSIFELT(const std::string& document, const std::string& mode = "S");

// Whether a filter of the question file is one DOKSIFELT sets: it reads the record and nothing
// else, so the records it lets through change only when the file does.
bool questionFilterReadsRecordAlone(std::string_view filter);

}  // namespace vemo
