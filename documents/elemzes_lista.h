// The analysis items compiled into the list image of the notes, and their preview.
#pragma once

#include <string>

namespace vemo {

// ELEMZNYA: the included items of the question (all: of the whole analysis, with the group
// headings) appended to the list image: name, table or text, calculation-method text.
void ELEMZNYA(int mode, bool all, int questionId);
// SZAMITMOD_SZOVEG: the calculation-method text of the current item (notes, when the print
// parameter "elemz_szam" asks for it) or of the current question (evaluation document, when
// the company data ask for it); empty otherwise.
std::string SZAMITMOD_SZOVEG();
// ELEMZNY: the items alone in the preview ("Üres lista." when none is included).
void ELEMZNY();

}  // namespace vemo
