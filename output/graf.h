// The charts of a printed table (GRAF) and the label shortening they use (NEVATALAKIT).
#pragma once

#include <string>

namespace vemo {

class TPrinterBase;

// Every chart the chart definitions give the table, drawn at the printer's current line.
void GRAF(TPrinterBase& printer, const std::string& table, const std::string& colourCode);
// A label cut to longest - 3 characters with "..." appended, lower-cased, its first letter
// kept upper case when it was.
std::string NEVATALAKIT(const std::string& label, int longest);

}  // namespace vemo
