// The previous-period link of the open company-period (ELOZOKOD, ELOZOEV of the register row
// and of the company object): shown under data item 23, and chosen after the item's answer
// from last year's companies or from the company's other periods of this installation.
#pragma once

#include "companies/company_view.h"

namespace vemo {

// Shows the link from row + 1 when the link flag is "I"; a code last year's register no
// longer holds is said so and dropped in the company object.
void ELOZOKIIR(CompanyObject& ca, int row, int col, int labelColour = 1, int valueColour = 4);
// Sets or changes the link after the item's answer; true when the link changed (written to
// the register row then, the link set up again).
bool ELOZOKIVALASZT(CompanyObject& ca, int row, int col);

}  // namespace vemo
