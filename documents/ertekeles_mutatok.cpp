// MUTATOK and the indicator functions MUT, M, C and EH.
#include "documents/ertekeles_mutatok.h"

#include "documents/elemzes_eredmeny.h"
#include "documents/elemzes_szazalek.h"
#include "domain/cella.h"
#include "domain/szabalyszoveg.h"
#include "platform/runtime/functions.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/szabaly_kiertekelo.h"
#include "ui/dobozok.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr const char* kMutatokOwner = "MUTATOK";
constexpr size_t kKodHossz = 10;

std::string mutatoKulcs(const std::string& code) {
    std::string key = cp::upper(trimmed(code));
    if (key.size() < kKodHossz) key.resize(kKodHossz, ' ');
    return key;
}

// The definitions and the values, opened for one operation.
struct MutatoTablak {
    model::OpenTables open{kMutatokOwner};
    table::WorkArea* definitions = open.open("mutato", standardFolder(), "mutato_def");
    table::WorkArea* values = open.open("mutertek", periodFolder(), "mutato_ert");
    explicit operator bool() const { return definitions && values; }
};

Value mezo(table::WorkArea& a, const char* name) { return a.getField(a.fieldPos(name)); }
std::string szovegMezo(table::WorkArea& a, const char* name) { return trimmed(mezo(a, name).asText()); }
void ir(table::WorkArea& a, const char* name, const Value& v) { a.putField(a.fieldPos(name), v); }

// The value record of the code, appended when missing.
void ertekRekord(table::WorkArea& values, const std::string& code) {
    if (model::seekIn(values, "mutato", mutatoKulcs(code))) return;
    table::AreaSelection selected(values.number());
    values.append();
    ir(values, "KOD", Value(cp::upper(trimmed(code))));
    values.unlockRecord(values.recno());
}

void kiszamol(table::WorkArea& values, const std::string& code, const std::string& expression) {
    ertekRekord(values, code);
    table::AreaSelection selected(values.number());
    REC_LOCK();
    if (!mezo(values, "SZAMOLT").asLogical()) {
        ir(values, "MN", mezo(values, "ERTN"));
        ir(values, "MC", mezo(values, "ERTC"));
        ir(values, "MT", mezo(values, "TIPUS"));
    }
    ir(values, "SZAMOLT", Value(true));
    values.unlockRecord(values.recno());

    nemokBeallit(false);
    const Value result = evaluateRule(ruleExpression(expression));
    std::string type;
    Value number(0.0);
    std::string text;
    if (!nemok() && !result.isNil()) {
        if (result.isNumber()) {
            type = "N";
            number = result;
        } else if (result.isDate()) {
            type = "D";
            text = model::dateText(result.date());
        } else {
            type = "C";
            text = result.isText() ? std::string(result.text()) : result.asText();
        }
    }
    // The table may have been moved by the expression's own reads: back to the record.
    model::seekIn(values, "mutato", mutatoKulcs(code));
    table::AreaSelection again(values.number());
    REC_LOCK();
    const std::string savedType = szovegMezo(values, "MT");
    const bool changed = type != savedType || (type == "N" && mezo(values, "MN").asNumber() != number.asNumber()) ||
                         ((type == "C" || type == "D") && szovegMezo(values, "MC") != trimmed(text));
    ir(values, "TIPUS", Value(type));
    ir(values, "ERTN", type == "N" ? number : Value(0.0));
    ir(values, "ERTC", Value(text));
    ir(values, "ELTER", Value(changed));
    values.unlockRecord(values.recno());
}

// The stored value of the current value record.
Value tarolt(table::WorkArea& values) {
    const std::string type = szovegMezo(values, "TIPUS");
    if (type == "N") return Value(mezo(values, "ERTN").asNumber());
    if (type == "D") return Value(model::dateFromText(szovegMezo(values, "ERTC")));
    if (type == "C") return Value(szovegMezo(values, "ERTC"));
    return Value();
}

Value fnMut(Args& a) {
    bool known = false;
    const Value v = mutatoErtek(a.text(0), &known);
    if (!known) W_UZENET(term::cp852("Nincs ilyen mutató!;") + trimmed(a.text(0)));
    if (v.isNil()) {
        nemokBeallit(true);
        return Value(0.0);
    }
    return v;
}

Value fnM(Args& a) { return mutatoErtek(a.text(0)); }

Value fnC(Args& a) {
    Value v;
    if (cp::upper(trimmed(a.text(0))) == "AUE_M") {
        v = AUE_M(trimmed(a.text(2)) == "EO" || trimmed(a.text(2)) == "C" ? "C" : "D");
    } else {
        v = CELLA(a[0], a[1], a[2], a[3], a[4]);
    }
    if (!v.isNumber()) {
        nemokBeallit(true);
        return Value(0.0);
    }
    return v;
}

// An amount given in thousands of forints in the given (or the company's) currency and unit.
Value fnEh(Args& a) {
    const TableUnits company = reportUnits();
    const std::string currency = a.has(1) ? trimmed(a.text(1)) : company.currency;
    const int unit = a.has(2) ? a[2].asInt() : company.unit;
    const Value v = ATVALT(a[0], "HUF", 1, currency.empty() ? company.currency : currency, unit);
    if (!v.isNumber()) {
        nemokBeallit(true);
        return Value(0.0);
    }
    return v;
}

Value fnMutatok(Args& a) {
    MUTATOK(a.text(0), a[1].asLogical());
    return Value();
}

}  // namespace

void MUTATOK(const std::string& code, bool progress) {
    MutatoTablak t;
    if (!t) return;
    term::Screen& s = term::screen();
    const std::string under = progress ? s.save(0, 0, s.maxRow(), s.maxCol()) : std::string();
    if (progress) SZOVEGABLAK(term::cp852("Türelmét kérem"));
    if (!trimmed(code).empty()) {
        if (model::seekIn(*t.definitions, "mutato", mutatoKulcs(code)))
            kiszamol(*t.values, code, std::string(mezo(*t.definitions, "KIF").asText()));
    } else {
        table::AreaSelection selected(t.definitions->number());
        t.definitions->setOrder(t.definitions->findOrder("mutato"));
        for (t.definitions->goTop(); !t.definitions->eof(); t.definitions->skip(1)) {
            const std::string kod = szovegMezo(*t.definitions, "KOD");
            if (kod.empty()) continue;
            const uint32_t at = t.definitions->recno();
            kiszamol(*t.values, kod, std::string(mezo(*t.definitions, "KIF").asText()));
            t.definitions->goTo(at);
        }
    }
    if (progress) s.restore(0, 0, s.maxRow(), s.maxCol(), under);
}

Value mutatoErtek(const std::string& code, bool* known) {
    {
        MutatoTablak t;
        if (!t) {
            if (known) *known = false;
            return Value();
        }
        const bool defined = model::seekIn(*t.definitions, "mutato", mutatoKulcs(code));
        const bool stored = model::seekIn(*t.values, "mutato", mutatoKulcs(code));
        if (known) *known = defined || stored;
        if (!defined && !stored) return Value();
        if (stored && mezo(*t.values, "SZAMOLT").asLogical()) return tarolt(*t.values);
        if (!defined) return tarolt(*t.values);
    }
    const bool outer = nemok();
    MUTATOK(code);
    nemokBeallit(outer);
    MutatoTablak t;
    return t && model::seekIn(*t.values, "mutato", mutatoKulcs(code)) ? tarolt(*t.values) : Value();
}

void mutatoFutasKezdete() {
    MutatoTablak t;
    if (!t) return;
    table::AreaSelection selected(t.values->number());
    for (uint32_t r = 1; r <= t.values->lastRec(); ++r) {
        t.values->goTo(r);
        if (!mezo(*t.values, "SZAMOLT").asLogical() && !mezo(*t.values, "ELTER").asLogical()) continue;
        REC_LOCK();
        ir(*t.values, "SZAMOLT", Value(false));
        ir(*t.values, "ELTER", Value(false));
        t.values->unlockRecord(r);
    }
}

void megosztottMutatokVissza() {
    MutatoTablak t;
    if (!t) return;
    table::AreaSelection selected(t.values->number());
    for (uint32_t r = 1; r <= t.values->lastRec(); ++r) {
        t.values->goTo(r);
        if (!mezo(*t.values, "SZAMOLT").asLogical()) continue;
        const std::string kod = szovegMezo(*t.values, "KOD");
        if (!model::seekIn(*t.definitions, "mutato", mutatoKulcs(kod))) continue;
        if (mezo(*t.definitions, "E_VALASZ").asInt() <= 1 && mezo(*t.definitions, "E_ERTEKEL").asInt() <= 1) continue;
        t.values->goTo(r);
        REC_LOCK();
        ir(*t.values, "ERTN", Value(mezo(*t.values, "MN").asNumber()));
        ir(*t.values, "ERTC", mezo(*t.values, "MC"));
        ir(*t.values, "TIPUS", mezo(*t.values, "MT"));
        ir(*t.values, "ELTER", Value(false));
        t.values->unlockRecord(r);
    }
}

VEMO_FUNCTIONS({
    {"MUTATOK", fnMutatok, 0, 2, "code, progress"},
    {"MUT", fnMut, 1, 1, "code"},
    {"M", fnM, 1, 1, "code"},
    {"C", fnC, 3, 5, "table, row, column, currency, unit"},
    {"EH", fnEh, 1, 3, "amount, currency, unit"},
});

}  // namespace vemo
