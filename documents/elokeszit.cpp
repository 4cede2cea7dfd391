// ELOKESZIT. Reads `tablafej` and `tabla` (period folder) and the print rules of `ellenorz`
// (standard folder, kind "N": NYOMTFELT, SPECNYOMT, NEMNULLA and the rules of single rows);
// writes `tabla.KIHAGY` of the printed table's rows under record locks.
#include "documents/elokeszit.h"

#include <map>
#include <optional>
#include <vector>

#include "documents/grafoszlop.h"
#include "domain/cella.h"
#include "domain/szabalyszoveg.h"
#include "output/printed_table.h"
#include "platform/print/fonts.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/szabaly_kiertekelo.h"

namespace vemo {
namespace {

using table::WorkArea;

// The print rules of one table by row id (padded), in the rule table's order.
std::map<std::string, std::vector<std::string>> printRules(const std::string& key) {
    std::map<std::string, std::vector<std::string>> rules;
    model::OpenTables open("ELOKESZIT");
    WorkArea* e = open.open("ellenorz", standardFolder(), "NYELLENORZ");
    if (!e || !model::seekIn(*e, "elln", key)) return rules;
    table::AreaSelection selected(e->number());
    for (; !e->eof() && tableKey(cp::upper(fieldText(*e, "TABLA"))) == key; e->skip(1)) {
        const std::string text = ruleExpression(e->getField(e->fieldPos("KIF")).asText());
        if (!text.empty()) rules[rowKey(cp::upper(fieldText(*e, "SORAZ")))].push_back(text);
    }
    return rules;
}

// A rule that could not be evaluated does not hide anything.
bool holds(const std::string& text) { return evaluateRule(text).asLogical(true); }

bool headPrintable(const std::string& key) {
    model::OpenTables open("ELOKESZIT");
    WorkArea* h = open.open("tablafej", model::dataFolder(key), "NYTABLAFEJ");
    return h && model::seekIn(*h, "tablafej", model::diskCode(key)) && !fieldText(*h, "TIPUS").empty() &&
           !fieldText(*h, "MERET").empty() && !fieldText(*h, "HOSSZ").empty();
}

// Writes KIHAGY of every row of the table whose mark differs from the hidden set. A print run
// takes the printed rows from this walk instead of walking the table again.
void markHidden(const std::string& key, const std::set<std::string>& hidden) {
    model::OpenTables open("ELOKESZIT");
    WorkArea* r = open.open("tabla", model::dataFolder(key), "NYTABLA");
    const std::string disk = model::diskCode(key);
    if (!r) return;
    // One shared lock and one read of the table for the walk, not a lock and a read per row
    // (the walk's own writes go through the run).
    const table::ReadRun run(r->number(), true);
    PrintedTablesRun* printRun = PrintedTablesRun::current();
    std::vector<PrintedTablesRun::OrderedRow> printedRows;
    if (!model::seekIn(*r, "sorrend", disk)) {
        if (printRun) printRun->keep(key, {});
        return;
    }
    table::AreaSelection selected(r->number());
    const int fTabla = r->fieldPos("TABLA"), fKihagy = r->fieldPos("KIHAGY");
    const std::optional<PrintedRowReader> printed = printRun ? std::optional<PrintedRowReader>(*r) : std::nullopt;
    for (; !r->eof() && r->getField(fTabla).asText() == disk; r->skip(1)) {
        const bool hide = hidden.contains(rowKey(fieldText(*r, "SORAZ")));
        if (r->getField(fKihagy).asLogical() != hide) {
            REC_LOCK();
            r->putField(fKihagy, Value(hide));
            r->unlockRecord(r->recno());
        }
        if (printed)
            if (std::optional<PrintedTablesRun::OrderedRow> row = (*printed)(*r)) printedRows.push_back(std::move(*row));
    }
    if (printRun) printRun->keep(key, std::move(printedRows));
}

bool printableByData(const std::string& key) {
    const std::string main(tfejItem(key, "fotabla").asText());
    if (trimmed(main).empty()) return KITOLTOTTE(key, false);
    return KITOLTOTTE(main, false) && VANADAT(key);
}

// The analysis extracts of the balance sheet and of the P&L account.
bool statementExtract(const std::string& key) { return key.starts_with("DKM") || key.starts_with("DKE"); }

}  // namespace

NyomtatandoTabla ELOKESZIT(const std::string& table, int mode, bool forPrinter) {
    std::string key = tableKey(table);
    if (trimmed(key).empty() || !headPrintable(key)) return {};
    markHidden(key, {});
    FELTOLT(key);
    if (mode == 0) return {key, {}};
    if (mode == 1 && !printableByData(key)) return {};
    CurrentTable current(key);
    auto rules = printRules(key);
    for (const std::string& condition : rules[rowKey("NYOMTFELT")])
        if (!holds(condition)) return {};
    for (const std::string& special : rules[rowKey("SPECNYOMT")]) {
        const Value other = evaluateRule(special);
        if (other.isText() && !trimmed(other.text()).empty() && tableKey(other.text()) != key) {
            key = tableKey(other.text());
            if (!headPrintable(key)) return {};
            markHidden(key, {});
            FELTOLT(key);
            rules = printRules(key);
        }
    }
    // The arrow copy has the extract's rows: the extract's own row rules below decide them.
    std::string printedKey = key;
    if (forPrinter && statementExtract(key)) {
        printedKey = tableKey(GRAFOSZLOP(key, print::fontInstalled(kArrowFont)));
        if (printedKey != key) FELTOLT(printedKey);
    }
    NyomtatandoTabla out{printedKey, {}};
    CurrentTable printed(key);
    const std::vector<std::string>& nonZero = rules[rowKey("NEMNULLA")];
    if (const Hash* rows = tableHash(SOROK(), key)) {
        for (const auto& r : *rows) {
            const std::string id(r.key.asText());
            const std::string shortId = trimmed(id);
            bool shown = true;
            if (!ELVVONAL(shortId) && !OSSZ_SOR(shortId))
                for (std::string condition : nonZero) {
                    for (size_t at = condition.find('?'); at != std::string::npos; at = condition.find('?', at + shortId.size()))
                        condition.replace(at, 1, shortId);
                    shown = shown && holds(condition);
                }
            if (auto own = rules.find(rowKey(cp::upper(shortId))); shown && own != rules.end())
                for (const std::string& condition : own->second)
                    if (!(shown = holds(condition))) break;
            if (!shown) out.hidden.insert(id);
        }
    }
    markHidden(printedKey, out.hidden);
    return out;
}

}  // namespace vemo
