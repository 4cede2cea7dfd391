// The structure tables of the numerical analysis (items 3 and 4): the assets (D1) and the
// sources (D2) of both years as percentages of their total, taken over from the balance sheet
// by the table's this-year rules and corrected so that the detail rows add up to 100.
#pragma once

#include <string>
#include <vector>

namespace vemo {

// One row of a structure table: its id and the amounts (in, percentages out) of the previous
// (B) and the current year (C).
struct MegoszlasSor {
    std::string id;
    double elozo = 0, targyev = 0;
};

// The layout of a structure table: its code, its total row and the rows left out of the
// rounding correction (the total and the group rows).
struct MegoszlasTabla {
    const char* kod;
    const char* osszesSor;
    std::vector<std::string> csoportSorok;
};
// D1 (mode 1, item 3) and D2 (mode 2, item 4).
const MegoszlasTabla& megoszlasTabla(int mode);

// The rows turned into their percentage of the total row, rounded to 2 decimals, and (when no
// amount is negative) the rounding difference of the detail rows moved onto the first row that
// can take it. True when an amount was negative.
bool megoszlasSzamit(std::vector<MegoszlasSor>& rows, const MegoszlasTabla& layout);

// MEGOSZLAS: mode 1 D1, 2 D2 taken over, turned into percentages and stored. The item's state
// and text: 1 and "" or, with a negative amount, 8 and its message.
struct MegoszlasEredmeny {
    int allapot = 1;
    std::string szoveg;
};
MegoszlasEredmeny MEGOSZLAS(int mode);

}  // namespace vemo
