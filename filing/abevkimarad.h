// The condition tokens of the filing field maps and the company facts they test: whether a
// map row takes part in an export (ABEVKIMARAD), whether the statements go as PDF
// attachments (PDF_CSATOL), and address-block values for map expressions (CIMAD). Read the
// company object CA and the cells of the current return; write nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/values/value.h"

namespace vemo {

// kind "K": the leave-out list holds a token that applies; "V": the include list does (an
// empty list includes). Tokens: D, V3-0105, V3-0107, MIKRO, KIMARAD, KOZH, !KVIZSG,
// PDFCSATOL, EÖ, EF, separated by ";" or ",".
bool ABEVKIMARAD(const std::string& kind, const std::string& tokens);
// A map row takes part: nothing of its leave-out list applies and its include list does.
bool takesPart(const std::string& leaveOut, const std::string& include);
bool PDF_CSATOL();
// CIMADAT of the block, field and width; when that is empty, NIL (nilWhenEmpty, the default)
// or one blank.
Value CIMAD(const std::string& kind, const std::string& field, std::optional<int> width = {}, bool nilWhenEmpty = true);

}  // namespace vemo
