// A statement printed in another currency and unit: the user gives the currency, the unit and
// the rate (proposed from the exchange-rate table or the company's rate); a temporary copy of
// the form (code + "SEG", with a `bevallas` row of its own that the form list stands on while
// it is printed) takes the form's amounts converted and rounded to whole units, and the
// totals are closed against their converted values by the rounding corrections. The copy is removed after the print
// and whenever the form list opens; a copy another workstation is printing is left alone
// (its head row is held locked for the time of its print).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vemo {

class Visszavonasok;

struct MasikDevizanem {
    std::string dnem;   // the print currency
    int megyseg = 1;    // the print unit
    double arfolyam = 0;
};

// ARFAJANLAS: the rate proposed for printing in the currency: converting from HUF the
// currency's rate in the exchange-rate table (0 when it has none), converting to HUF the
// company's rate (CA:ARF). Always true.
bool ARFAJANLAS(const std::string& currency, double& rate);

// The dialog; nothing when the user leaves it ("Nyomtatás megszakítva." was shown).
std::optional<MasikDevizanem> devizanemKerdes();

// The copy's values: every typed cell of the value columns from C on (one on a rounding aid,
// three times the column count on the many-column profit-and-loss layout), a non-zero number
// of type N converted from the form's currency and unit and rounded to whole units, written
// into the copy, then each column's totals closed against the converted values (MEGOLD).
// false when the rounding of a column could not be closed.
bool devizasErtekek(const std::string& form, const std::string& copy, const MasikDevizanem& m);

// MASIKDEVIZANEM: the dialog, then the copy of the form list's current form made, converted
// and made current; its removal joins the print's undo steps. False when the user cancelled
// or the copy is being printed by another workstation.
bool MASIKDEVIZANEM(Visszavonasok& undo, MasikDevizanem& chosen);

// BEVSEGEDTABLATOROL: the copy's table and sub-tables, its status stamps and its `bevallas`
// row deleted.
void BEVSEGEDTABLATOROL(const std::string& copy);
// Every copy the period's form list holds that no workstation is printing, removed.
void segedMasolatokTorlese();

}  // namespace vemo
