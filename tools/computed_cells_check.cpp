// ELL_4: every computed cell of a statement template (`tabla` of the template folder, its
// SZAMOLT letters) should have a formula among the checks (`ellenorz`, kind "B", of the
// standard folder) on its row; a row with one that has none gets a note in its HIBA. Sub-tables
// listed in `kistabla` keep their rules under their whole code.
#include <map>
#include <set>

#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/rule_findings.h"
#include "tools/template_rows.h"

namespace vemo::tools {
namespace {

using Formulas = std::map<std::pair<std::string, std::string>, std::vector<std::string>>;  // (table, row) -> SZO

Formulas formulasOf(table::WorkArea& checks) {
    Formulas out;
    for (checks.goTop(); !checks.eof(); checks.skip(1))
        if (keyText(fieldText(checks, "ELL")) == "B")
            out[{keyText(fieldText(checks, "TABLA")), keyText(fieldText(checks, "SORAZ"))}].push_back(keyText(fieldText(checks, "SZO")));
    return out;
}

std::set<std::string> subTables(table::WorkArea& links) {
    std::set<std::string> out;
    for (links.goTop(); !links.eof(); links.skip(1)) out.insert(keyText(fieldText(links, "KISTABLA")));
    return out;
}

// Tables whose computed cells need no formula of their own: the workflow list, the cover
// page and the rounding aids of the balance sheets and P&L accounts.
bool exempt(const std::string& code) {
    if (code == "DEURLAP" || code == "DWF1") return true;
    const char kind = statementKind(code);
    const std::string own = code[0] == 'Y' ? code.substr(1) : code;
    return (kind == 'M' || kind == 'E') && own.size() == 3 && own[2] == 'H';
}

// An M or E formula serves column C when it is of the "EO" family, D and E when of the "TO"
// or "KO" family, and every column when it is "*".
bool servesStatementColumn(const std::string& szo, char column) {
    if (szo == "*") return true;
    const std::string family = columnFamily(szo);
    return column == 'C' ? family == "EO" : (column == 'D' || column == 'E') && (family == "TO" || family == "KO");
}

void ELL_4(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* checks = run.open(maintenanceFolder("standard"), "ellenorz", false);
    table::WorkArea* links = checks ? run.open(maintenanceFolder("standard"), "kistabla", false) : nullptr;
    table::WorkArea* rows = links ? run.open(maintenanceFolder("etalon"), "tabla", true, "ETABLA") : nullptr;
    if (!rows) return;
    const Formulas formulas = formulasOf(*checks);
    const std::set<std::string> subs = subTables(*links);
    const auto rulesOf = [&](const std::string& table, const std::string& row) {
        const auto found = formulas.find({table, row});
        return found == formulas.end() ? std::vector<std::string>() : found->second;
    };
    for (rows->goTop(); !rows->eof(); rows->skip(1)) {
        const std::string code = keyText(fieldText(*rows, "TABLA")), row = keyText(fieldText(*rows, "SORAZ"));
        const std::string computed = keyText(fieldText(*rows, "SZAMOLT"));
        if (!statementTable(code) || exempt(code) || computed.empty() || row == "999999") continue;
        RowFindings found(run, *rows, "tabla " + code + "/" + row);
        const std::string own = code[0] == 'Y' ? code.substr(1) : code;
        const char kind = statementKind(code);
        std::string missing;
        for (char column : computed) {
            bool served = false;
            if (kind == 'M' || kind == 'E') {
                for (const std::string& prefix : {own.substr(0, 2), own.substr(0, 3)})
                    for (const std::string& szo : rulesOf(prefix, row)) served = served || servesStatementColumn(szo, column);
            } else {
                const std::string under = subs.count(own) ? own : own.substr(0, 2);
                for (const std::string& szo : rulesOf(under, row)) served = served || szo == std::string(1, column);
            }
            if (!served) missing += column;
        }
        if (missing.empty()) continue;
        found.add(term::cp852(kind == 'M' || kind == 'E' ? "nincs ell.-ben számolt cella, lehet attól még jó"
                                                         : "nincs ell-ben számolt cella, lehet attól még jó") +
                  " " + missing);
    }
    run.finish("LEFUTOTT");
}

VEMO_TOOLS({{"ELL_4", 0, 0, "", ELL_4}});

}  // namespace
}  // namespace vemo::tools
