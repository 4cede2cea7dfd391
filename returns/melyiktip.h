// Which statement or tax form a company-period used in a given year, decided from the facts of
// its register record of that year (the year's own rules, not the open company's): the
// five-year series and the cross-company queries read each year's figures from that form.
#pragma once

#include <string>

#include "platform/table/work_area.h"

namespace vemo {

// The register facts the decision reads (trimmed field texts of `partner`).
struct RegisterFacts {
    std::string konyv, beszalap, bevform, bevtip, mikro, eredform, gf, kozh;
    std::string evaE, evaT, evaK;  // the tax-regime codes
    std::string beszok;            // the report reason
    std::string start, end;        // the return period, "yyyymmdd"
    std::string csopta, valltev;
    int foundingYear = 0;          // four digits; 0 when not known
    friend bool operator==(const RegisterFacts&, const RegisterFacts&) = default;
};

// MELYIKTIP: the form code for kind "M", "E" or "T" in the two-digit year with the form of
// business's characteristic letters; "" when none (years before 17 have none).
std::string MELYIKTIP(int year, char kind, const std::string& characteristics, const RegisterFacts& f);

// The facts of the register record the area stands on (empty at the end of the table).
RegisterFacts registerFactsOf(table::WorkArea& reg);

}  // namespace vemo
