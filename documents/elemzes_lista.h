// The analysis items compiled into the list image of the notes, and their preview.
#pragma once

#include <functional>
#include <string>

#include "platform/table/work_area.h"

namespace vemo {

// What a printer does with the analysis items it walks (the item's record current).
struct ElemzesTetelLepes {
    std::function<void(table::WorkArea& item)> csoport;                           // a group heading
    std::function<void(table::WorkArea& item, const std::string& table)> tabla;  // an extract or structure table
    std::function<void(table::WorkArea& item, const std::string& text)> szoveg;  // a ratio's sentences
};
// The included items of the question (all: of the whole analysis, with its group headings)
// in their order, each handed to the step.
void elemzesTetelBejaras(int questionId, bool all, const ElemzesTetelLepes& step);
// The table an extract or structure item prints: the extract of the balance sheet or of the
// P&L account ("DK" + the form; for report form 3 the form of report form 2), D1 or D2.
std::string elemzesTabla(int kod);
// The printed name of an item ("" for an item printed without a name).
std::string elemzesTetelNeve(table::WorkArea& item);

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
