// Recalculating a table group: formula entries in passes (KISZMUNKA), the "?" formulas over
// every row, the total row 999999, the overflow rule with its message once per
// recalculation, and the stand-alone TABLAKISZAMOL (which stores through FELVETEL and stands
// `bevallas` on its form). _KIMARAD and _KIERT_DM are scoped here; test mode reads
// TESZT.INI for the display of each formula entry.
#include <cmath>

#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/input.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/number.h"
#include "shell/ini.h"
#include "shell/publikus.h"
#include "ui/uzenet.h"
#include "tables/exact_sum.h"
#include "tables/formula_engine.h"
#include "tables/formula_support.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {

namespace {

// Test mode with TESZT.INI "szamolasdisplay" = "I" shows each formula entry on screen rows 9
// to 13 as it runs; with "szamolaskezzel" = "I" the run then waits for a key.
struct Trace {
    bool show = false, step = false;
    Trace() {
        if (!developerNotices()) return;
        show = INIBOLKIVESZ("szamolasdisplay", "teszt.ini") == "I";
        step = show && INIBOLKIVESZ("szamolaskezzel", "teszt.ini") == "I";
    }
    void entry(size_t number, const Array& e) const {
        if (!show) return;
        const std::string lines[] = {"Sorszám: " + std::to_string(number), "Sor    : " + std::string(e[szamolas::Sor].asText()),
                                     "Képlet : ", "Oszlop : " + std::string(e[szamolas::Oszlop].asText()),
                                     "Tábla  : " + std::string(e[szamolas::Tabla].asText())};
        for (int i = 0; i < 5; ++i) {
            std::string text = term::cp852(lines[i]);
            if (i == 2) text += std::string(e[szamolas::Keplet].asText());
            text.resize(80, ' ');
            term::screen().dispOutAt(9 + i, 0, text);
        }
        if (step) term::input().inkey(0);
    }
};

MemvarSymbol& kimaradSymbol() {
    static MemvarSymbol& s = memvars().symbol("_KIMARAD");
    return s;
}
MemvarSymbol& kiertSymbol() {
    static MemvarSymbol& s = memvars().symbol("_KIERT_DM");
    return s;
}

// The outermost recalculation reports an overflow once, however many cells overflowed.
struct Recalculation {
    static int& depth() {
        static int d = 0;
        return d;
    }
    static bool& overflow() {
        static bool o = false;
        return o;
    }
    Recalculation() {
        if (depth()++ == 0) overflow() = false;
    }
    ~Recalculation() {
        if (--depth() == 0 && overflow()) {
            overflow() = false;
            W_UZENET(term::cp852("Túlcsordulás probléma, ilyen nagyságú adatra a program nincs felkészítve.;"
                                 "Beszámoló esetén a mértékegység váltás megoldhatja a helyzetet."));
        }
    }
};

bool isBlankText(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

bool startsNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (cp::upperByte(static_cast<uint8_t>(s[i])) != static_cast<uint8_t>(prefix[i])) return false;
    return true;
}

bool containsNoCase(std::string_view s, std::string_view what) {
    for (size_t at = 0; at + what.size() <= s.size(); ++at)
        if (startsNoCase(s.substr(at), what)) return true;
    return false;
}

// What a formula entry is, worked out once per run of the list.
struct EntryKind {
    bool tableLevel = false;  // blank row id
    bool everyRow = false;    // row "?": run over the rows afterwards
    bool special = false;     // a statement ("PRG..."): its result is dropped
    bool statement = false;   // "PRGXXX..."
    bool clearing = false;    // contains PRGNULLAZ: run once more at the end
};

EntryKind kindOf(const Array& e) {
    const std::string_view row = e[szamolas::Sor].asText(), text = e[szamolas::Keplet].asText();
    EntryKind k;
    k.tableLevel = isBlankText(row);
    k.everyRow = !k.tableLevel && row[row.find_first_not_of(' ')] == '?' && isBlankText(row.substr(row.find_first_not_of(' ') + 1));
    k.special = startsNoCase(text, "PRG");
    k.statement = startsNoCase(text, "PRGXXX");
    k.clearing = containsNoCase(text, "PRGNULLAZ");
    return k;
}

void writeResult(std::string_view table, std::string_view row, std::string_view targets, const Value& result) {
    if (result.isNil() || result.isLogical() || isBlankText(row)) return;
    bool overflow = false;
    const Value v = overflowChecked(result, overflow);
    if (overflow) Recalculation::overflow() = true;
    const std::string key(table);
    for (char c : targets)
        if (c != ' ') CELLATOMB_IR(key, cellKey(row, c), v);
}

std::string replaceQuestion(const std::string& text, const std::string& row) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text)
        if (c == '?') out += row;
        else out.push_back(c);
    return out;
}

}  // namespace

struct EvalScope::Frame {
    PrivateFrame frame;
    std::unordered_map<std::string, bool> filled;
    Frame* outer;
};

EvalScope::Frame*& EvalScope::innermost() {
    static Frame* frame = nullptr;
    return frame;
}

EvalScope::EvalScope() : frame_(new Frame{{}, {}, innermost()}) {
    innermost() = frame_;
    memvars().declarePrivate("_KIMARAD", Value(false));
    memvars().declarePrivate("_KIERT_DM", Value::array());
}
EvalScope::~EvalScope() {
    innermost() = frame_->outer;
    delete frame_;
}

std::unordered_map<std::string, bool>* EvalScope::filledCache() {
    return innermost() ? &innermost()->filled : nullptr;
}

bool EvalScope::skipped() {
    const Value* v = kimaradSymbol().current();
    return v && v->asLogical();
}
void EvalScope::markSkipped() {
    if (Value* v = kimaradSymbol().current()) *v = Value(true);
}
void EvalScope::clearReadUnits() {
    if (Value* v = kiertSymbol().current(); v && v->isArray()) v->arr().clear();
    else if (v) *v = Value::array();
}
size_t EvalScope::readUnitCount() {
    const Value* v = kiertSymbol().current();
    return v && v->isArray() ? v->arr().size() : 0;
}

Value overflowChecked(const Value& v, bool& overflow) {
    if (!v.isNumber()) return v;
    const double d = v.num();
    const int decimals = std::max(0, decimalsOf(v.numberInfo()));
    // The text is formatted only near the limit: digits before the point (one more for a
    // carry of the rounding), the sign and the decimals bound its length from above.
    if (std::isfinite(d) && std::fabs(d) < 1e15) {
        const double a = std::fabs(d);
        const int digits = a < 1 ? 1 : static_cast<int>(std::log10(a)) + 1;
        if (digits + 1 + (d < 0) + (decimals ? decimals + 1 : 0) <= 18) return v;
    }
    const std::string text = std::isfinite(d) ? fixedText(d, decimals) : std::string(19, '*');
    if (text.size() <= 18) return v;
    overflow = true;
    return Value(kOverflowSentinel);
}

void KISZMUNKA(const std::string& code, bool lAll) {
    const std::string key = tableKey(code);
    Array* list = tableArray(SZAMOLASOK(), key);
    if (!list) return;
    int passes = tfejItem(key, "maxciklus").asInt();
    if (lAll && passes == 0) passes = 1;
    // Copies of the entries: a formula may reload tables and so rebuild the list.
    const Array entries = *list;
    std::vector<EntryKind> kinds;
    kinds.reserve(entries.size());
    for (const Value& e : entries) kinds.push_back(kindOf(e.arr()));
    const Trace trace;
    for (int p = 1; p <= passes; ++p) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const Array& e = entries[i].arr();
            const int pass = e[szamolas::Ciklus].asInt();
            const int effective = (pass == 0 || kinds[i].tableLevel) ? (lAll ? 1 : 0) : pass;
            if (effective < p) continue;
            EvalScope::clearReadUnits();
            trace.entry(i + 1, e);
            if (kinds[i].special) {
                const std::string& text = e[szamolas::Keplet].text();
                if (kinds[i].statement) PRGXXX(text.substr(6));
                else runFormula(e[szamolas::Forditott]);
                continue;
            }
            if (kinds[i].everyRow) continue;
            writeResult(e[szamolas::Tabla].asText(), e[szamolas::Sor].asText(), e[szamolas::Oszlop].asText(),
                        runFormula(e[szamolas::Forditott]));
        }
    }
    // The clearing rules have the last word.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!kinds[i].clearing) continue;
        EvalScope::clearReadUnits();
        runFormula(entries[i].arr()[szamolas::Forditott]);
    }
}

void KISZAMOL_A(const std::string& code, bool lWrite, bool lAll) {
    const std::string key = tableKey(code);
    Recalculation recalculation;
    const int help = helpMode();
    if (help == 2) lAll = true;
    if (help != 3 && lWrite) KISZMUNKA(key, lAll);
    // "?" formulas: every row that is not a separator, three times over.
    if (Array* list = tableArray(SZAMOLASOK(), key)) {
        Array questions;
        for (const Value& e : *list)
            if (trimmed(e.arr()[szamolas::Sor].asText()) == "?") questions.push_back(e);
        for (int round = 0; round < 3 && !questions.empty(); ++round)
            for (const Value& entry : questions) {
                const Array& e = entry.arr();
                std::vector<std::string> rows;
                if (Hash* h = tableHash(SOROK(), key))
                    for (const auto& r : *h) rows.emplace_back(r.key.asText());
                for (const std::string& row : rows) {
                    if (ELVVONAL(row)) continue;
                    EvalScope::clearReadUnits();
                    const Value result = runText(replaceQuestion(e[szamolas::Keplet].text(), trimmed(row)));
                    writeResult(e[szamolas::Tabla].asText(), row, e[szamolas::Oszlop].asText(), result);
                }
            }
    }
    // Total row.
    Hash* rows = tableHash(SOROK(), key);
    if (!rows || !rows->contains(Value(rowKey("999999")))) return;
    const std::string totals(tfejItem(key, "osszesen").asText());
    for (size_t col = 0; col < totals.size() && col < kColumnLetters.size(); ++col) {
        if (totals[col] != 'I') continue;
        const char letter = kColumnLetters[col];
        ExactSum sum;
        for (const auto& r : *rows) {
            const std::string_view id = r.key.asText();
            if (OSSZ_SOR(id) || ELVVONAL(id)) continue;
            const Value v = HCELLAADAT(key, r.key, letter);
            if (v.isNumber()) sum.add(v.num());
            else if (developerNotices() && !v.isNil() && !(v.isText() && v.text().empty()))
                W_UZENET(term::cp852("Összesen sor, nem numerikus adat ?") + trimmed(key));
        }
        CELLATOMB_IR(key, cellKey("999999", letter), Value(sum.value()));
    }
}

void KISZAMOL(const std::string& code, bool lWrite, bool lAll) {
    const std::string key = tableKey(code);
    EvalScope scope;
    Recalculation recalculation;
    FELTOLT(key, "S");
    std::vector<std::string> subs = tableGroup(key);
    subs.erase(subs.begin());
    if (subs.empty()) {
        CurrentTable current(key);
        KISZAMOL_A(key, lWrite, lAll);
        return;
    }
    const int rounds = isStatementTable(key) ? 1 : 3;
    for (int r = 0; r < rounds; ++r) {
        for (const std::string& sub : subs) {
            CurrentTable current(sub);
            KISZAMOL_A(sub, lWrite, lAll);
        }
        CurrentTable current(key);
        KISZAMOL_A(key, lWrite, lAll);
    }
}

void TABLAKISZAMOL(const std::string& code, bool lWrite) {
    if (!lWrite) return;
    PrivateFrame frame;
    memvars().declarePrivate("_SEGIT", Value(1));
    const std::string key = tableKey(code);
    if (!FELTOLT(key, "S") && !tableHash(TFEJ(), key)) return;
    CurrentTable current(key);
    // Statements read their form's row of the form list (PRGNULLAZ, VIZSGALGAT): the list is
    // positioned on it, unfiltered; its close gives an outer user its state back.
    model::OpenTables open("TABLAKISZAMOL");
    if (isStatementTable(key))
        if (table::WorkArea* forms = open.open("bevallas", model::dataFolder(key), "BEVALLAS")) {
            table::AreaSelection selected(forms->number());
            forms->setFilter({});
            forms->clearRelations();
            model::seekIn(*forms, "tabla", key);
        }
    KISZAMOL(key, true);
    FELVETEL(key, "TABLAKISZAMOL");
}

}  // namespace vemo
