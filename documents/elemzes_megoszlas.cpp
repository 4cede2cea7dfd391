// MEGOSZLAS over the period's structure tables D1 and D2.
#include "documents/elemzes_megoszlas.h"

#include <algorithm>
#include <cmath>

#include "documents/tabla_atvetel.h"
#include "domain/cella.h"
#include "platform/runtime/functions.h"
#include "platform/term/utf8.h"
#include "platform/values/number.h"
#include "shell/dbopen.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

const MegoszlasTabla kMegoszlasEszkozok{"D1", "11", {"1", "5", "11"}};
const MegoszlasTabla kMegoszlasForrasok{"D2", "15", {"1", "10", "15"}};

double megoszlasKerekit(double v) { return roundHalfAway(v, 2); }

// The percentages of one year's column, and its correction when asked.
void megoszlasOszlop(std::vector<MegoszlasSor>& rows, const MegoszlasTabla& layout, double MegoszlasSor::*year, bool correct) {
    const auto total = std::find_if(rows.begin(), rows.end(), [&](const MegoszlasSor& r) { return r.id == layout.osszesSor; });
    const double base = total == rows.end() ? 0 : (*total).*year;
    if (base == 0) return;  // nothing to share: the column stays as it is
    for (MegoszlasSor& r : rows) r.*year = megoszlasKerekit(r.*year / base * 100);
    if (!correct) return;
    auto detail = [&](const MegoszlasSor& r) {
        return std::find(layout.csoportSorok.begin(), layout.csoportSorok.end(), r.id) == layout.csoportSorok.end();
    };
    double sum = 0;
    for (const MegoszlasSor& r : rows)
        if (detail(r)) sum += r.*year;
    sum = megoszlasKerekit(sum);
    if (sum == 100 || sum == 0) return;
    const double difference = megoszlasKerekit(sum - 100);
    for (MegoszlasSor& r : rows) {
        if (!detail(r) || r.*year == 0) continue;
        // Over 100 a share at least the excess gives it up; under 100 a share that stays at most
        // 100 takes the shortfall.
        if (difference > 0 ? r.*year >= difference : r.*year - difference <= 100) {
            r.*year = megoszlasKerekit(r.*year - difference);
            return;
        }
    }
}

Value fnMegoszlas(Args& a) {
    const MegoszlasEredmeny result = MEGOSZLAS(a[0].asInt(1));
    return Value(result.allapot);
}

}  // namespace

const MegoszlasTabla& megoszlasTabla(int mode) { return mode == 2 ? kMegoszlasForrasok : kMegoszlasEszkozok; }

bool megoszlasSzamit(std::vector<MegoszlasSor>& rows, const MegoszlasTabla& layout) {
    const bool negative =
        std::any_of(rows.begin(), rows.end(), [](const MegoszlasSor& r) { return r.elozo < 0 || r.targyev < 0; });
    megoszlasOszlop(rows, layout, &MegoszlasSor::elozo, !negative);
    megoszlasOszlop(rows, layout, &MegoszlasSor::targyev, !negative);
    return negative;
}

MegoszlasEredmeny MEGOSZLAS(int mode) {
    const MegoszlasTabla& layout = megoszlasTabla(mode);
    const std::string key = tableKey(layout.kod);
    std::vector<MegoszlasSor> rows;
    model::eachStoredRow(key, [&](table::WorkArea& t) { rows.push_back({fieldText(t, "SORAZ")}); });
    for (const MegoszlasSor& r : rows)
        for (char column : {'B', 'C'}) ADATBEIR(layout.kod, r.id, column, Value(0.0), 'N');
    std::vector<std::string> written;
    TABLAATAD_IDEI(layout.kod, written);
    HASHTABLATOROL(key);
    FELTOLT(key);
    for (MegoszlasSor& r : rows) {
        r.elozo = HCELLAADAT(key, Value(r.id), 'B').asNumber();
        r.targyev = HCELLAADAT(key, Value(r.id), 'C').asNumber();
    }
    MegoszlasEredmeny result;
    if (megoszlasSzamit(rows, layout)) {
        result.allapot = 8;
        result.szoveg = term::cp852("%-os arányszámításkor negatív érték, a Felhasználó dönt a táblázat nyomtatásáról.");
    }
    for (const MegoszlasSor& r : rows) {
        ADATBEIR(layout.kod, r.id, 'B', Value(r.elozo), 'N');
        ADATBEIR(layout.kod, r.id, 'C', Value(r.targyev), 'N');
    }
    return result;
}

VEMO_FUNCTIONS({{"MEGOSZLAS", fnMegoszlas, 1, 1, "mode"}});

}  // namespace vemo
