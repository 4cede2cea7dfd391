// Pushing changed company data into the written documents (VISSZCSERE): the answers whose
// recommended text quotes a changed placeholder are written again from it with the new
// values; a changed company name is replaced where the answers quote it literally. Reads
// `valasz` of the template folder and the documents' question tables, writes `valasz` and the
// documents' status stamps of the open period.
#pragma once

#include <string>
#include <vector>

#include "domain/placeholders.h"

namespace vemo {

// changedTags: the placeholders (any case, with their angle brackets) whose value changed;
// before: the values when the change began (for the company names). Returns the names of the
// documents affected, a finalised one with the note that it was opened again.
std::vector<std::string> VISSZCSERE(const std::vector<std::string>& changedTags, const Helyettesitok& before,
                                    const Helyettesitok& now);

}  // namespace vemo
