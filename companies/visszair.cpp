// The write-back chain, one function per step, run in the order of kSteps. Writes the
// company object; the hooks reach `cimek`, the documents, the report tables and the
// register.
#include "companies/visszair.h"

#include <algorithm>

#include "companies/company_queries.h"
#include "companies/findings.h"
#include "platform/term/utf8.h"
#include "platform/values/number.h"

namespace vemo {
namespace {

using term::cp852;

struct Chain {
    CompanyObject& ca;
    const CompanyObject& was;
    WriteBackState& state;
    const WriteBackHooks& hooks;

    bool is(const char* name, const char* value) const { return ca.is(name, value); }
    bool singleEntry() const { return is("KONYV", "1"); }
    bool gf(const char* letter) const { return query::characteristic(ca, letter); }
    bool reason(const char* codes) const { return query::reasonIn(ca, codes); }
    bool changed(const char* name) const { return valuesDiffer(ca.get(name), was.get(name)); }
    bool inGroup(std::initializer_list<int> items) const { return groupHas(state.groupItems, items); }
    bool groupRecorded(char letter) const { return ca.text("CEG_ADAT").find(letter) != std::string::npos; }
    void removeGroup(char letter) {
        std::string groups = ca.text("CEG_ADAT");
        groups.erase(std::remove(groups.begin(), groups.end(), letter), groups.end());
        ca.set("CEG_ADAT", Value(groups));
    }
    void say(const char* utf8) const {
        if (hooks.message) hooks.message(cp852(utf8));
    }
    void call(const std::function<void()>& hook) const {
        if (hook) hook();
    }
};

void put(Chain& c, const char* name, const char* value) { c.ca.set(name, Value(value)); }

// 1. Values that follow from others.
void derivedValues(Chain& c) {
    if (!c.gf("7")) put(c, "KOZH", "N");
    if (!c.gf("1") || c.is("KOZH", "I")) put(c, "KONYV", "2");
    if (!query::mayBeMicro()) put(c, "MIKRO", "N");
    if (c.ca.num("OSZLOPSZAM") == 1) c.ca.set("BESZNAPEEV", Value::number(0, 3, 0));
    const bool differingYear = c.reason("ELT,ELTA");
    if (!differingYear) put(c, "IDOSZAKNEV", "");
    if (!c.is("TAS", "S")) put(c, "SZIT", "");
    // A full report, also one made in simplified form as well, answers the full questionnaire.
    if (c.is("BEVFORM", "1") || c.is("BEVFORM", "3")) put(c, "KIEGRESZL", "T");
    if (!c.is("IFRS", "I")) put(c, "IFRS_DATUM", "");
    if (!differingYear || c.singleEntry()) put(c, "UKODDAT", "");
    if (c.ca.trimmed("BESZOK").rfind('V', 0) != 0) put(c, "VEGDAT", "");
    if (c.singleEntry()) {
        put(c, "TAS", "Z");
        put(c, "TFERAR", "N");
    }
    if (c.ca.text("OKIRAT").substr(0, 4) == c.state.targetYear) put(c, "EVA_E", "5");
}

// 2. A micro-entity report is a simplified balance sheet "A" in thousand HUF.
void microEntity(Chain& c) {
    if (!c.is("MIKRO", "I")) return;
    put(c, "BEVTIP", "A");
    put(c, "BEVFORM", "2");
    put(c, "EREDFORM", "1");
    put(c, "DNEM", "HUF");
    c.ca.set("MEGYSEG", Value::number(1, 1, 0));
}

// 3. Only some forms of business may choose the small-business tax.
void taxRegimes(Chain& c) {
    if (c.gf("K")) return;
    for (const char* name : {"EVA_T", "EVA_E", "EVA_K"}) put(c, name, "5");
}

// 4. The report basis of other organisations and the business-activity flag.
void reportBasis(Chain& c) {
    const bool other = c.gf("4");
    const bool exception = query::exceptionForm(c.ca);
    if (other) {
        if (c.ca.empty("BESZALAP")) put(c, "BESZALAP", "1");
        if (c.is("BESZALAP", "1") && c.singleEntry()) put(c, "BESZALAP", "2");
    } else {
        put(c, "VALLTEV", "N");
        put(c, "BESZALAP", "1");
    }
    if (other && c.is("BESZALAP", "1") && !exception) put(c, "BEVFORM", "1");
    if (exception) {
        put(c, "BESZALAP", "1");
        put(c, "VALLTEV", "I");
        if (c.ca.trimmed("GF").rfind("214", 0) == 0) put(c, "VALLTEV", "N");
    }
}

// 5. The non-profit flag.
void nonProfit(Chain& c) {
    const std::string tax = query::taxCodeText(c.ca).substr(0, 2);
    if (tax == "03" || tax == "14" || tax == "23" || tax == "26" || query::nonProfitForm(c.ca)) c.ca.set("NP", Value(true));
    else if (!c.gf("6")) c.ca.set("NP", Value(false));
}

// 6. Basic and business activity in separate columns.
void manyColumns(Chain& c) {
    const bool other = c.gf("4");
    if (other && (c.is("BESZALAP", "2") ||
                  (c.is("BESZALAP", "1") && c.is("VALLTEV", "I") && !query::exceptionForm(c.ca))))
        put(c, "SOKOSZL", "I");
    else if (other || !c.is("KOZH", "I"))
        put(c, "SOKOSZL", "N");
}

// 7. Another detail level of the notes: their answers are evaluated again.
void notesDetail(Chain& c) {
    if (c.changed("KIEGRESZL") && c.ca.text("CEG_DOKSI").find('K') != std::string::npos) c.call(c.hooks.resetNotesMarks);
}

// 8. The first page of a micro-entity balance sheet filed through the OBR.
void microFirstPage(Chain& c) {
    if (c.is("MIKRO", "I") && query::filingForm() == "OBR") c.call(c.hooks.rewriteMicroFirstPage);
}

// 9. The period item: cover texts and the date of acceptance as signing date. The cover
// texts typed in item 191 are stored the same way.
void periodItem(Chain& c) {
    if (c.inGroup({191})) c.call(c.hooks.storeCoverTexts);
    if (!c.inGroup({305})) return;
    c.call(c.hooks.storeCoverTexts);
    if (!c.changed("ELF_DAT") || !c.hooks.setSigningDate) return;
    const std::string date = c.ca.text("ELF_DAT");
    c.hooks.setSigningDate("KELT_OBR1", date);
    if (c.hooks.ask && c.hooks.ask(cp852("Az itt megadott elfogadási dátumot kívánja alkalmazni keltezésként a "
                                         "beszámoló minden elemén?")))
        for (const char* kind : {"KELT_BESZ", "KELT_K", "KELT_U", "KELT_R", "KELT_V", "KELT_H", "KELT_PK",
                                 "KELT_OBR2", "KELT_TAO"})
            c.hooks.setSigningDate(kind, date);
}

// 10. The tax-return module follows the tables the company now prepares.
void taxModule(Chain& c) {
    const std::string tax = query::tableCode("T"), calculation = query::tableCode("K");
    if (tax.empty()) put(c, "IFRS", "N");
    if (tax.empty() && calculation.empty()) {
        if (c.is("TAMODUL", "I")) {
            put(c, "TAMODUL", "N");
            if (c.state.group == 'O' || c.state.group == 'B')
                c.say("A rendelkezésre álló cégadatok alapján a program Adóbevallást nem tud ajánlani;a modul "
                      "kikapcsolásra kerül.");
        }
        return;
    }
    const bool wasOn = c.was.is("TAMODUL", "I");
    if (!wasOn && c.is("TAMODUL", "I")) c.state.taxModule = true;
    if (c.is("TAMODUL", "I")) {
        auto differs = [](const std::string& now, const std::string& then) {
            return !now.empty() && !then.empty() && now != then;
        };
        if (differs(tax, c.state.openingTaxTable) || differs(calculation, c.state.openingCalculationTable)) {
            c.state.dataRange = true;
            c.state.taxModule = false;
        }
    } else if (!c.state.newCompany && !wasOn && c.state.openingTaxTable.empty() &&
               c.state.openingCalculationTable.empty()) {
        put(c, "TAMODUL", "I");
        c.state.dataRange = true;
        c.state.taxModule = false;
    }
}

// 11. Currency, rate and unit.
void currency(Chain& c) {
    if (!c.inGroup({110, 303})) return;
    if (c.is("DNEM", "HUF")) c.ca.set("ARF", Value::number(0, 12, 6));
    else if (c.ca.num("ARF") == 0 && c.hooks.storedRate)
        c.ca.set("ARF", Value::number(c.hooks.storedRate(c.ca.trimmed("DNEM")), 12, 6));
    if (c.changed("DNEM") || c.changed("MEGYSEG") || (c.hooks.currencyHeadersBehind && c.hooks.currencyHeadersBehind()))
        c.call(c.hooks.followCurrencyAndUnit);
}

// 12. A change that may change which data the reports need: "B" (or "K") is passed again.
void dataRange(Chain& c) {
    if (!c.state.dataRange) return;
    if (c.groupRecorded('B')) {
        c.say("Olyan módosítás történt ami változtathatja a beszámolóhoz tartozó adatok körét.;Kérem tekintse át az "
              "adatokat újra! (Bevallás modul Cégadatok)");
        c.removeGroup('B');
    } else if (c.groupRecorded('K')) {
        c.say("Olyan módosítás történt ami változtathatja a kiegészítő melléklethez tartozó adatok körét.;Kérem "
              "tekintse át újra az alapadatokat (Kiegészítő melléklet-Paraméterek)");
        c.removeGroup('K');
        c.call(c.hooks.clearNotesStatuses);
    }
    c.state.significant = true;
    c.ca.set("MG", Value(false));
    put(c, "TAOKOD", "Y");
    for (const char* name : {"UKODDAT", "ATRKOD", "ATAKOD", "BEVIDO3", "BEVIDO4"}) put(c, name, "");
    put(c, "TAS", "Z");
    put(c, "MIN_ALK", c.singleEntry() ? "4" : "1");
    put(c, "TFERAR", "N");
}

// 13. The tax-return module switched on: its data group is passed again.
void taxModuleOn(Chain& c) {
    if (!c.state.taxModule || !c.groupRecorded('B')) return;
    c.say("Az adóbevallás modul bekapcsolásra került, az Adóbevalláshoz szükséges adatok miatt;át kell néznie újra "
          "az adatokat (Bevallás modul-Cégadatok)");
    c.removeGroup('B');
    c.ca.set("TAOKALK", Value(true));
    c.state.significant = true;
}

// 14. Changes the reports depend on.
void significance(Chain& c) {
    static const char* const kMembers[] = {"BESZOK", "BEVIDO1", "BEVIDO2", "BEVIDO3", "BEVIDO4", "TAOKOD", "MKOD",
                                           "MKOD1",  "MG",      "TAS",     "SZIT",    "MIKRO",   "KOZH",   "MIN_ALK",
                                           "NP",     "IFRS",    "GF",      "KONYV",   "BESZALAP", "BEVJELLEG",
                                           "POTLEK"};
    for (const char* name : kMembers)
        if (c.changed(name)) c.state.significant = true;
    auto regimes = [](const CompanyObject& o) {
        return o.text("EVA_E") + o.text("EVA_T") + o.text("EVA_K") + o.text("CSOPTA");
    };
    if (regimes(c.ca) != regimes(c.was)) c.state.significant = true;
}

// 15. Forms and documents checked before a significant change must be checked again.
void reportsChanged(Chain& c) {
    if (c.state.significant) c.call(c.hooks.markReportsChanged);
}

// 16. The group is recorded and the company written back.
void record(Chain& c) {
    if (c.is("KAPU", "C")) put(c, "KAPU_AZ", "");
    if (!c.groupRecorded(c.state.group)) c.ca.set("CEG_ADAT", Value(c.ca.trimmed("CEG_ADAT") + c.state.group));
    if (c.state.significant) c.ca.set("BILLENT", Value(true));
    c.call(c.hooks.writeCompany);
}

constexpr struct {
    const char* name;
    void (*run)(Chain&);
} kSteps[] = {
    {"derived values", derivedValues}, {"micro-entity report", microEntity}, {"tax regimes", taxRegimes},
    {"report basis", reportBasis},     {"non-profit", nonProfit},           {"many columns", manyColumns},
    {"notes detail", notesDetail},     {"micro first page", microFirstPage}, {"period item", periodItem},
    {"tax module", taxModule},         {"currency", currency},              {"data range", dataRange},
    {"tax module on", taxModuleOn},    {"significance", significance},      {"reports changed", reportsChanged},
    {"record", record},
};

}  // namespace

void VISSZAIR(CompanyObject& ca, const CompanyObject& snapshot, WriteBackState& state, const WriteBackHooks& hooks) {
    Chain chain{ca, snapshot, state, hooks};
    for (const auto& step : kSteps) step.run(chain);
}

}  // namespace vemo
