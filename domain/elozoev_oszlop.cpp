// PRG-ELOZOEVOSZLOP: the previous-year column of a statement equals last year's figures of the
// same table (last year's `tabla` and `cellak` read from EPATH, last year's layout from the
// company link TAVBEV / ELOZOADAT).
#include <map>
#include <set>
#include <vector>

#include "domain/cella.h"
#include "domain/company_values.h"
#include "domain/prgell.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

constexpr const char* kElozoevOszlopOwner = "ELOZOEVOSZLOP";

// Last year's numbers of a table by row id + column letter.
std::map<std::string, double> lastYearCells(const std::string& table, std::set<std::string>& rows) {
    std::map<std::string, double> cells;
    const std::string folder = publicText("EPATH");
    if (folder.empty()) return cells;
    table::AreaSelection keep(table::areas().selected());
    DBOPEN(kElozoevOszlopOwner, "tabla", folder, "ETABLA");
    table::WorkArea& t = *table::areas().current();
    for (t.goTop(); !t.eof(); t.skip(1))
        if (tableKey(fieldText(t, "TABLA")) == tableKey(table)) rows.insert(rowKey(fieldText(t, "SORAZ")));
    DBOPEN(kElozoevOszlopOwner, "cellak", folder, "ECELLAK");
    table::WorkArea& c = *table::areas().current();
    for (c.goTop(); !c.eof(); c.skip(1))
        if (tableKey(fieldText(c, "TABLA")) == tableKey(table))
            cells[rowKey(fieldText(c, "SORAZ")) + cp::upper(fieldText(c, "CELLA"))] = c.getField(c.fieldPos("ERTEK")).asNumber();
    DBCLOSE(kElozoevOszlopOwner);
    return cells;
}

}  // namespace

bool previousYearColumns(const std::string& form) {
    const std::string code = cp::upper(trimmed(form));
    if (companyColumnCount() == 1 || isRoundingAid(code) || !KITOLTOTTE(code)) return true;
    const Value* tavbev = memvars().find("TAVBEV");
    const Value last = tavbev && tavbev->isHash() ? tavbev->hashValue().get(code.substr(0, 1)) : Value();
    if (!last.isArray() || last.arr().size() < 3) return true;
    const Array& l = last.arr();
    if (tableKey(l[0].asText()) != tableKey(code)) return true;
    if (cp::upper(trimmed(l[1].asText())) != cp::upper(TABLA_DN(code)) || l[2].asInt() != TABLA_ME(code)) return true;
    const int lastColumns = callRegistered("ELOZOADAT", {Value("B")}).asInt(1);
    const std::string lastMany = std::string(callRegistered("ELOZOADAT", {Value("BS")}).asText());
    // Pairs of this year's column and last year's: C with TO, or on the many-column profit
    // and loss C with ATO and VEO with VTO.
    std::vector<std::pair<std::string, std::string>> pairs;
    if (code[0] == 'M' || !companyManyColumns()) pairs.push_back({"C", OSZLOPKOD("TO", code, lastColumns, lastMany)});
    else {
        pairs.push_back({"C", OSZLOPKOD("ATO", code, lastColumns, lastMany)});
        pairs.push_back({OSZLOPKOD("VEO", code), OSZLOPKOD("VTO", code, lastColumns, lastMany)});
    }
    std::set<std::string> lastRows;
    const std::map<std::string, double> lastCells = lastYearCells(code, lastRows);
    const Hash* rows = tableHash(SOROK(), code);
    if (!rows) return true;
    for (const auto& r : *rows) {
        const std::string id = rowKey(r.key.asText());
        if (!trimmed(r.value.arr()[sor::Szamolt].asText()).empty() || !lastRows.count(id)) continue;
        for (size_t p = 0; p < pairs.size(); ++p) {
            if (p == 0 && microHeadingRow(code, id)) continue;
            const auto& [now, before] = pairs[p];
            if (now.empty() || before.empty()) continue;
            const Value v = HCELLAADAT(code, Value(id), now[0]);
            const auto it = lastCells.find(id + before);
            if (v.asNumber() != (it == lastCells.end() ? 0.0 : it->second)) return false;
        }
    }
    return true;
}

}  // namespace vemo
