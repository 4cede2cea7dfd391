// MELYIKTIP as decision tables, one row per case in the order they are tried; the first row
// whose condition holds gives the form.
#include "returns/melyiktip.h"

#include <functional>
#include <span>

#include "domain/classification.h"
#include "domain/report_kinds.h"
#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "domain/periods.h"
#include "shell/dbopen.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

struct Case {
    const RegisterFacts& f;
    int year;  // two digits
    bool exception, char4;
};

struct Rule {
    std::function<bool(const Case&)> applies;
    std::function<std::string(const Case&)> form;
};

std::string pick(const std::span<const Rule> rules, const Case& c) {
    for (const Rule& r : rules)
        if (r.applies(c)) return r.form(c);
    return {};
}

bool singleEntry(const Case& c) { return c.f.konyv == "1"; }
bool fullForm(const Case& c) { return c.f.bevform == "1" || c.f.bevform == "3"; }
bool typeA(const Case& c) { return c.f.bevtip == "A"; }
int yearOf(const std::string& ymd) { return ymd.size() >= 4 ? std::atoi(ymd.substr(0, 4).c_str()) % 100 : -1; }

// A full or simplified balance sheet by the report form, its type, and the micro form when
// allowed.
std::string layout(const Case& c, bool microAllowed) {
    if (fullForm(c)) return typeA(c) ? "MA" : "MB";
    if (c.f.bevform != "2") return {};
    if (microAllowed && c.f.mikro == "I") return "MM";
    return typeA(c) ? "MC" : "MD";
}

const Rule kBalanceSheet[] = {
    {[](const Case& c) { return singleEntry(c) && (c.exception || c.f.beszalap == "1"); }, [](const Case&) { return "ML"; }},
    {singleEntry, [](const Case&) { return "ME"; }},
    {[](const Case& c) { return c.exception; }, [](const Case& c) { return layout(c, true); }},
    {[](const Case& c) { return c.char4 && c.f.beszalap == "2"; }, [](const Case&) { return "MP"; }},
    {[](const Case& c) { return c.char4 && c.f.beszalap == "1"; }, [](const Case& c) { return layout(c, false); }},
    {[](const Case& c) { return c.char4; }, [](const Case&) { return ""; }},
    {[](const Case&) { return true; }, [](const Case& c) { return layout(c, true); }},
};

std::string profitAndLossOf(const Case& c) { return EREKERES(Value(c.f.bevform), Value(c.f.eredform), Value(c.f.mikro)); }

const Rule kProfitAndLoss[] = {
    {[](const Case& c) { return singleEntry(c) && c.exception; }, [](const Case&) { return "E0"; }},
    {[](const Case& c) { return singleEntry(c) && c.char4 && c.year >= 21; }, [](const Case&) { return "EI"; }},
    {[](const Case& c) { return singleEntry(c) && c.char4 && c.f.beszalap == "2"; }, [](const Case&) { return "EI"; }},
    {singleEntry, [](const Case&) { return "E0"; }},
    {[](const Case& c) { return c.exception; }, profitAndLossOf},
    {[](const Case& c) { return c.char4 && c.f.beszalap == "2"; }, [](const Case&) { return "EF"; }},
    {[](const Case& c) { return c.char4 && c.f.beszalap == "1"; }, profitAndLossOf},
    {[](const Case& c) { return c.char4; }, [](const Case&) { return ""; }},
    {[](const Case&) { return true; }, profitAndLossOf},
};

bool regimes(const Case& c, const char* pattern) { return KK_KODKIERT(pattern, Value(c.f.evaE), Value(c.f.evaT), Value(c.f.evaK)); }
bool reasonIn(const Case& c, const char* codes) { return BESZOKTART(codes, Value(c.f.beszok)); }

const Rule kTaxReturn[] = {
    {[](const Case& c) { return c.f.evaT.size() == 1 && std::string_view("1234").find(c.f.evaT[0]) != std::string_view::npos; },
     [](const Case&) { return ""; }},
    {[](const Case& c) {
         return reasonIn(c, "KABE,A,V1,V3,V4,V3F,D1,F1,B,Z,M") ||
                ATTERO(Value(c.f.evaE), Value(c.f.evaT), Value(c.f.evaK));
     },
     [](const Case& c) { return yearOf(c.f.end) == c.year ? "TG" : "TR"; }},
    {[](const Case& c) { return reasonIn(c, "NYM,ETBN,ETMF,ETTE,DEV") || regimes(c, "E*T3K1245") || regimes(c, "E*T12K345"); },
     [](const Case&) { return ""; }},
    {[](const Case& c) { return yearOf(c.f.start) != c.year && c.f.beszok == "N"; }, [](const Case&) { return ""; }},
    {[](const Case&) { return true; }, [](const Case&) { return "TZ"; }},
};

// The tax return is then taken away from a company that has no return of its own that year.
bool noTaxReturn(const Case& c, const std::string& characteristics) {
    if (c.char4 && c.f.valltev != "I") return true;  // no entrepreneurial activity
    // A company with characteristic "8" founded before the year had no return before 2022.
    if (c.year < 22 && characteristics.find('8') != std::string::npos && c.f.foundingYear > 0 &&
        c.f.foundingYear % 100 < c.year)
        return true;
    return c.year >= 18 && c.f.csopta == "I";  // a member of a tax group
}

}  // namespace

std::string MELYIKTIP(int year, char kind, const std::string& characteristics, const RegisterFacts& f) {
    if (year < 17) return {};
    const Case c{f, year, KIVETELGF(Value(f.gf), Value(f.kozh)), characteristics.find('4') != std::string::npos};
    switch (kind) {
        case 'M': return pick(kBalanceSheet, c);
        case 'E': return pick(kProfitAndLoss, c);
        case 'T': {
            const std::string form = pick(kTaxReturn, c);
            return noTaxReturn(c, characteristics) ? std::string() : form;
        }
        default: return {};
    }
}

RegisterFacts registerFactsOf(table::WorkArea& a) {
    RegisterFacts f;
    if (a.eof()) return f;
    auto text = [&a](const char* name) { return a.fieldPos(name) < 0 ? std::string() : trimmed(fieldText(a, name)); };
    f = {text("KONYV"), text("BESZALAP"), text("BEVFORM"), text("BEVTIP"), text("MIKRO"), text("EREDFORM"), text("GF"),
         text("KOZH"), text("EVA_E"), text("EVA_T"), text("EVA_K"), text("BESZOK"),
         BEVKEZDET(Value(text("BEVIDO1")), Value(text("BEVIDO3"))), BEVVEGE(Value(text("BEVIDO2")), Value(text("BEVIDO4"))),
         text("CSOPTA"), text("VALLTEV"), ALAKEV(Value(text("OKIRAT")))};
    return f;
}

namespace {

// The facts of the current record of the register open as PARTNER.
RegisterFacts currentRegisterRecord() {
    table::WorkArea* a = table::areas().area(table::areas().aliasArea("PARTNER"));
    return a ? registerFactsOf(*a) : RegisterFacts{};
}

// MELYIKTIP(year, kind, characteristics) over the current register record.
Value fnMelyiktip(Args& a) {
    const std::string kind = a[1].isText() ? cp::upper(trimmed(a[1].text())) : std::string();
    return Value(MELYIKTIP(a[0].asInt(), kind.empty() ? ' ' : kind[0], a[2].isText() ? std::string(a[2].text()) : std::string(),
                           currentRegisterRecord()));
}

VEMO_FUNCTIONS({{"MELYIKTIP", fnMelyiktip, 3, 3, "year, kind, characteristics"}});

}  // namespace
}  // namespace vemo
