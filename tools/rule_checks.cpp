// The consistency checks of the rule tables of the `standard` folder against each other and
// against the template rows: brackets and quotes (ELL_1, ELL_MUTATO), the references of the
// table calls in checks and formulas (ELL_2, ELL_21, ELL_3, ELL_6), the jump references
// (ELL_5, ELL_8) and the computed cells without a formula (ELL_4, in the template's `tabla`).
// Each checked row's HIBA is cleared and then holds what was found. The tables are opened
// exclusively: the checks are run while nobody works in the program folder.
#include <algorithm>
#include <optional>

#include "platform/term/utf8.h"
#include "returns/urlaplista.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/rule_calls.h"
#include "tools/rule_findings.h"
#include "tools/template_rows.h"

namespace vemo::tools {
namespace {

std::string ruleFolder() { return maintenanceFolder("standard"); }
std::string templateFolderOfRules() { return maintenanceFolder("etalon"); }

// For example TABLA "AB", SORAZ "12" on record 7 gives "AB/12 #7".
std::string ruleLabel(table::WorkArea& rules) {
    return fieldText(rules, "TABLA") + "/" + fieldText(rules, "SORAZ") + " #" + std::to_string(rules.recno());
}

// The template rows, read once for a run; nullopt when the template cannot be opened.
std::optional<TemplateRows> templateRows(ToolRun& run) {
    // The alias is closed at once; the rows live on in the returned TemplateRows.
    table::WorkArea* rows = run.open(templateFolderOfRules(), "tabla", false, "ETABLA");
    if (!rows) return std::nullopt;
    TemplateRows read(*rows);
    run.close("ETABLA");
    return read;
}

// ---- Brackets and quotes --------------------------------------------------------------

void checkBalance(ToolRun& run, table::WorkArea& rules, std::initializer_list<const char*> fields, const char* label) {
    // Every record is checked, deleted ones too, each with its own RowFindings.
    for (rules.goTop(); !rules.eof(); rules.skip(1)) {
        RowFindings found(run, rules, std::string(label) + " #" + std::to_string(rules.recno()));
        // The fields' findings are added in the order listed; a balanced field adds an empty
        // finding.
        for (const char* f : fields) found.add(balanceFindings(ruleField(rules, f)));
    }
}

void ELL_1(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* checks = run.open(ruleFolder(), "ellenorz", true);
    // The second table is opened only when the first opened; either failure ends without the
    // closing message.
    table::WorkArea* transfers = checks ? run.open(ruleFolder(), "valtas", true) : nullptr;
    if (!transfers) return;
    checkBalance(run, *checks, {"KIF", "SZKIF"}, "ellenorz");
    checkBalance(run, *transfers, {"KIF", "KIERT"}, "valtas");
    run.finish(term::cp852("LEFUTOTT  (valtas és ellenorz!)"));
}

void ELL_MUTATO(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* indicators = run.open(ruleFolder(), "mutato", true);
    table::WorkArea* evaluations = indicators ? run.open(ruleFolder(), "ertekel", true) : nullptr;
    if (!evaluations) return;
    checkBalance(run, *indicators, {"KIF"}, "mutato");
    checkBalance(run, *evaluations, {"KIF"}, "ertekel");
    run.finish("LEFUTOTT");
}

// ---- References of the table calls ------------------------------------------------------

// A rule row being checked: its table, kind, and the template.
struct CheckedRule {
    // rows and found are references: a CheckedRule is built per record in ELL_2 and must not
    // outlive that record's RowFindings.
    std::string table;  // upper case
    std::string kind;   // ELL
    const TemplateRows& rows;
    RowFindings& found;
};

// ("T", "12", "C") gives "T/12/C".
std::string cellReference(std::string_view table, std::string_view row, std::string_view column) {
    return std::string(table) + "/" + std::string(row) + "/" + std::string(column);
}

bool taxSheet(std::string_view table) { return statementKind(table) == 'T'; }

// Rows of a tax sheet cellReference may carry "D*" (its currency rows) or "*" (a range).
std::string withoutRangeMarks(std::string row, bool tax) {
    // On a tax sheet every "D*" and then every "*" goes, anywhere in the id: "12D*" gives "12";
    // elsewhere only a trailing "*" goes, so "1*2" stays as it is.
    if (tax) {
        for (const char* mark : {"D*", "*"})
            for (size_t at = row.find(mark); at != std::string::npos; at = row.find(mark)) row.erase(at, std::string_view(mark).size());
    } else if (!row.empty() && row.back() == '*') {
        row.pop_back();
    }
    return row;
}

// Whether the column code suits the table's row (XS).
bool columnSuits(const CheckedRule& rule, const std::string& table, const TemplateRow* row, const std::string& column) {
    // The cases are tried in order: the MM and YMM codes, then kind M, then kind E with a code of
    // at most three characters, and last a single letter listed in the row's columns. "*" is
    // accepted only in a rule of kind B.
    const char kind = statementKind(table);
    const std::string code = keyText(table);
    const bool star = column == "*" && rule.kind == "B";
    const bool statementColumn = column == "TO" || column == "EO" || column == "KO";
    // The micro balance sheet also takes its own column letters.
    if (code == "MM" || code == "YMM")
        return star || statementColumn || (row && column.size() == 1 && row->columns.find(column[0]) != std::string::npos);
    if (kind == 'M') return star || statementColumn;
    if (kind == 'E' && code.size() <= 3) return star || symbolicColumn(column);
    // With no row found, no column suits.
    return row && column.size() == 1 && row->columns.find(column[0]) != std::string::npos;
}

// XS(table, row[, second row], column): the references of S().
void XS(const CheckedRule& rule, const RuleCall& call) {
    // A call with fewer than three arguments is passed over with no finding.
    if (call.args.size() < 3) return;
    std::string table = keyText(call.args[0]);
    // An empty table argument means the rule's own table.
    if (table.empty()) table = rule.table;
    // A one-letter table must be one of T, E, M or K; anything else gets a single finding, and its
    // rows are not looked at.
    if (table.size() == 1 && std::string_view("TEMK").find(table[0]) == std::string_view::npos) {
        rule.found.add(term::cp852("tabla hivatkozás probléma"));
        return;
    }
    // The column is always the last argument, so with three arguments there is one row; with four
    // or more the second row is args[2], and any args[3] before the column is not read.
    const std::string column = keyText(call.args.back());
    std::vector<std::string> rows{keyText(call.args[1])};
    if (call.args.size() >= 4) rows.push_back(keyText(call.args[2]));
    for (std::string& row : rows) {
        // A "?" row is a placeholder and is not looked up.
        if (row == "?") continue;
        row = withoutRangeMarks(row, taxSheet(table));
        const TemplateRow* found = rule.rows.rowOfKind(table, row);
        if (!found) {
            // A row that is not found gets no column check.
            rule.found.add("tabla+soraz? " + table + "/" + row);
            continue;
        }
        if (!columnSuits(rule, table, found, column)) rule.found.add("OSZLOP? " + cellReference(table, row, column));
    }
}

// XSD(table, row, column): the references of SD(), on tax sheets only.
void XSD(const CheckedRule& rule, const RuleCall& call) {
    if (call.args.size() < 3) return;
    std::string table = keyText(call.args[0]);
    if (table.empty()) table = rule.table;
    // Tables other than tax sheets are left unchecked.
    if (!taxSheet(table)) return;
    std::string row = keyText(call.args[1]);
    const std::string column = keyText(call.args[2]);
    // Drops a three-character suffix that starts with "D": "12D01" gives "12"; "D01" itself, only
    // three long, is kept.
    if (row.size() > 3 && row[row.size() - 3] == 'D') row.erase(row.size() - 3);  // the currency suffix
    const TemplateRow* found = rule.rows.rowOfKind(table, row);
    // A missing row and an unknown column give the same finding.
    if (!found || column.size() != 1 || found->columns.find(column[0]) == std::string::npos)
        rule.found.add("oszlop? " + cellReference(table, row, column));
}

// A check and a formula that mix "every column" with a symbolic column, or two symbolic
// families, compute something other than they check.
void checkColumnMix(RowFindings& found, const std::string& text) {
    // families counts distinct family codes, so 'TO' twice is 1 and 'TO' with 'EO' is 2, which is
    // enough for the finding.
    const bool star = text.find("'*'") != std::string::npos;
    int families = 0;
    bool symbolic = false;
    for (const char* family : {"'TO'", "'EO'", "'KO'"})
        if (text.find(family) != std::string::npos) ++families;
    // Quoted pieces are taken in pairs of apostrophes, so in "S('T','1','C')" they are T, 1 and C;
    // an unclosed final apostrophe ends the scan.
    for (size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 1)) {
        const size_t end = text.find('\'', at + 1);
        if (end == std::string::npos) break;
        if (symbolicColumn(text.substr(at + 1, end - at - 1))) symbolic = true;
        at = end;
    }
    if ((star && symbolic) || families > 1)
        found.add(term::cp852("oszlopkód nem OK, mert többféle keveredik, ellenőrzéskor komoly hiba lehet a számított értéknél"));
}

// Row ids that name a rule's purpose rather than a template row.
bool specialRuleRow(const std::string& row) {
    return row.empty() || row == "?" || row == "NYOMTFELT" || row == "SPECNYOMT" || row == "NEMNULLA" || row == "00";
}

void ELL_2(ToolRun& run, const std::vector<std::string>&) {
    // The template is read first; without it ellenorz is not even opened.
    const std::optional<TemplateRows> rows = templateRows(run);
    table::WorkArea* checks = rows ? run.open(ruleFolder(), "ellenorz", true) : nullptr;
    if (!checks) return;
    for (checks->goTop(); !checks->eof(); checks->skip(1)) {
        RowFindings found(run, *checks, "ellenorz " + ruleLabel(*checks));
        const CheckedRule rule{keyText(fieldText(*checks, "TABLA")), keyText(fieldText(*checks, "ELL")), *rows, found};
        // Wrappers and MEGYS() are dropped, so a call inside them is still found with its
        // arguments.
        const std::string check = checkedForm(ruleField(*checks, "KIF"), true, true);
        const std::string formula = checkedForm(ruleField(*checks, "SZKIF"), true, true);
        for (const std::string* text : {&check, &formula})
            for (const RuleCall& call : ruleCalls(*text, {"S", "SD"})) (call.name == "S" ? XS : XSD)(rule, call);
        // The column mix and the own-row test apply only to statement tables.
        if (statementTable(rule.table)) {
            checkColumnMix(found, check + " " + formula);
            const std::string row = keyText(fieldText(*checks, "SORAZ"));
            if (!specialRuleRow(row) && !rows->rowOfKind(rule.table, row)) found.add("ell->soraz");
        }
    }
    run.finish("LEFUTOTT");
}

// XXS: in the formulas of a statement table, a kind letter naming the rule's own kind.
void ELL_21(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* checks = run.open(ruleFolder(), "ellenorz", true);
    if (!checks) return;
    for (checks->goTop(); !checks->eof(); checks->skip(1)) {
        const std::string table = keyText(fieldText(*checks, "TABLA"));
        // Only kind B rules of statement tables are looked at; the others get no RowFindings.
        if (keyText(fieldText(*checks, "ELL")) != "B" || !statementTable(table)) continue;
        RowFindings found(run, *checks, "ellenorz " + ruleLabel(*checks));
        for (const char* field : {"KIF", "SZKIF"})
            for (const RuleCall& call : ruleCalls(checkedForm(ruleField(*checks, field), true, true), {"S", "SD"})) {
                if (call.args.empty()) continue;
                const std::string ref = keyText(call.args[0]);
                // Only one-letter table arguments count; an empty or longer one is skipped.
                if (ref.size() != 1) continue;
                found.add(ref[0] == table[0] ? "1. poz. tabla???" : term::cp852("jó az ell?"));
            }
    }
    run.finish("LEFUTOTT");
}

// XTS(table, row[, second row], column): the references of TS() in the transfer rules.
void XTS(const TemplateRows& rows, table::WorkArea& rule, RowFindings& found, const RuleCall& call) {
    if (call.args.size() < 3) return;
    const std::string giving = keyText(fieldText(rule, "ATADO_T"));
    std::string table = keyText(call.args[0]);
    // An empty table argument means the table of the giving kind, through TIPUSTABLA.
    if (table.empty()) table = keyText(TIPUSTABLA(giving));
    // With AZON "X" the row must also exist in the table whose code ends in "X".
    const bool alsoX = keyText(fieldText(rule, "AZON")) == "X";
    const std::string column = keyText(call.args.back());
    std::vector<std::string> ids{keyText(call.args[1])};
    if (call.args.size() >= 4) ids.push_back(keyText(call.args[2]));
    for (const std::string& id : ids) {
        const TemplateRow* row = rows.rowOfKind(table, id);
        if (!row || (alsoX && !rows.rowOfKind(table + "X", id))) {
            found.add(term::cp852("átadó tábla/sor? ") + table + "/" + id);
            continue;
        }
        // Kind J must name a literal column of the row; every other giving kind must name a
        // symbolic column.
        const bool ok = giving == "J" ? column.size() == 1 && row->columns.find(column[0]) != std::string::npos
                                      : symbolicColumn(column);
        if (!ok) found.add(term::cp852("nem létező átadó oszlop ") + cellReference(table, id, column));
    }
}

void ELL_3(ToolRun& run, const std::vector<std::string>&) {
    const std::optional<TemplateRows> rows = templateRows(run);
    table::WorkArea* transfers = rows ? run.open(ruleFolder(), "valtas", true) : nullptr;
    if (!transfers) return;
    for (transfers->goTop(); !transfers->eof(); transfers->skip(1)) {
        // Only rules with FOGAD_T "G" are checked; the others get no RowFindings.
        if (keyText(fieldText(*transfers, "FOGAD_T")) != "G") continue;
        RowFindings found(run, *transfers, "valtas #" + std::to_string(transfers->recno()));
        const std::string target = keyText(TIPUSTABLA(fieldText(*transfers, "FOGAD_T")));
        // FOGAD_S is passed as read, not through keyText.
        if (!rows->rowOfKind(target, fieldText(*transfers, "FOGAD_S"))) found.add(term::cp852("fogadó tabla /sor?"));
        for (const char* field : {"KIF", "KIERT"})
            for (const RuleCall& call : ruleCalls(checkedForm(ruleField(*transfers, field), true, false), {"TS"}))
                XTS(*rows, *transfers, found, call);
    }
    run.finish("LEFUTOTT");
}

// XPRGNULLAZ, XVIZSGALGAT, XMINDKITOLTOTT: their row arguments must be rows of a template
// table whose code is the rule's table or begins with it (its first two letters for
// VIZSGALGAT).
void checkProgramRows(const TemplateRows& rows, const std::string& ruleTable, RowFindings& found, const RuleCall& call) {
    // A rule table "TAB" gives the prefix "TA" for VIZSGALGAT and "TAB" for the other two.
    const std::string prefix = call.name == "VIZSGALGAT" ? ruleTable.substr(0, 2) : ruleTable;
    const auto exists = [&](std::string row) {
        // Every "*" is removed before the lookup, not only a trailing one.
        row.erase(std::remove(row.begin(), row.end(), '*'), row.end());
        // The row may be in any template table whose code begins with the prefix.
        for (const std::string& table : rows.tables())
            if (table.compare(0, prefix.size(), prefix) == 0 && rows.row(table, row)) return true;
        return false;
    };
    // Only the first two arguments are checked, each with its own finding.
    const size_t checked = std::min<size_t>(call.args.size(), 2);
    for (size_t i = 0; i < checked; ++i)
        if (!exists(keyText(call.args[i]))) found.add(i == 0 ? " soraz1?" : " soraz2?");
}

void ELL_6(ToolRun& run, const std::vector<std::string>&) {
    const std::optional<TemplateRows> rows = templateRows(run);
    table::WorkArea* checks = rows ? run.open(ruleFolder(), "ellenorz", true) : nullptr;
    if (!checks) return;
    for (checks->goTop(); !checks->eof(); checks->skip(1)) {
        RowFindings found(run, *checks, "ellenorz " + ruleLabel(*checks));
        const std::string table = keyText(fieldText(*checks, "TABLA"));
        for (const char* field : {"KIF", "SZKIF"})
            for (const RuleCall& call :
                 ruleCalls(checkedForm(ruleField(*checks, field), false, false), {"PRGNULLAZ", "VIZSGALGAT", "MINDKITOLTOTT"}))
                checkProgramRows(*rows, table, found, call);
    }
    run.finish("lefutott.-ell_6");
}

// ---- Jump references --------------------------------------------------------------------

void ELL_5(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* checks = run.open(ruleFolder(), "ellenorz", true);
    if (!checks) return;
    for (checks->goTop(); !checks->eof(); checks->skip(1)) {
        // Only kind B rules; TABLA1 and TABLA2 may be empty or equal to TABLA.
        if (keyText(fieldText(*checks, "ELL")) != "B") continue;
        RowFindings found(run, *checks, "ellenorz " + ruleLabel(*checks));
        const std::string table = keyText(fieldText(*checks, "TABLA"));
        for (const auto& [field, text] : {std::pair{"TABLA1", "tabla1 helytelen"}, std::pair{"TABLA2", "tabla2 helytelen"}}) {
            const std::string other = keyText(fieldText(*checks, field));
            if (!other.empty() && other != table) found.add(text);
        }
    }
    run.finish("LEFUTOTT");
}

void ELL_8(ToolRun& run, const std::vector<std::string>&) {
    const std::optional<TemplateRows> rows = templateRows(run);
    table::WorkArea* checks = rows ? run.open(ruleFolder(), "ellenorz", true) : nullptr;
    if (!checks) return;
    for (checks->goTop(); !checks->eof(); checks->skip(1)) {
        const std::string kind = keyText(fieldText(*checks, "ELL"));
        // Only kinds B, K and P; the others get no RowFindings.
        if (kind != "B" && kind != "K" && kind != "P") continue;
        RowFindings found(run, *checks, "ellenorz " + ruleLabel(*checks));
        const std::string table = keyText(fieldText(*checks, "TABLA"));
        // Returns the row id when it cannot be found, and empty for an empty id or a found row; an
        // empty table field means the rule's own table.
        const auto missing = [&](const char* tableField, const char* rowField) {
            const std::string row = keyText(fieldText(*checks, rowField));
            std::string ref = keyText(fieldText(*checks, tableField));
            if (ref.empty()) ref = table;
            return row.empty() || rows->rowOfKind(ref, row) ? std::string() : row;
        };
        const std::string first = missing("TABLA1", "SORAZ1"), second = missing("TABLA2", "SORAZ2");
        // Missing rows "5" and "7" give "5,7"; only "7" missing gives ",7".
        found.add(first + (second.empty() ? "" : "," + second));
    }
    run.finish("LEFUTOTT");
}

// None of the checks takes an argument.
VEMO_TOOLS({{"ELL_1", 0, 0, "", ELL_1},
            {"ELL_MUTATO", 0, 0, "", ELL_MUTATO},
            {"ELL_2", 0, 0, "", ELL_2},
            {"ELL_21", 0, 0, "", ELL_21},
            {"ELL_3", 0, 0, "", ELL_3},
            {"ELL_5", 0, 0, "", ELL_5},
            {"ELL_6", 0, 0, "", ELL_6},
            {"ELL_8", 0, 0, "", ELL_8}});

}  // namespace
}  // namespace vemo::tools
