// Recording findings (HIBAFELIR): counters, the texts of the current `ellenorz` rule, the
// jump references and the placeholders of the message; the finding list as HTABLA.
#include "domain/cella.h"
#include "domain/memo_texts.h"
#include "domain/szabalyszoveg.h"
#include "domain/wording.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/text_edit.h"
#include "shell/dbopen.h"
#include "shell/module_calls.h"
#include "tables/check_support.h"
#include "tables/ellenorzes.h"
#include "tables/formula_engine.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/szabaly_kiertekelo.h"

namespace vemo {
namespace {

const std::string kBreak = "\r\n";

// HIBAKIEG: the detail text a check routine left; taken and cleared.
std::string takeDetail() {
    Value* v = memvars().find("HIBAKIEG");
    if (!v) return {};
    std::string detail = v->isText() ? v->text() : std::string();
    *v = Value("");
    return detail;
}

// The caption of a column (OSZLOPNEVEK): its header text, prefixed by the caption of the
// first column group that spans it and a "-"; the letter when it has no caption.
std::string columnName(const std::string& table, char column) {
    const std::string key = tableKey(table), folder = model::dataFolder(key);
    std::string caption = trimmed(TNEV(std::string("2") + column, "M", true, folder, key));
    if (caption.empty()) caption = std::string(1, column);
    model::OpenTables open("OSZLOPNEVEK");
    table::WorkArea* head = open.open("tablafej", folder, "OSZLTABLAFEJ");
    if (!head || !model::seekIn(*head, "tablafej", model::diskCode(key))) return caption;
    for (char first : kColumnLetters) {
        const int field = head->fieldPos(std::string("FEJSOR1") + first);
        if (field < 0 || fieldText(*head, std::string("FEJSOR1") + first).find(column) == std::string::npos) continue;
        const std::string group = trimmed(TNEV(std::string("1") + first, "M", true, folder, key));
        return group.empty() || group == caption ? caption : group + "-" + caption;
    }
    return caption;
}

// The row texts of a reference with the article in its three forms.
std::string withRowTexts(std::string message, const std::string& tag, const std::string& table, const std::string& row) {
    if (row.empty() || message.find("<" + tag) == std::string::npos) return message;
    const std::string texts = check::rowTexts(table, row);
    message = replaceAll(message, "<" + tag + "K>", NEVELO(texts, "K") + texts);
    message = replaceAll(message, "<" + tag + "N>", NEVELO(texts, "N") + texts);
    return replaceAll(message, "<" + tag + ">", NEVELO(texts) + texts);
}

// A reference of a rule: its table (the rule's own when only a row is given) and row.
void resolveReference(const CheckRun& run, const std::string& ruleTable, std::string& table, std::string& row) {
    row = trimmed(row);
    table = cp::upper(trimmed(table));
    if (row.empty()) return;
    if (table.empty()) table = cp::upper(trimmed(ruleTable));
    if (!isStatementTable(table)) return;
    if (run.kind == "B") {
        table = trimmed(run.table);
    } else if (table.size() == 1) {
        const Value code = callRegistered("TIPUSKERES", {Value(table)});
        table = code.isText() ? cp::upper(trimmed(code.text())) : std::string();
        if (!table.empty() && DEVIZASKELL(table)) table += "D";
    }
}

void finish(CheckRun& run, CheckFinding f) {
    if (f.table1.empty() && !f.table2.empty()) {
        std::swap(f.table1, f.table2);
        std::swap(f.row1, f.row2);
    }
    if (f.table1.empty()) f.table1 = trimmed(run.table);
    f.message += kBreak + takeDetail();
    if (!f.row2.empty() && f.row1 == f.row2) f.table2.clear(), f.row2.clear();
    (f.warning ? run.warnings : run.errors)++;
    run.findings.push_back(std::move(f));
}

}  // namespace

void recordRuleFinding(CheckRun& run, const std::string& table, const std::string& valueExpression, char column) {
    table::WorkArea& rules = *table::areas().area(table::areas().aliasArea("ellenorz"));
    const bool warning = rules.getField(rules.fieldPos("FIGY")).asLogical();
    if (run.silent) {
        (warning ? run.warnings : run.errors)++;
        return;
    }
    if (run.kind == "K" && EvalScope::readUnitCount() > 1) return;
    CheckFinding f;
    f.warning = warning;
    f.shortMessage = fieldText(rules, "HIBAJEL");
    if (f.shortMessage.empty()) f.shortMessage = trimmed(table);
    if (!fieldText(rules, "SEGIT").empty()) f.helpRecord = static_cast<int>(rules.recno());
    f.message = SZMEMO(Value(DE(rules.getField(rules.fieldPos("SZOVEG")).asText())));
    if (!valueExpression.empty()) {
        const std::string value = ERT_STR(evaluateRule(valueExpression));
        if (!value.empty()) f.message += kBreak + term::cp852("Számított érték: ") + value;
    }
    const std::string ruleTable = fieldText(rules, "TABLA");
    f.table1 = fieldText(rules, "TABLA1");
    f.row1 = fieldText(rules, "SORAZ1");
    f.table2 = fieldText(rules, "TABLA2");
    f.row2 = fieldText(rules, "SORAZ2");
    resolveReference(run, ruleTable, f.table1, f.row1);
    resolveReference(run, ruleTable, f.table2, f.row2);
    if (column) f.message = replaceAll(f.message, "<OSZLNEV>", columnName(table, column));
    f.message = withRowTexts(f.message, "SORAZ1", f.table1, f.row1);
    f.message = withRowTexts(f.message, "SORAZ2", f.table2, f.row2);
    finish(run, std::move(f));
}

void recordRuleFinding(CheckRun& run, uint32_t record, bool warning, const std::string& table,
                       const std::string& valueExpression, char column) {
    if (run.silent) {
        (warning ? run.warnings : run.errors)++;
        return;
    }
    run.rules->at(record);
    recordRuleFinding(run, table, valueExpression, column);
}

std::string checkFault(const std::string& evaluationFault, const Value& result) {
    if (!evaluationFault.empty()) return evaluationFault;
    if (result.isNil() || result.isLogical()) return {};
    return term::cp852("az eredménye nem logikai érték");
}

void recordRuleFault(CheckRun& run, const std::string& table, const std::string& rowId, const std::string& reason,
                     const std::string& text) {
    if (run.silent) {
        run.errors++;
        return;
    }
    table::WorkArea& rules = *table::areas().area(table::areas().aliasArea("ellenorz"));
    CheckFinding f;
    f.shortMessage = term::cp852("nem futtatható");
    if (!fieldText(rules, "SEGIT").empty()) f.helpRecord = static_cast<int>(rules.recno());
    f.message = term::cp852("Az ellenőrzés nem futtatható: ") + reason + "." + kBreak;
    if (const std::string meant = SZMEMO(Value(DE(rules.getField(rules.fieldPos("SZOVEG")).asText()))); !meant.empty())
        f.message += term::cp852("Az ellenőrzés: ") + meant + kBreak;
    f.message += term::cp852("Kifejezés: ") + text;
    f.table1 = trimmed(table);
    f.row1 = trimmed(rowId);
    takeDetail();  // what the rule left there is not about this
    finish(run, std::move(f));
}

void recordRuleFault(CheckRun& run, uint32_t record, const std::string& table, const std::string& rowId,
                     const std::string& reason, const std::string& text) {
    if (!run.silent) run.rules->at(record);
    recordRuleFault(run, table, rowId, reason, text);
}

void recordSignFinding(CheckRun& run, const SignFinding& s) {
    const bool warning = s.rule.rfind("CSAK", 0) != 0;
    if (run.silent) {
        (warning ? run.warnings : run.errors)++;
        return;
    }
    CheckFinding f;
    f.shortMessage = term::cp852("előjel?");
    f.warning = warning;
    f.table1 = s.mainTable;
    f.row1 = s.mainRow;
    f.message = s.message;
    finish(run, std::move(f));
}

void recordSumFinding(CheckRun& run, const std::string& table, const std::string& rowId, const std::string& message) {
    if (run.silent) {
        run.errors++;
        return;
    }
    CheckFinding f;
    f.shortMessage = "osszesen";
    f.table1 = trimmed(table);
    f.row1 = trimmed(rowId);
    f.message = message;
    finish(run, std::move(f));
}

Value HTABLA(const CheckRun& run) {
    Array list;
    for (const CheckFinding& f : run.findings)
        list.push_back(Value::array({Value(f.helpRecord), Value(f.shortMessage), Value(f.warning), Value(f.table1), Value(f.row1),
                                     Value(f.table2), Value(f.row2), Value(f.message)}));
    return Value::array(std::move(list));
}

}  // namespace vemo
