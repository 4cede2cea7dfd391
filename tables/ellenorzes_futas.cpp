// The check runs without their screens: the internal check of the current table (table-level
// checks, sign checks, row checks) and the cross check of the form list, with the counters
// of `bevallas` and the status store written once per run.
#include <algorithm>
#include <map>
#include <optional>

#include "companies/company_object.h"
#include "domain/cella.h"
#include "domain/dokmod.h"
#include "domain/prgell.h"
#include "domain/prg_cellak.h"
#include "domain/szabalyszoveg.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "tables/check_support.h"
#include "tables/ellenorzes.h"
#include "tables/formula_engine.h"
#include "tables/report_model.h"
#include "tables/szabaly_kiertekelo.h"

namespace vemo {
namespace {

constexpr const char* kEllenorzesFutasOwner = "ELLENORZES";

// The rule table a check run keeps open for its whole length (the sign rules are kept read).
class RunTables {
public:
    explicit RunTables(const char* order) {
        DBOPEN(kEllenorzesFutasOwner, "ellenorz", standardFolder());
        table::WorkArea& e = *table::areas().current();
        e.setOrder(e.findOrder(order));
    }
    ~RunTables() { DBCLOSE(kEllenorzesFutasOwner); }
    RunTables(const RunTables&) = delete;
    RunTables& operator=(const RunTables&) = delete;

private:
    table::AreaSelection keep_{table::areas().selected()};
};

std::vector<std::string> rowIds(const std::string& table) {
    std::vector<std::string> ids;
    if (const Hash* rows = tableHash(SOROK(), table))
        for (const auto& p : *rows) ids.push_back(std::string(p.key.asText()));
    return ids;
}

// A row of the model with value columns that the user did not add: one look-up of the row
// serves both questions, as every row of the table is asked.
bool checkedRow(const std::string& table, const std::string& id) {
    const Array* r = check::row(table, id);
    return r && !(*r)[sor::Sajat].asLogical() && !trimmed((*r)[sor::Oszlop].asText()).empty();
}

// The records of the internal check's table-level rules of a key (blank row id), in the order
// of the run's index. The rules are installation data that every run seeks: the records found
// are kept across runs and sought again when `ellenorz` was written or replaced since (or
// changed too recently for its stamp to tell).
const std::vector<uint32_t>& tableLevelRecords(table::WorkArea& rules, const std::string& key) {
    struct Kept {
        table::KeptVersion<table::TableVersion> version;
        std::map<std::string, std::vector<uint32_t>> byKey;
    };
    static Kept kept;
    if (const auto version = check::ruleTableVersion("ellenorz"); !kept.version.covers(version)) {
        kept.byKey.clear();
        kept.version.readUnder(version);
    }
    const auto [found, added] = kept.byKey.try_emplace(key);
    if (!added) return found->second;
    for (bool hit = rules.seek(Value(key), false, false); hit && !rules.eof(); rules.skip(1)) {
        if (tableKey(cp::upper(fieldText(rules, "TABLA"))) + rowKey(fieldText(rules, "SORAZ")) != key) break;
        found->second.push_back(rules.recno());
    }
    return found->second;
}

// The rule rows of a table-level key (blank row id).
void tableLevelChecks(CheckRun& run, const std::string& table, const std::string& level) {
    table::WorkArea& rules = *table::areas().area(table::areas().aliasArea("ellenorz"));
    table::AreaSelection selected(rules.number());
    // A copy: a rule's evaluation may start another run, which may read the rules again.
    const std::vector<uint32_t> records = tableLevelRecords(rules, tableKey(level) + rowKey(""));
    for (uint32_t rec : records) {
        rules.goTo(rec);
        const std::string check = ruleExpression(rules.getField(rules.fieldPos("KIF")).asText());
        if (check.empty() || !ruleApplies("ell", table)) continue;
        run.ranSomething = true;
        setKimarad(false);
        EvalScope::clearReadUnits();
        if (Value* detail = memvars().find("HIBAKIEG")) *detail = Value("");
        rules.goTo(rec);
        std::string fault;
        const Value result = cp::upper(check).rfind("PRG", 0) == 0 ? Value(PRGELL(table)) : evaluateRule(check, &fault);
        rules.goTo(rec);
        if (fault = checkFault(fault, result); !fault.empty()) {
            recordRuleFault(run, table, "", fault, check);
            continue;
        }
        if (!result.asLogical(true) && !EvalScope::skipped())
            recordRuleFinding(run, table, ruleExpression(rules.getField(rules.fieldPos("SZKIF")).asText()), 0);
    }
}

// Loads the table with its formulas (nothing when it already is); false when it cannot be.
bool loaded(const std::string& table) {
    FELTOLT(table, "S");
    return tableHash(TFEJ(), table) != nullptr;
}

std::string statusOf(const CheckRun& run) { return run.errors ? "3" : run.warnings ? "2" : "1"; }

// The counters of the form's `bevallas` row, under a record lock.
void storeCounters(const std::string& form, const char* errorsField, const char* warningsField, const CheckRun& run) {
    const int n = table::areas().aliasArea("bevallas");
    if (!n) return;
    table::AreaSelection selected(n);
    table::WorkArea& list = *table::areas().area(n);
    if (cp::upper(fieldText(list, "TABLA")) != cp::upper(trimmed(form)) || list.eof()) return;
    REC_LOCK();
    list.putField(list.fieldPos(errorsField), Value(std::min(run.errors, 999)));
    list.putField(list.fieldPos(warningsField), Value(std::min(run.warnings, 999)));
    list.unlockRecord(list.recno());
}

void setStatus(const std::string& form, const char* type, const std::string& state) {
    MODKEZEL(trimmed(form), type, state);
}

}  // namespace

CheckRun runInternalCheck(bool silent) {
    CheckRun run;
    run.kind = "B";
    run.silent = silent;
    run.table = trimmed(currentTable());
    if (run.table.empty()) return run;
    EvalScope scope;
    CheckPass pass;
    RunTables tables("ellB");
    if (!loaded(run.table)) return run;
    CurrentTable current(run.table);
    const bool family = isStatementTable(run.table);
    const std::string code = cp::upper(run.table);
    const std::vector<std::string> levels =
        family ? std::vector<std::string>{std::string(1, check::kindOf(code)) + "X", code.substr(0, 2)} : std::vector<std::string>{code};
    for (const std::string& level : levels) tableLevelChecks(run, run.table, level);
    std::vector<std::string> checked;
    for (const std::string& id : rowIds(run.table))
        if (checkedRow(run.table, id)) checked.push_back(id);
    for (const std::string& id : checked)
        if (SignFinding s = ELOJELVIZSG(run.table, id, true, run.signRules); !s.message.empty()) recordSignFinding(run, s);
    const Value& subs = tfejItem(run.table, "kistabla");
    if (subs.isArray())
        for (const Value& sub : subs.arr())
            for (const std::string& id : rowIds(std::string(sub.asText())))
                if (checkedRow(std::string(sub.asText()), id))
                    if (SignFinding s = ELOJELVIZSG(std::string(sub.asText()), id, false, run.signRules); !s.message.empty()) recordSignFinding(run, s);
    for (const std::string& id : checked) ELLRUTIN(run, run.table, id);
    if (!silent && family) {
        storeCounters(run.table, "BHIBA", "BFIGY", run);
        setStatus(run.table, "ell", statusOf(run));
    }
    return run;
}

std::pair<int, int> checkTableSilently() {
    const CheckRun run = runInternalCheck(true);
    return {run.errors, run.warnings};
}

CheckRun runCrossCheck(const std::vector<std::string>& tableList) {
    CheckRun all;
    all.kind = "K";
    all.tableList = tableList;
    EvalScope scope;
    CheckPass pass;
    RunTables tables("ellK");
    const int n = table::areas().aliasArea("bevallas");
    if (!n) return all;
    table::WorkArea& list = *table::areas().area(n);
    // The form list the check was started from stands where it stood, however the run ends.
    struct BackToRecord {
        table::WorkArea& list;
        uint32_t record;
        ~BackToRecord() { list.goTo(record); }
    } backToRecord{list, list.recno()};
    std::vector<uint32_t> forms;
    {
        table::AreaSelection selected(n);
        DBTAROL(kEllenorzesFutasOwner, "bevallas");
        list.setOrder(list.findOrder("tabla"));
        for (list.goTop(); !list.eof(); list.skip(1)) forms.push_back(list.recno());
        DBVISSZA(kEllenorzesFutasOwner, "bevallas");
    }
    const bool thousandsOfHuf = BESZDN() == "HUF" && BESZME() == 1;
    for (uint32_t rec : forms) {
        list.goTo(rec);
        const std::string form = cp::upper(fieldText(list, "TABLA"));
        if (form.empty() || form[0] == 'X') continue;
        const char kind = check::kindOf(form);
        // A currency version is checked through its sheet's line, never a second time.
        if (kind == 'T' && isCurrencyTaxTable(form)) continue;
        std::string checked = form;
        if (isRoundingAid(form) || (kind == 'K' && !caMember("TAOKALK").asLogical())) {
            setStatus(form, "kul", "4");
            continue;
        }
        // A tax sheet not kept in thousands of HUF is checked in its currency version.
        if (kind == 'T' && !isCurrencyTaxTable(form) && !thousandsOfHuf) {
            setStatus(form, "kul", "4");
            if (!DEVIZASKELL(form)) continue;
            checked = cp::upper(trimmed(TA_TABLA_KOD(form)));
        }
        if (MODKEZEL(checked, "mod", "lek").empty()) continue;
        if (!loaded(checked)) continue;
        CheckRun run;
        run.kind = "K";
        run.table = checked;
        run.tableList = tableList;
        {
            CurrentTable current(checked);
            for (const std::string& id : rowIds(checked))
                if (checkedRow(checked, id)) ELLRUTIN(run, checked, id);
        }
        list.goTo(rec);
        storeCounters(form, "KHIBA", "KFIGY", run);
        setStatus(checked, "kul", statusOf(run));
        all.errors += run.errors;
        all.warnings += run.warnings;
        for (CheckFinding& f : run.findings) all.findings.push_back(std::move(f));
    }
    return all;
}

}  // namespace vemo
