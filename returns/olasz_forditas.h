// The shipped Italian translation of the balance sheets MA and MC and the profit and loss
// accounts E1 and E5 read into a company's form (Alt-X in the form list): the fourth-language
// header texts, line texts and cover items, mapped onto the company's column layout.
#pragma once

#include <string>

namespace vemo {

// The company's header cell that a shipped caption of the two-column layout goes to, "" when
// the layout has no place for it: one column (or a rounding aid) takes the current year's "2D"
// as "2C", three columns put it in "2E"; titles and other cells stay as they are.
std::string italianHeaderCell(const std::string& shippedCell, int columns, bool roundingAid);

// Whether the form (or its rounding aid) has a shipped Italian translation installed.
bool hasItalianTranslation(const std::string& code);

// Reads the translation into the form of the open period without asking: header texts, the
// texts of the cells the form has, the cover items. False when there is none for the form.
bool readItalianTranslation(const std::string& code);

// OLASZ_FORDITAS: the same after the user agreed, with the messages.
void OLASZ_FORDITAS(const std::string& code);

}  // namespace vemo
