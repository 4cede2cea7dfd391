// Which form a company used in a year: one case per line of the decision, with the clearing of
// the tax return after it.
#include "returns/melyiktip.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

RegisterFacts doubleEntry() {
    RegisterFacts f;
    f.konyv = "2", f.beszalap = "1", f.bevform = "1", f.bevtip = "A", f.mikro = "N", f.eredform = "1", f.gf = "113";
    f.evaE = "1", f.evaT = "5", f.evaK = "1", f.beszok = "N", f.start = "20250101", f.end = "20251231";
    return f;
}

struct Line {
    const char* what;
    char kind;
    int year;
    const char* characteristics;
    void (*change)(RegisterFacts&);
    const char* form;
};

const Line kLines[] = {
    {"single entry, basis 1", 'M', 25, "", [](RegisterFacts& f) { f.konyv = "1"; }, "ML"},
    {"single entry, exception", 'M', 25, "", [](RegisterFacts& f) { f.konyv = "1", f.beszalap = "2", f.gf = "131"; }, "ML"},
    {"single entry, other", 'M', 25, "", [](RegisterFacts& f) { f.konyv = "1", f.beszalap = "2"; }, "ME"},
    {"exception, full B", 'M', 25, "", [](RegisterFacts& f) { f.gf = "131", f.bevtip = "B"; }, "MB"},
    {"exception, simplified", 'M', 25, "", [](RegisterFacts& f) { f.gf = "136", f.bevform = "2"; }, "MC"},
    {"exception, micro", 'M', 25, "", [](RegisterFacts& f) { f.gf = "136", f.bevform = "2", f.mikro = "I"; }, "MM"},
    {"characteristic 4, basis 2", 'M', 25, "4", [](RegisterFacts& f) { f.beszalap = "2"; }, "MP"},
    {"characteristic 4, basis 1, simplified never micro", 'M', 25, "4",
     [](RegisterFacts& f) { f.bevform = "2", f.mikro = "I", f.bevtip = "B"; }, "MD"},
    {"other, full", 'M', 25, "", [](RegisterFacts&) {}, "MA"},
    {"other, micro", 'M', 25, "", [](RegisterFacts& f) { f.bevform = "2", f.mikro = "I"; }, "MM"},
    {"before 17", 'M', 16, "", [](RegisterFacts&) {}, ""},
    {"E single entry, exception", 'E', 25, "4", [](RegisterFacts& f) { f.konyv = "1", f.gf = "131"; }, "E0"},
    {"E single entry, characteristic 4 from 21", 'E', 21, "4", [](RegisterFacts& f) { f.konyv = "1"; }, "EI"},
    {"E single entry, characteristic 4 before 21, basis 1", 'E', 20, "4", [](RegisterFacts& f) { f.konyv = "1"; }, "E0"},
    {"E single entry, characteristic 4 before 21, basis 2", 'E', 20, "4",
     [](RegisterFacts& f) { f.konyv = "1", f.beszalap = "2"; }, "EI"},
    {"E single entry, other", 'E', 25, "", [](RegisterFacts& f) { f.konyv = "1"; }, "E0"},
    {"E double entry, exception", 'E', 25, "4", [](RegisterFacts& f) { f.gf = "131", f.beszalap = "2"; }, "E1"},
    {"E characteristic 4, basis 2", 'E', 25, "4", [](RegisterFacts& f) { f.beszalap = "2"; }, "EF"},
    {"E characteristic 4, basis 1", 'E', 25, "4", [](RegisterFacts& f) { f.eredform = "2"; }, "E3"},
    {"E other, simplified", 'E', 25, "", [](RegisterFacts& f) { f.bevform = "2"; }, "E5"},
    {"T regime code 1-4", 'T', 25, "", [](RegisterFacts& f) { f.evaT = "3"; }, ""},
    {"T closing, ends in the year", 'T', 25, "", [](RegisterFacts& f) { f.beszok = "V1"; }, "TG"},
    {"T closing, ends later", 'T', 25, "", [](RegisterFacts& f) { f.beszok = "KABE", f.end = "20260331"; }, "TR"},
    {"T regime change", 'T', 25, "", [](RegisterFacts& f) { f.evaT = "5", f.evaK = "3"; }, "TG"},
    {"T no return reason", 'T', 25, "", [](RegisterFacts& f) { f.beszok = "ETMF"; }, ""},
    {"T no return reason DEV", 'T', 25, "", [](RegisterFacts& f) { f.beszok = "DEV"; }, ""},
    {"T otherwise", 'T', 25, "", [](RegisterFacts&) {}, "TZ"},
    {"T starting in another year, reason N", 'T', 25, "", [](RegisterFacts& f) { f.start = "20240701"; }, ""},
    {"T starting in another year, other reason", 'T', 25, "",
     [](RegisterFacts& f) { f.start = "20240701", f.beszok = "ASZ"; }, "TZ"},
    {"T characteristic 4 without business", 'T', 25, "4", [](RegisterFacts&) {}, ""},
    {"T characteristic 4 with business", 'T', 25, "4", [](RegisterFacts& f) { f.valltev = "I"; }, "TZ"},
    {"T characteristic 8 founded earlier, before 22", 'T', 21, "8",
     [](RegisterFacts& f) { f.foundingYear = 2015, f.start = "20210101"; }, ""},
    {"T characteristic 8 from 22", 'T', 22, "8", [](RegisterFacts& f) { f.foundingYear = 2015, f.start = "20220101"; }, "TZ"},
    {"T tax group from 18", 'T', 25, "", [](RegisterFacts& f) { f.csopta = "I"; }, ""},
    {"T tax group before 18", 'T', 17, "", [](RegisterFacts& f) { f.csopta = "I", f.start = "20170101"; }, "TZ"},
};

TEST(WhichForm, EachLineOfTheDecision) {
    for (const Line& l : kLines) {
        RegisterFacts f = doubleEntry();
        l.change(f);
        EXPECT_EQ(MELYIKTIP(l.year, l.kind, l.characteristics, f), l.form) << l.what;
    }
}

}  // namespace
}  // namespace vemo
