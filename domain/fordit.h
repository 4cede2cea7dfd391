// The print-language texts of a company: the labels and cover texts of its translation table
// `forditas` (period folder) in the four print languages, each falling back to Hungarian,
// and the company's name in a print language. The print language is the public NYELV
// ("M" Hungarian, "A", "N", "I").
#pragma once

#include <string>

namespace vemo {

// The text of key in language (NYELV when empty) on one line, trimmed; the Hungarian text
// when that is empty and fallback holds; "" for a missing key.
std::string FORDIT(const std::string& key, const std::string& language = {}, bool fallback = true);
// Whether the translations of the open period asked before are kept unchanged: a run that
// asks them again need not open the table for them.
bool translationsKept();
// Stores the text of key in language (NYELV when empty), adding the row (key upper-cased).
void FORDIT_TAROL(const std::string& key, const std::string& text, const std::string& language = {});
// The company name in a print language (NYELV when empty), the Hungarian one when it has none.
std::string CEGNEVFORD(const std::string& language = {});

}  // namespace vemo
