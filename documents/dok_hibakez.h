// The findings browser of the document checks: the list of findings with the questions they
// refer to, the full message of the highlighted one below it and the chapters above it,
// positioned on the referenced question; Enter goes to the question.
#pragma once

#include <string>

#include "tables/ellenorzes.h"

namespace vemo {

// HIBAKEZ of a document: the question id chosen with Enter, or -2 when the user left the list.
int DOKHIBAKEZ(const CheckRun& run, const std::string& kind);

// MEGNEZI: the chapters of the document open as `dok` between two screen rows, the question
// (0: none) highlighted in the middle.
void MEGNEZI(int kazon, int top, int bottom);

}  // namespace vemo
