// Reads `arfolyam` of the standard folder (PATH2).
#include "companies/arfolyam.h"

#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"

namespace vemo {

double storedRate(const std::string& currency) {
    constexpr const char* owner = "ARFOLYAM";
    table::AreaSelection keep(table::areas().selected());
    DBOPEN(owner, "arfolyam", standardFolder(), "ARFOLYAMOK");
    table::WorkArea& a = *table::areas().current();
    double rate = 0;
    for (a.goTop(); !a.eof(); a.skip(1))
        if (fieldText(a, "DNEM") == currency) {
            rate = a.getField(a.fieldPos("ARF")).asNumber();
            break;
        }
    DBCLOSE(owner, "ARFOLYAMOK");
    return rate;
}

}  // namespace vemo
