// The tax-sheet family conversions of the working copies in PATH0/fejleszt: a family (the
// tables whose code begins with two letters, "TR", "TG", "TV", "TK" ...) renamed in place
// (ATALAKIT, ATALAKIT_KIVA, TV_TK), copied under a new code (LETREHOZ) or given its currency
// version (DEVIZAPAR_TABLA). All of them walk one list of the working tables with the fields
// that hold table codes, rule expressions, error marks and captions; a conversion only
// chooses which of those tables it touches and how a code changes.
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/text_edit.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/template_rows.h"

namespace vemo::tools {
namespace {

// Which conversions touch a working table.
enum FamilyScope : unsigned {
    kFamilyRowsAndCells = 1,  // ATALAKIT_KIVA
    kFamilyTemplate = 2,      // the template tables (DEVIZAPAR_TABLA)
    kFamilyRules = 4,         // rules, maps and help texts (ATALAKIT, LETREHOZ)
};

struct FamilyTable {
    const char* table;
    std::vector<const char*> codes;        // table codes; the first decides whose the record is
    std::vector<const char*> expressions;  // quoted table codes inside rule expressions
    std::vector<const char*> marks;        // table codes as words of a text
    std::vector<const char*> captions;     // texts that name the form number
    unsigned scope;
};

const std::vector<FamilyTable>& familyTables() {
    static const std::vector<FamilyTable> tables = {
        {"tablafej", {"TABLA"}, {}, {}, {"TABLANEV"}, kFamilyTemplate | kFamilyRules},
        {"tabfej", {"TABLA"}, {}, {}, {"NEVM", "NEVA", "NEVN", "NEVI"}, kFamilyTemplate | kFamilyRules},
        {"tabla", {"TABLA"}, {}, {"HIBA"}, {}, kFamilyRowsAndCells | kFamilyTemplate | kFamilyRules},
        {"cellak", {"TABLA"}, {}, {}, {}, kFamilyRowsAndCells | kFamilyTemplate | kFamilyRules},
        {"lapok", {"TABLA", "LAP"}, {}, {}, {}, kFamilyTemplate | kFamilyRules},
        {"kodtab", {"TABLA"}, {}, {}, {}, kFamilyRules},
        {"ellenorz", {"TABLA", "TABLA1", "TABLA2"}, {"KIF", "SZKIF"}, {"HIBAJEL", "HIBA"}, {}, kFamilyRules},
        {"valtas", {}, {"KIF", "KIERT"}, {"HIBA"}, {}, kFamilyRules},
        {"atadas", {"FOGADT", "ATADT"}, {"KIF"}, {}, {}, kFamilyRules},
        {"apeh", {"TABLA"}, {"KIF"}, {}, {}, kFamilyRules},
        {"tblhelp", {"TABLA"}, {}, {}, {}, kFamilyRules},
    };
    return tables;
}

bool familyCodeLetters(const std::string& code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool codeCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// How one conversion changes a code of the family: nullopt for a code outside it.
using FamilyRename = std::function<std::optional<std::string>(const std::string& code)>;

// A text shaped as a tax-sheet code: two letters with digits or the currency "D" after them
// ("TR", "TRD", "TZ1", "TZD1"); a row id such as 'TRX' is not one.
bool familyCodeShape(const std::string& text) {
    return text.size() >= 2 && std::all_of(text.begin() + 2, text.end(), [](char c) { return c == 'D' || (c >= '0' && c <= '9'); });
}

// Every quoted table code of the family ('TR', "TRD", 'TR1') renamed; other texts stay.
std::string renamedExpression(const std::string& text, const FamilyRename& rename) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const char quote = text[i];
        if (quote == '\'' || quote == '"') {
            size_t end = i + 1;
            while (end < text.size() && codeCharacter(text[end])) ++end;
            if (end < text.size() && text[end] == quote && end > i + 1) {
                const std::string code = text.substr(i + 1, end - i - 1);
                out += quote + (familyCodeShape(code) ? rename(code).value_or(code) : code) + quote;
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Every word of the text that is a code of the family renamed ("TR12 hiba" with TR12 a code).
std::string renamedWords(const std::string& text, const FamilyRename& rename) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (!codeCharacter(text[i])) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && codeCharacter(text[end])) ++end;
        const std::string word = text.substr(i, end - i);
        out += familyCodeShape(word) ? rename(word).value_or(word) : word;
        i = end;
    }
    return out;
}

struct FamilyConversion {
    unsigned scope = 0;
    FamilyRename rename;        // the codes of the family and what they become
    FamilyRename target;        // the codes of the target family (deleted first); may be empty
    bool copy = false;          // the family's records copied instead of renamed
    std::string serviceFrom, serviceTo;         // service-sheet ids (szlap) ("" none)
    std::string formFrom, formTo;               // form number in the copies' captions
    std::function<void(table::WorkArea&, const std::string& table)> adjustCopy;  // a copy made
};

std::string familyTextOf(table::WorkArea& a, int pos) {
    const Value v = a.getField(pos);
    return v.isText() ? v.text() : std::string();
}

// The record rewritten: codes, expressions, marks (and captions in a copy); true when a field
// changed.
bool rewriteFamilyRecord(table::WorkArea& a, const FamilyTable& t, const FamilyConversion& c) {
    bool changed = false;
    const auto rewrite = [&](const char* field, const std::function<std::string(const std::string&)>& how) {
        const int pos = a.fieldPos(field);
        if (pos < 0) return;
        const std::string before = familyTextOf(a, pos), after = how(before);
        if (after == before) return;
        a.putField(pos, Value(after));
        changed = true;
    };
    for (const char* f : t.codes)
        rewrite(f, [&](const std::string& s) {
            const std::string code = keyText(s);
            const std::optional<std::string> renamed = c.rename(code);
            return renamed ? *renamed : s;
        });
    for (const char* f : t.expressions) rewrite(f, [&](const std::string& s) { return renamedExpression(s, c.rename); });
    for (const char* f : t.marks) rewrite(f, [&](const std::string& s) { return renamedWords(s, c.rename); });
    if (c.copy && !c.formFrom.empty())
        for (const char* f : t.captions) rewrite(f, [&](const std::string& s) { return replaceAll(s, c.formFrom, c.formTo); });
    return changed;
}

void copyFamilyRecord(table::WorkArea& a, uint32_t record) {
    a.goTo(record);
    std::vector<Value> values;
    for (int i = 0; i < a.fieldCount(); ++i) values.push_back(a.getField(i));
    a.append();
    for (int i = 0; i < a.fieldCount(); ++i) a.putField(i, values[i]);
}

// One working table converted; the number of records renamed or copied, -1 when it failed.
int convertFamilyTable(ToolRun& run, const std::string& folder, const FamilyTable& t, const FamilyConversion& c) {
    table::WorkArea* a = run.openIfThere(folder, t.table, true, "CSALADTABLA");
    if (!a) return 0;
    const auto owner = [&](const FamilyRename& which) {
        return !t.codes.empty() && which && which(keyText(fieldText(*a, t.codes.front()))).has_value();
    };
    std::vector<uint32_t> ours;
    int done = 0;
    for (a->goTop(); !a->eof(); a->skip(1)) {
        if (a->deleted()) continue;
        if (owner(c.target)) {
            a->deleteRecord();
        } else if (c.copy) {
            if (owner(c.rename)) ours.push_back(a->recno());
        } else {
            done += rewriteFamilyRecord(*a, t, c);
        }
    }
    for (uint32_t record : ours) {
        copyFamilyRecord(*a, record);
        rewriteFamilyRecord(*a, t, c);
        if (c.adjustCopy) c.adjustCopy(*a, t.table);
        ++done;
    }
    run.close("CSALADTABLA");
    return done;
}

// The service-sheet lines of the family's form (szlap AZONOSITO) renamed or copied.
int convertServiceLines(ToolRun& run, const std::string& folder, const FamilyConversion& c) {
    if (c.serviceFrom.empty()) return 0;
    table::WorkArea* a = run.openIfThere(folder, "szlap", true, "CSALADSZLAP");
    if (!a) return 0;
    const int id = a->fieldPos("AZONOSITO");
    std::vector<uint32_t> ours;
    int done = 0;
    for (a->goTop(); id >= 0 && !a->eof(); a->skip(1)) {
        if (a->deleted()) continue;
        const std::string sheet = keyText(fieldText(*a, "AZONOSITO"));
        if (sheet == c.serviceTo) a->deleteRecord();
        else if (sheet == c.serviceFrom) ours.push_back(a->recno());
    }
    for (uint32_t record : ours) {
        if (c.copy) copyFamilyRecord(*a, record);
        else a->goTo(record);
        a->putField(id, Value(c.serviceTo));
        ++done;
    }
    run.close("CSALADSZLAP");
    return done;
}

void runFamilyConversion(ToolRun& run, const FamilyConversion& c) {
    const std::string folder = maintenanceFolder("fejleszt");
    int done = 0;
    for (const FamilyTable& t : familyTables()) {
        if (!(t.scope & c.scope)) continue;
        done += convertFamilyTable(run, folder, t, c);
        if (run.failed()) return;
    }
    if (c.scope & kFamilyRules) done += convertServiceLines(run, folder, c);
    if (!run.failed()) run.finish(term::cp852("Kész: ") + std::to_string(done) + term::cp852(" rekord"));
}

// The two family codes of a renaming; nullopt (and the run failed) unless two different
// two-letter codes.
std::optional<std::pair<std::string, std::string>> familyPair(ToolRun& run, const std::vector<std::string>& args) {
    const std::string from = cp::upper(args[0]), to = cp::upper(args[1]);
    if (familyCodeLetters(from) && familyCodeLetters(to) && from != to) return std::make_pair(from, to);
    run.fail(term::cp852("Két különböző, kétbetűs táblakód adható meg (például TR TG)."));
    return std::nullopt;
}

FamilyRename prefixRename(const std::string& from, const std::string& to) {
    return [from, to](const std::string& code) -> std::optional<std::string> {
        if (!code.starts_with(from) || code.size() > 8) return std::nullopt;
        return to + code.substr(from.size());
    };
}

FamilyRename prefixMatch(const std::string& prefix) {
    return [prefix](const std::string& code) -> std::optional<std::string> {
        if (!code.starts_with(prefix)) return std::nullopt;
        return code;
    };
}

// The service sheet of a tax-sheet family: "ANYK" and the family's second letter.
std::string serviceSheetOf(const std::string& family) { return "ANYK" + family.substr(1); }

void renameFamily(ToolRun& run, const std::string& from, const std::string& to, unsigned scope) {
    FamilyConversion c;
    c.scope = scope;
    c.rename = prefixRename(from, to);
    c.target = prefixMatch(to);
    c.serviceFrom = serviceSheetOf(from);
    c.serviceTo = serviceSheetOf(to);
    runFamilyConversion(run, c);
}

void ATALAKIT(ToolRun& run, const std::vector<std::string>& args) {
    if (const auto pair = familyPair(run, args)) renameFamily(run, pair->first, pair->second, kFamilyRowsAndCells | kFamilyTemplate | kFamilyRules);
}

void ATALAKIT_KIVA(ToolRun& run, const std::vector<std::string>& args) {
    if (const auto pair = familyPair(run, args)) renameFamily(run, pair->first, pair->second, kFamilyRowsAndCells);
}

void TV_TK(ToolRun& run, const std::vector<std::string>&) { renameFamily(run, "TV", "TK", kFamilyRowsAndCells | kFamilyTemplate | kFamilyRules); }

// The families a copy can be made for, with the form number their captions change from and to.
struct FamilyForm {
    const char* family;
    const char* formFrom;
    const char* formTo;
};
constexpr FamilyForm kFamilyForms[] = {{"TK", "25KIVA", "26KIVA"}, {"TG", "2571", "2671"}};

void LETREHOZ(ToolRun& run, const std::vector<std::string>& args) {
    const auto pair = familyPair(run, args);
    if (!pair) return;
    const auto form = std::find_if(std::begin(kFamilyForms), std::end(kFamilyForms),
                                   [&](const FamilyForm& f) { return pair->second == f.family; });
    if (form == std::end(kFamilyForms)) {
        run.fail(term::cp852("Új családként csak TK vagy TG hozható létre."));
        return;
    }
    FamilyConversion c;
    c.scope = kFamilyRowsAndCells | kFamilyTemplate | kFamilyRules;
    c.rename = prefixRename(pair->first, pair->second);
    c.target = prefixMatch(pair->second);
    c.copy = true;
    c.serviceFrom = serviceSheetOf(pair->first);
    c.serviceTo = serviceSheetOf(pair->second);
    c.formFrom = form->formFrom;
    c.formTo = form->formTo;
    runFamilyConversion(run, c);
}

// DEVIZAPAR_TABLA CODE: every table of the family gets its currency version, "D" after the
// family code ("TR" "TRD", "TZ1" "TZD1"), in the template tables; the currency is not known
// yet ("???") and the unit is ones (0). Currency versions already there are made anew.
void DEVIZAPAR_TABLA(ToolRun& run, const std::vector<std::string>& args) {
    const std::string family = cp::upper(args[0]);
    if (!familyCodeLetters(family)) {
        run.fail(term::cp852("Kétbetűs táblakód adható meg (például TR)."));
        return;
    }
    const std::string currency = family + "D";
    FamilyConversion c;
    c.scope = kFamilyTemplate;
    c.rename = [family, currency](const std::string& code) -> std::optional<std::string> {
        if (!code.starts_with(family) || code.starts_with(currency) || code.size() >= 8) return std::nullopt;
        return currency + code.substr(family.size());
    };
    c.target = prefixMatch(currency);
    c.copy = true;
    c.adjustCopy = [](table::WorkArea& a, const std::string& table) {
        if (table != "tablafej") return;
        if (const int pos = a.fieldPos("DNEM"); pos >= 0) a.putField(pos, Value("???"));
        if (const int pos = a.fieldPos("MEGYSEG"); pos >= 0) a.putField(pos, Value(0));
    };
    runFamilyConversion(run, c);
}

VEMO_TOOLS({{"ATALAKIT", 2, 2, "FROM TO", ATALAKIT},
            {"ATALAKIT_KIVA", 2, 2, "FROM TO", ATALAKIT_KIVA},
            {"TV_TK", 0, 0, "", TV_TK},
            {"LETREHOZ", 2, 2, "FROM TO", LETREHOZ},
            {"DEVIZAPAR_TABLA", 1, 1, "CODE", DEVIZAPAR_TABLA}});

}  // namespace
}  // namespace vemo::tools
