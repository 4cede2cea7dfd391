// D44_KISZAMOL_SZIMULAL over the period's and the template's `tabla` and the standard folder's
// `ellenorz`.
#include "documents/cashflow_elokeszit.h"

#include <map>
#include <string>
#include <vector>

#include "documents/tabla_atvetel.h"
#include "domain/szabalyszoveg.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/szabaly_kiertekelo.h"

namespace vemo {
namespace {

using table::WorkArea;

constexpr const char* kCashFlowOwner = "D44_KISZAMOL";
constexpr const char* kCashFlow = "D44";

// The computed columns of the template's rows of a table, by row id.
std::map<std::string, std::string> cashFlowTemplateColumns(const std::string& key) {
    std::map<std::string, std::string> out;
    model::OpenTables open(kCashFlowOwner);
    WorkArea* rows = open.open("tabla", sys::joinPath(programFolder(), "etalon"), "D44ETABLA");
    if (!rows || !model::seekIn(*rows, "egyediaz", key)) return out;
    for (; !rows->eof() && tableKey(fieldText(*rows, "TABLA")) == key; rows->skip(1))
        if (const std::string computed = fieldText(*rows, "SZAMOLT"); !computed.empty()) out[fieldText(*rows, "SORAZ")] = computed;
    return out;
}

// Sets (or, with remove, takes letters out of) the computed columns of the period's row.
void cashFlowRowColumns(const std::string& key, const std::string& row, const std::string& columns, bool remove) {
    model::OpenTables open(kCashFlowOwner);
    WorkArea* rows = open.open("tabla", periodFolder(), "D44TABLA");
    if (!rows || !model::seekIn(*rows, "egyediaz", key + rowKey(row))) return;
    const table::AreaSelection selected(rows->number());
    std::string computed = columns;
    if (remove) {
        computed = fieldText(*rows, "SZAMOLT");
        for (char c : columns) std::erase(computed, c);
    }
    REC_LOCK();
    rows->putField(rows->fieldPos("SZAMOLT"), Value(computed));
    rows->unlockRecord(rows->recno());
}

struct CashFlowFormula {
    std::string row, column, text;
};

std::vector<CashFlowFormula> cashFlowFormulas(const std::string& key) {
    std::vector<CashFlowFormula> out;
    model::OpenTables open(kCashFlowOwner);
    WorkArea* rules = open.open("ellenorz", standardFolder(), "D44ELLENORZ");
    if (!rules || !model::seekIn(*rules, "ellB", key)) return out;
    for (; !rules->eof() && tableKey(fieldText(*rules, "TABLA")) == key; rules->skip(1)) {
        const std::string text = ruleExpression(rules->fieldTextCopy(rules->fieldPos("SZKIF")));
        if (!text.empty()) out.push_back({fieldText(*rules, "SORAZ"), fieldText(*rules, "SZO"), text});
    }
    return out;
}

Value fnD44KiszamolSzimulal(Args&) {
    D44_KISZAMOL_SZIMULAL();
    return {};
}

}  // namespace

void D44_KISZAMOL_SZIMULAL() {
    std::vector<std::string> codes{tableKey(kCashFlow)};
    for (const std::string& sub : linkedSubTables(kCashFlow)) codes.push_back(tableKey(sub));
    for (const std::string& key : codes)
        for (const auto& [row, columns] : cashFlowTemplateColumns(key)) cashFlowRowColumns(key, row, columns, false);
    HASHTABLATOROL(tableKey(kCashFlow));
    FELTOLT(kCashFlow);
    for (const std::string& key : codes) {
        const CurrentTable current(key);
        for (const CashFlowFormula& f : cashFlowFormulas(key)) {
            PrivateFrame frame;
            memvars().declarePrivate("_KIMARAD", Value(false));
            memvars().declarePrivate("_KIERT_DM", Value(false));
            memvars().declarePrivate("HIBAKIEG", Value(std::string()));
            evaluateRule(f.text);
            const Value* missed = memvars().find("_KIMARAD");
            if (missed && missed->asLogical(false)) cashFlowRowColumns(key, f.row, f.column, true);
        }
    }
    HASHTABLATOROL(tableKey(kCashFlow));
}

VEMO_FUNCTIONS({{"D44_KISZAMOL_SZIMULAL", fnD44KiszamolSzimulal, 0, 0}});

}  // namespace vemo
