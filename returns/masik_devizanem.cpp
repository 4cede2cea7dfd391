// MASIKDEVIZANEM, ARFAJANLAS, the copy's conversion and its removal. Read the company object,
// the exchange-rate table `arfolyam` and the code tables "DNEM" and "megyseg" (standard folder),
// the form's cells through the report model; write the copy's rows of `tablafej`, `tabfej`,
// `tabla`, `cellak`, `dokmod` and `bevallas` of the period folder.
#include "returns/masik_devizanem.h"

#include <cmath>
#include <memory>

#include "companies/company_object.h"
#include "domain/cella.h"
#include "domain/dokmod.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "returns/megold.h"
#include "returns/mitnyomtat.h"
#include "returns/nyomtat.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "shell/records.h"
#include "tables/kodtabla.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/tablamasol.h"
#include "ui/ablak.h"
#include "ui/get.h"
#include "ui/readmodal.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

using table::WorkArea;
using term::cp852;

std::string companyCurrency() { return cp::upper(trimmed(BESZDN())); }

// The currencies whose rate against the forint is well above 1: a rate below 1 is likely
// the wrong way round.
bool strongCurrency(const std::string& c) {
    for (const char* s : {"EUR", "GBP", "USD", "CHF", "JPY", "HRK", "PLN", "RON", "RSD", "UAH"})
        if (c == s) return true;
    return false;
}

Value readField(int row, int col, const char* name, const char* picture) {
    READMODAL(Value::array({Value(ObjectRef(GET::New(row, col, Value(), name, picture)))}));
    return *memvars().find(name);
}

bool escaped() { return term::input().lastKey() == term::K_ESC; }

// A copy's head row held for the time of its print: another workstation finds it locked.
struct HeldHead {
    std::unique_ptr<model::OpenTables> open = std::make_unique<model::OpenTables>("SEGMASOLAT");
    WorkArea* area = nullptr;
    uint32_t recno = 0;

    // True when the copy's head row was found and taken.
    bool take(const std::string& copy) {
        area = open->open("tablafej", periodFolder(), "SEGFEJ");
        if (!area || !model::seekIn(*area, "tablafej", tableKey(copy))) return false;
        recno = area->recno();
        return area->lockRecord(recno, false);
    }
    void release() {
        if (area && recno) area->unlockRecord(recno);
        recno = 0;
    }
};

// Whether the copy's head row exists and another workstation holds it.
bool inUseElsewhere(const std::string& copy) {
    HeldHead h;
    if (h.take(copy)) {
        h.release();
        return false;
    }
    return h.area && h.recno != 0;
}

void setHeadUnits(const std::string& copy, const MasikDevizanem& m) {
    model::OpenTables open("SEGMASOLAT");
    WorkArea* h = open.open("tablafej", periodFolder(), "SEGFEJ");
    if (!h || !model::seekIn(*h, "tablafej", tableKey(copy))) return;
    const table::AreaSelection selected(h->number());
    REC_LOCK();
    h->putField(h->fieldPos("DNEM"), Value(m.dnem));
    h->putField(h->fieldPos("MEGYSEG"), Value(m.megyseg));
    h->unlockRecord(h->recno());
}

WorkArea* formListArea() {
    const int n = table::areas().aliasArea("bevallas");
    return n ? table::areas().area(n) : nullptr;
}

}  // namespace

bool ARFAJANLAS(const std::string& currency, double& rate) {
    const std::string own = companyCurrency();
    const std::string to = cp::upper(trimmed(currency));
    if (own == "HUF") rate = tableRate(to);
    else if (to == "HUF") rate = caMember("ARF").asNumber();
    return true;
}

std::optional<MasikDevizanem> devizanemKerdes() {
    const std::string own = companyCurrency();
    const int ownUnit = BESZME();
    AblakParam w;
    w.top = 10;
    w.left = 10;
    w.height = 11;
    w.width = 80;
    w.title = cp852("Nyomtatás más devizanemben");
    struct Window {
        WINDOWSTATE state;
        ~Window() { WINDOWCLOSE(state); }
    } window{WINDOWOPEN(w)};
    PrivateFrame frame;
    memvars().declarePrivate("NYDNEM", Value(own != "HUF" ? std::string("HUF") : std::string("   ")));
    memvars().declarePrivate("NYMEGY", Value(own != "HUF" ? std::string("1") : std::to_string(ownUnit)));
    memvars().declarePrivate("NYARF", Value::number(0, 12, 6));
    term::Screen& s = term::screen();
    s.dispOutAt(1, 2, cp852("Beszámoló devizaneme   : ") + own);
    s.dispOutAt(2, 2, cp852("          mértékegysége: ") + std::string(KODNEV("megyseg", Value(std::to_string(ownUnit))).asText()));
    s.dispOutAt(4, 2, cp852("Nyomtatás devizaneme   :"));
    s.dispOutAt(5, 2, cp852("          mértékegysége:"));
    s.dispOutAt(7, 2, cp852("Alkalmazott árfolyam   :"));
    const auto cancelled = [] {
        W_UZENET(cp852("Nyomtatás megszakítva."));
        return std::nullopt;
    };
    for (;;) {
        READMODAL(Value::array({Value(ObjectRef(GET::New(4, 27, Value(), "NYDNEM", "@!"))),
                                Value(ObjectRef(GET::New(5, 27, Value(), "NYMEGY", "9")))}));
        if (escaped()) return cancelled();
        const std::string currency = cp::upper(trimmed(memvars().find("NYDNEM")->asText()));
        const std::string unit = trimmed(memvars().find("NYMEGY")->asText());
        if (KODNEV("DNEM", Value(currency), true).isNil() || currency == own) {
            W_UZENET(cp852("A nyomtatás devizaneme a devizanemek közül való, és eltér a beszámolóétól."));
            continue;
        }
        if (unit.empty() || KODNEV("megyseg", Value(unit), true).isNil()) {
            W_UZENET(cp852("A mértékegység a mértékegységek közül való."));
            continue;
        }
        double rate = 0;
        ARFAJANLAS(currency, rate);
        memvars().assign("NYARF", Value::number(rate, 12, 6));
        const double chosen = readField(7, 27, "NYARF", "99999.999999").asNumber(0);
        if (escaped()) return cancelled();
        if (chosen <= 0) {
            W_UZENET(cp852("Az árfolyam nullánál nagyobb szám."));
            continue;
        }
        const bool doubtful = chosen == 1 || (own == "HUF" && strongCurrency(currency) && chosen < 1);
        if (doubtful && W_KERDES(19, cp852("Jó az árfolyam?")).asText() != "I") continue;
        return MasikDevizanem{currency, std::atoi(unit.c_str()), chosen};
    }
}

bool devizasErtekek(const std::string& form, const std::string& copy, const MasikDevizanem& m) {
    const std::string source = tableKey(form), target = tableKey(copy);
    FELTOLT(source);
    FELTOLT(target);
    const TableUnits from = tableUnits(source);
    const char kind = source[source[0] == 'Y' ? 1 : 0];
    const int columns = isRoundingAid(source) ? 1 : kind == 'E' && companyManyColumns() ? 3 * companyColumnCount() : companyColumnCount();
    const Hash* rows = tableHash(SOROK(), source);
    if (!rows) return true;
    bool closed = true;
    for (int i = 0; i < columns && 2 + i < static_cast<int>(kColumnLetters.size()); ++i) {
        const char column = kColumnLetters[static_cast<size_t>(2 + i)];
        // Each converted amount is what its row must show and its own weight: the larger a
        // line, the sooner it absorbs a unit that closes a total.
        ReferenceValues references;
        for (const auto& r : *rows) {
            const std::string id(r.key.asText());
            const CellParam p = HCELLAPARAM(source, Value(id), column);
            if (p.type == ' ') continue;
            Value v = HCELLAADAT(source, Value(id), column);
            if (p.type == 'N' && v.asNumber(0) != 0) {
                const double exact = ATVALT(v, from.currency, from.unit, m.dnem, m.megyseg, 6, m.arfolyam).asNumber(0);
                references[trimmed(id)] = {exact, exact};
                v = Value(std::round(exact));
            }
            ADATBEIR(target, id, column, v, p.type);
        }
        closed = MEGOLD(target, column, references).empty() && closed;
    }
    return closed;
}

bool MASIKDEVIZANEM(Visszavonasok& undo, MasikDevizanem& chosen) {
    WorkArea* forms = formListArea();
    if (!forms || forms->eof()) return false;
    const std::string form = cp::upper(trimmed(fieldText(*forms, "TABLA")));
    const std::string copy = form + "SEG";
    if (inUseElsewhere(copy)) {
        W_UZENET(cp852("A nyomtatvány más devizanemű példányát egy másik munkaállomás éppen nyomtatja."));
        return false;
    }
    const std::optional<MasikDevizanem> m = devizanemKerdes();
    if (!m) return false;
    chosen = *m;
    BEVSEGEDTABLATOROL(copy);  // a copy a print left behind when its workstation ended
    const uint32_t formRecord = forms->recno();
    auto held = std::make_shared<HeldHead>();
    // The removal is a step of its own from here on: whatever is made below goes with it.
    undo.add([held, copy, formRecord] {
        held->release();
        if (WorkArea* list = formListArea()) list->goTo(formRecord);
        BEVSEGEDTABLATOROL(copy);
    });
    if (!TABLAMASOL(form, copy, "AB")) return false;
    held->take(copy);
    setHeadUnits(copy, chosen);
    {
        const table::AreaSelection selected(forms->number());
        REK_DUPLIKAL();
        REC_LOCK();
        forms->putField(forms->fieldPos("TABLA"), Value(copy));
        forms->putField(forms->fieldPos("FILTER"), Value(false));
        forms->unlockRecord(forms->recno());
    }
    if (!devizasErtekek(form, copy, chosen)) {
        W_UZENET(roundingFailedMessage(true));
        if (registered("DSZOV")) callRegistered("DSZOV", {Value(250)});
    }
    return true;
}

void BEVSEGEDTABLATOROL(const std::string& copyIn) {
    const std::string copy = cp::upper(trimmed(copyIn));
    if (copy.empty()) return;
    TABLATOROL(copy);
    for (const char* stamp : {"mod", "ell", "kul", "lez", "nyomt"}) MODKEZEL(copy, stamp, "");
    model::OpenTables open("BEVSEGED");
    WorkArea* b = open.open("bevallas", periodFolder(), "SEGBEVALLAS");
    if (!b) return;
    const table::AreaSelection selected(b->number());
    while (model::seekIn(*b, "tabla", copy) && cp::upper(trimmed(fieldText(*b, "TABLA"))) == copy) RECTORL();
}

void segedMasolatokTorlese() {
    std::vector<std::string> copies;
    {
        model::OpenTables open("BEVSEGED");
        WorkArea* b = open.open("bevallas", periodFolder(), "SEGBEVALLAS");
        if (!b) return;
        for (b->goTop(); !b->eof(); b->skip(1))
            if (const std::string code = cp::upper(trimmed(fieldText(*b, "TABLA"))); code.size() > 3 && code.ends_with("SEG"))
                copies.push_back(code);
    }
    for (const std::string& copy : copies)
        if (!inUseElsewhere(copy)) BEVSEGEDTABLATOROL(copy);
}

}  // namespace vemo
