// Check routines of the cash-flow statement (D44 and its support tables), of the take-over of
// document tables (the this-year rules of `atadas` against what the tables hold, last period's
// take-over plan of D44), of the correction rows of tables, and of the answers on the
// balance-sheet lines K42 and K43. The take-over rules are evaluated the way the take-over
// evaluates them (KK marks the kinds of the sources it read in FORRASTABLA and a missing
// source in ATVETHIB); without the take-over in this build there is nothing to compare.
#include <algorithm>
#include <cmath>

#include "documents/kell_alap.h"
#include "documents/tabla_nyomt.h"
#include "domain/answer_substitution.h"
#include "domain/cella.h"
#include "domain/placeholders.h"
#include "domain/szabalyszoveg.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/number.h"
#include "shell/dbopen.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/szabaly_kiertekelo.h"

namespace vemo {
namespace {

using namespace kell;

// The value a this-year take-over rule gives its target cell.
struct RuleValue {
    std::string row, column;  // the target
    std::string sourceKinds;  // the kinds of the source tables (M E K T D), each once
    std::string sourceTable;  // ATADT
    bool missing = false;     // a source was not filled or its cell missing
    Value value;
};

// The this-year rules of a table that apply to the company, evaluated; extra "kihagy" tests
// the rules' omit condition in that variant.
std::vector<RuleValue> thisYearValues(const std::string& table, const std::string& extra = {}) {
    std::vector<RuleValue> out;
    if (!registered("KK")) return out;
    model::OpenTables open("KELL_ATADAS");
    table::WorkArea* rules = open.open("atadas", standardFolder(), "KELL_ATADAS");
    if (!rules) return out;
    table::AreaSelection selected(rules->number());
    rules->setOrder(rules->findOrder("idei"));
    const std::string key = tableKey(table);
    if (!rules->seek(Value(key), false, false)) return out;
    for (; !rules->eof() && tableKey(fieldText(*rules, "FOGADT")) == key; rules->skip(1)) {
        RuleFields omit, run;
        omit.condition = fieldText(*rules, "KIMARAD");
        run.condition = fieldText(*rules, "VEGREHAJT");
        if (conditionDecides("K", "atadas", table, extra, omit) || !conditionDecides("V", "atadas", table, extra, run)) continue;
        RuleValue v;
        v.row = fieldText(*rules, "FOGADS");
        v.column = fieldText(*rules, "FOGADO");
        v.sourceTable = fieldText(*rules, "ATADT");
        const std::string expression = ruleExpression(rules->getField(rules->fieldPos("KIF")).asText());
        {
            PrivateFrame privates;
            Value& kinds = memvars().declarePrivate("FORRASTABLA", Value(""));
            Value& missing = memvars().declarePrivate("ATVETHIB", Value(false));
            v.value = evaluateRule(expression);
            v.sourceKinds = kinds.isText() ? std::string(kinds.text()) : std::string();
            v.missing = (missing.isLogical() && missing.asLogical()) || v.value.isNil();
        }
        out.push_back(std::move(v));
    }
    return out;
}

bool onlyDocumentTables(const RuleValue& v) {
    return !v.sourceKinds.empty() && v.sourceKinds.find_first_not_of('D') == std::string::npos;
}
bool otherSources(const RuleValue& v) { return v.sourceKinds.find_first_not_of('D') != std::string::npos; }

bool nonZero(const Value& v) {
    if (v.isNumber()) return roundHalfAway(v.num(), 4) != 0;
    if (v.isText()) return !trimmed(v.text()).empty();
    return false;
}

// The tables of the check answers that say a table is not needed (routine 338).
std::vector<std::string> unneededTables() {
    const bool plTotalCost = code("EREDFORM") == "1";
    switch (row().vazon) {
        case 6220: return {plTotalCost ? "D1028" : "D2028"};
        case 6235: return {plTotalCost ? "D1030" : "D2030"};
        case 4075: return {"D50", "D51"};
        case 6013: return {"D1000", "D1001", "D1002", "D1003", "D1004", "D1005", "D1007"};
        case 6015: return {"D1006"};
        case 6055: return {"D1008", "D1009", "D1010", "D1011", "D1012", "D1013", "D1015"};
        case 6065: return {"D1014"};
        default: return {};
    }
}

bool dataThoughNotNeeded() {
    const bool omitVariant = row().vazon == 6220 || row().vazon == 6235;
    const bool named = row().vazon == 6013 || row().vazon == 6055;
    bool found = false;
    for (const std::string& table : unneededTables()) {
        const std::vector<RuleValue> values = thisYearValues(table, omitVariant ? "kihagy" : "");
        const bool data = std::any_of(values.begin(), values.end(),
                                      [](const RuleValue& v) { return otherSources(v) && !v.missing && nonZero(v.value); });
        if (!data) continue;
        found = true;
        if (named) addDetail(tableHeader(table).title);
    }
    return found;
}

// The statements a rule reads, named as the detail lines name them.
std::string sourceNames(const std::string& kinds) {
    std::string out;
    auto add = [&](const std::string& name) { out += (out.empty() ? "" : ", ") + name; };
    for (char k : kinds) {
        switch (k) {
            case 'M': add(term::cp852("mérleg")); break;
            case 'E': add(term::cp852("eredménykimutatás")); break;
            case 'T': {
                const std::string tax = cp::upper(trimmed(callRegistered("TIPUSKERES", {Value("T")}).asText()));
                add(tax == "TZ" || tax == "TG" || tax == "TR" ? "Ta-bevallas" : term::cp852("adóbevallás"));
                break;
            }
            case 'K': add(term::cp852("kalkuláció")); break;
            default: break;
        }
    }
    return out;
}

bool differs(const Value& a, const Value& b) {
    if (a.isNumber() || b.isNumber()) return !exact(a.asNumber(0), b.asNumber(0));
    return trimmed(a.asText()) != trimmed(b.asText());
}

// Routines 339 and 939: a filled table of the check's answer holds other than its rules give.
bool tablesDifferFromRules(bool documentSources, const char* lastLine) {
    bool found = false;
    for (const std::string& table : tablesOfAnswer(row().vazon)) {
        if (!filled(table)) continue;
        const std::string title = tableHeader(table).title;
        for (const RuleValue& v : thisYearValues(table)) {
            if (v.missing || (documentSources ? !onlyDocumentTables(v) : !otherSources(v))) continue;
            const Value now = CELLA(Value(table), Value(v.row), Value(v.column), {}, {}, true);
            if (!differs(v.value, now)) continue;
            const Value rowName = CELLA(Value(table), Value(v.row), Value("A"), {}, {}, true);
            const std::string source = documentSources ? tableHeader(v.sourceTable).title + term::cp852(" táblázat") : sourceNames(v.sourceKinds);
            addDetail(title + term::cp852(" táblázat - ") + trimmed(rowName.asText()) + " sor " + v.column + ".oszlop " +
                   term::cp852("és ") + source);
            found = true;
        }
    }
    if (found) addDetail(term::cp852(lastLine));
    return found;
}

// Routine 331: last period's take-over of D44 would give other values than the table holds.
bool cashFlowDiffersFromLastPeriod() {
    if (!filled("D44")) return false;
    std::vector<Value> args{Value("D44"), Value::array({}), Value::array({})};
    callRegistered("TABLAATAD_TAVALYI", std::span<Value>(args));
    if (!args[2].isArray()) return false;
    for (const Value& planned : args[2].arr()) {
        if (!planned.isArray() || planned.arr().size() < 4) continue;
        const Array& p = planned.arr();
        const Value now = CELLA(p[0], p[1], p[2], {}, {}, true);
        if (p[3].isNumber() ? roundHalfAway(p[3].num(), 4) != roundHalfAway(now.asNumber(0), 4)
                            : trimmed(p[3].asText()) != trimmed(now.asText()))
            return true;
    }
    return false;
}

// Routines 332 and 334: a support table of the cash-flow statement without its result.
bool supportTablesEmpty(std::initializer_list<std::pair<const char*, const char*>> cells) {
    if (!filled("D44")) return false;
    bool found = false;
    for (const auto& [table, rowId] : cells) {
        const std::optional<double> v = tableAmount(table, rowId, "B");
        if (v && *v != 0) continue;
        addDetail(tableHeader(table).title);
        found = true;
    }
    return found;
}

bool correctionsGiven(int vazon) {
    const std::vector<std::string> tables = tablesOfAnswer(vazon);
    return std::any_of(tables.begin(), tables.end(), [](const std::string& t) { return KORREKCIOS_TABLA_VIZSG(t); });
}

// Routine 361: the answers on the liabilities K42 and K43 of the balance sheet.
bool liabilitiesAnswered() {
    const int kazon = row().kazon1;
    const Question* q = checkedDocument().find(kazon);
    if (!q) return false;
    const bool answeredIt = q->answered();
    const double k43 = tableAmount("M", "K43", "TO").value_or(0), k42 = tableAmount("M", "K42", "TO").value_or(0);
    const std::string p = row().parameter;
    if (p == "1") return k43 != 0 && !answeredIt;
    if (p == "2") return (k43 != 0 || k42 != 0) && ETALONVALASZ(kazon, 3250, CSERE_SZOVEG());
    if (p == "3") return (k43 != 0 || k42 != 0) && !answeredIt;
    if (p == "4") return k42 != 0 && !answeredIt;
    return false;
}

}  // namespace

void cashFlowRutinok(KellRutinok& r) {
    r.push_back({331, cashFlowDiffersFromLastPeriod});
    r.push_back({332, [] {
                     return supportTablesEmpty(
                         {{"D44X6", "4"}, {"D44X7", "11"}, {"D44X9", "6"}, {"D44X10", "20"}, {"D44X14", "29"}, {"D44X21", "9"}});
                 }});
    r.push_back({334, [] { return supportTablesEmpty({{"D44X14", "22"}}); }});
    r.push_back({338, dataThoughNotNeeded});
    r.push_back({339, [] { return tablesDifferFromRules(false, "Használja a táblánál az adatátvétel funkciót? (Alt-A)"); }});
    r.push_back({939, [] { return tablesDifferFromRules(true, "Használja a táblánál az adatátvétel funkciót?  (Alt-A)"); }});
    r.push_back({340, [] { return !correctionsGiven(row().vazon); }});
    r.push_back({341, [] { return ans(360) == 4620 && correctionsGiven(4652); }});
    r.push_back({361, liabilitiesAnswered});
}

}  // namespace vemo
