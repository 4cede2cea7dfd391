// The company's texts in the foreign print languages ("A" English, "N" German, "I" other):
// its name (ACEGNEV, NCEGNEV, ICEGNEV of the register row) and the three cover texts of the
// statements (period "e1", balance-sheet date "m1", reason of report "ok", kept in the period's
// translations). The print-parameter dialog loads them into the item forms' working values,
// item 801 edits those of the chosen language, and F10 stores them.
#pragma once

#include <string>

#include "companies/item_forms.h"

namespace vemo {

// The working values of every foreign language from the company object and the translations.
void loadPrintTranslations();
// Writes the working values back: the names into the register row (under a record lock) and
// the company object, the cover texts as translations. False when the register row could not
// be written (nothing of the names is then changed).
bool storePrintTranslations();

// After item 801: the name and cover texts of the chosen language when it is not Hungarian.
void editPrintTranslations(FormContext& ctx, bool& changed);
// Item 801's view: the same texts read-only below the language.
void showPrintTranslations(int top, int col);

}  // namespace vemo
