// Sign checks of one row (ELOJELVIZSG): which columns may hold negative (or only negative)
// amounts, by the `elojel` rules of the row; reads `elojel` and `kistabla` (standard folder).
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "domain/cella.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/check_support.h"
#include "tables/ellenorzes.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

constexpr const char* kElojelvizsgOwner = "ELOJELVIZSG";

struct SignRule {
    std::string condition;  // "" none
    bool wholeRow = false;
};

// The sign rules of a rule code. The rules are installation data that every check run reads:
// they are kept across runs and read again when `elojel` was written or replaced since (by the
// maintenance tools, or by another workstation's update of the installation).
std::shared_ptr<const RuleRowsByCode<SignRuleRow>> signRulesOf(const std::string& code) {
    struct Kept {
        table::KeptVersion<table::TableVersion> version;
        std::map<std::string, std::shared_ptr<const RuleRowsByCode<SignRuleRow>>> byCode;
    };
    static Kept kept;
    if (const auto version = check::ruleTableVersion("elojel"); !kept.version.covers(version)) {
        kept.byCode.clear();
        kept.version.readUnder(version);
    }
    std::shared_ptr<const RuleRowsByCode<SignRuleRow>>& found = kept.byCode[code];
    if (found) return found;
    auto rules = std::make_shared<RuleRowsByCode<SignRuleRow>>();
    rules->code = code;
    table::AreaSelection keep(table::areas().selected());
    DBOPEN(kElojelvizsgOwner, "elojel", standardFolder());
    table::WorkArea& a = *table::areas().current();
    a.setOrder(a.findOrder("elojel"));
    const std::string key = tableKey(code);
    a.seek(Value(key), true, false);
    for (; !a.eof() && tableKey(fieldText(a, "TABLA")) == key; a.skip(1))
        rules->byRow[rowKey(fieldText(a, "SORAZ"))].push_back({cp::upper(fieldText(a, "OSZLOP")), cp::upper(fieldText(a, "FELTETEL"))});
    DBCLOSE(kElojelvizsgOwner, "elojel");
    found = std::move(rules);
    return found;
}

// The first rule of the row whose columns are all (empty) or include the column.
SignRule ruleFor(const RuleRowsByCode<SignRuleRow>& rules, const std::string& key, char column) {
    auto it = rules.byRow.find(key);
    if (it == rules.byRow.end()) return {};
    for (const SignRuleRow& r : it->second)
        if (r.columns.empty() || r.columns.find(column) != std::string::npos) return {r.condition, r.columns.empty()};
    return {};
}

// The columns a sign rule looks at.
std::string checkedColumns(const std::string& table, const std::string& rowId) {
    const char kind = check::kindOf(table);
    if (kind == 'M' || kind == 'E') {
        if (isRoundingAid(table)) return "C";
        const int n = companyColumnCount();
        if (kind == 'E' && companyManyColumns()) return n == 1 ? "CDE" : n == 2 ? "CDEFGH" : "CEFHIK";
        return n == 1 ? "C" : n == 2 ? "CD" : "CE";
    }
    std::string out;
    for (char c = 'B'; c <= 'O'; ++c)
        if (check::numericType(check::cellType(table, rowId, c))) out += c;
    return out;
}

// The rule code of a sub-table: its code without the currency mark.
std::string subRuleCode(const std::string& sub) {
    std::string code = cp::upper(trimmed(sub));
    if (isCurrencyTaxTable(code)) code.erase(code[0] == 'Y' ? 3 : 2, 1);
    return code;
}

// The main table and the row that own a sub-table.
std::pair<std::string, std::string> ownerOf(const std::string& sub) {
    const std::string code = cp::upper(trimmed(sub));
    const std::string mainTable = code.substr(0, isCurrencyTaxTable(code) ? 3 : 2);
    table::AreaSelection keep(table::areas().selected());
    DBOPEN(kElojelvizsgOwner, "kistabla", standardFolder());
    table::WorkArea& k = *table::areas().current();
    k.setOrder(k.findOrder("kistabla"));
    std::string row;
    if (k.seek(Value(tableKey(code)), false, false)) row = fieldText(k, "SORAZ");
    DBCLOSE(kElojelvizsgOwner, "kistabla");
    return {mainTable, row};
}

bool breaksRule(const std::string& condition, double v) {
    if (condition == "LEHET-") return false;
    if (condition == "CSAK-") return v > 0;
    return v < 0;  // "CSAK+" and no rule
}

}  // namespace

SignFinding ELOJELVIZSG(const std::string& table, const std::string& rowId, bool mainTable) {
    SignRules rules;
    return ELOJELVIZSG(table, rowId, mainTable, rules);
}

SignFinding ELOJELVIZSG(const std::string& table, const std::string& rowId, bool mainTable, SignRules& rules) {
    static const std::string unusual = term::cp852(" sorban szokatlan, hogy negatív adat szerepel!");
    static const std::string anyk = term::cp852(
        " Előfordulhat, hogy az előjel miatt az adatok átadása az ÁNYK programba problémát okoz: a nem tolerált előjelű "
        "adatok - külön értesítés nélkül - nem kerülnek beolvasásra. Módosítsa az előjelet, vagy kövesse nyomon az érintett "
        "adatok feldolgozását az ÁNYK programban!");
    static const std::string subOnlyPositive = term::cp852(" sorhoz tartozó segédtáblában negatív adat szerepel!");
    static const std::string subUnusual = term::cp852(" sorhoz tartozó segédtáblában szokatlan, hogy negatív adat szerepel!");
    static const std::string only = term::cp852(" adat lehet.");
    SignFinding result;
    result.mainTable = trimmed(table);
    result.mainRow = trimmed(rowId);
    if (rules.tableOf != table) {
        rules.tableOf = table;
        rules.family = isStatementTable(table);
        rules.kind = check::kindOf(table);
        rules.columns = rules.kind == 'M' || rules.kind == 'E' ? checkedColumns(table, rowId) : std::string();
    }
    const bool family = rules.family;
    const char kind = rules.kind;
    // The rule code, worked out at the first amount that needs its rules.
    std::optional<std::string> code;
    if (family && !mainTable) std::tie(result.mainTable, result.mainRow) = ownerOf(table);
    const std::string key = rowKey(trimmed(rowId));
    const Hash* cells = tableHash(CELLAK(), table);
    for (char column : (kind == 'M' || kind == 'E') ? rules.columns : checkedColumns(table, rowId)) {
        // An absent cell is empty: nothing to check.
        const Value* stored = cells ? cells->find(cellKey(key, column)) : nullptr;
        if (!stored || !stored->isArray() || stored->arr().empty()) continue;
        const Value& v = stored->arr()[cellaelem::Ertek];
        if (!v.isNumber() || v.num() == 0) continue;
        if (!code) code = !family ? cp::upper(trimmed(table)) : mainTable ? cp::upper(trimmed(table)).substr(0, 2) : subRuleCode(table);
        if (!rules.rules || rules.rules->code != *code) rules.rules = signRulesOf(*code);
        const SignRule rule = ruleFor(*rules.rules, key, column);
        if (family) {
            if (!breaksRule(rule.condition, v.num())) continue;
            result.rule = rule.condition;
            if (mainTable) {
                result.message = check::rowTexts(table, rowId) + unusual + "\r\n";
                if (kind == 'T') result.message += anyk;
            } else {
                result.message = check::rowTexts(result.mainTable, result.mainRow) +
                                 (rule.condition == "CSAK+" ? subOnlyPositive : subUnusual) + "\r\n";
            }
            if (rule.condition.empty() || rule.wholeRow) break;
        } else if (rule.condition.rfind("CSAK", 0) == 0 && breaksRule(rule.condition, v.num())) {
            const std::string word = term::cp852(rule.condition == "CSAK+" ? "pozitív" : "negatív");
            result.rule = rule.condition;
            result.message += check::cellText(table, rowId, 'A') +
                              (rule.wholeRow ? term::cp852(" sorban csak ") : " sor " + std::string(1, column) + term::cp852(" oszlopban csak ")) +
                              word + only + "\r\n";
        }
    }
    return result;
}

}  // namespace vemo
