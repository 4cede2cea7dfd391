// The check routines of the notes' fixed-asset tables against the balance sheet, the P&L, the
// tax sheet and the calculation, and of the detail tables of statement lines.
#include <gtest/gtest.h>

#include "documents/kell_fixture.h"

namespace vemo {
namespace {

using FixedAssets = RoutineTest;

// The schedules of question 1 (answer 6000: D1000 and the one-column D1005) or 9 (6016: D1008
// and D1013).
void assets(RoutineTest& t) {
    t.answer(1, 6000);
    t.attach(6000, "D1000");
    t.attach(6000, "D1005");
}
void others(RoutineTest& t) {
    t.answer(9, 6016);
    t.attach(6016, "D1008");
    t.attach(6016, "D1013");
}
// The tax sheet's rows from..to in a column, each v.
kc::Step taxRows(int from, int to, const char* column, double v) {
    return [=](RoutineTest& t) {
        for (int r = from; r <= to; ++r) t.amount("T", "K" + std::to_string(r), column, v);
    };
}

TEST_F(FixedAssets, SchedulesAgainstTheStatements) {
    run({
        {343, {6014},
         kc::all(assets, kc::attach(6014, "D1015"), kc::cell("D1015", "5", "B", 10), kc::cell("D1015", "5", "C", 10),
               kc::text("D1015", "5", "A", "Gépek"), kc::cell("D1000", "5", "B", 6),
               kc::cell("D1005", "5", "B", 4), kc::cell("D1000", "5", "C", 10)),
         kc::cell("D1015", "5", "C", 11), "Gépek C. oszlop"},
        {344, {0, 1},
         kc::all(assets, kc::cell("D1000", "1", "D", 100), kc::cell("D1005", "1", "B", 50), kc::amount("M", "K30", "EO", 200),
               kc::amount("M", "K2080", "EO", 50)),
         kc::amount("M", "K2080", "EO", 40), "Mérlegben:         160 , a táblázatokban:         150"},
        {345, {0, 1},
         kc::all(assets, kc::cell("D1000", "17", "D", 100), kc::cell("D1005", "17", "B", 50), kc::amount("M", "K30", "TO", 150),
               kc::amount("M", "K2080", "TO", 0)),
         kc::amount("M", "K30", "TO", 151)},
        {346, {0, 9},
         kc::all(others, kc::cell("D1008", "1", "D", 30), kc::cell("D1013", "1", "B", 20), kc::amount("M", "K31", "EO", 60),
               kc::amount("M", "K2150", "EO", 10)),
         kc::amount("M", "K2150", "EO", 11), "Mérlegben:          49 , a táblázatokban:          50"},
        {347, {0, 9},
         kc::all(others, kc::cell("D1008", "17", "D", 30), kc::cell("D1013", "17", "B", 20), kc::amount("M", "K31", "TO", 50),
               kc::amount("M", "K2150", "TO", 0)),
         kc::cell("D1013", "17", "B", 21)},
        {348, {},
         kc::all(assets, kc::cell("D1000", "13", "C", 100), kc::cell("D1005", "13", "C", 999), kc::amount("E", "K2000", "TO", 101)),
         kc::amount("E", "K2000", "TO", 102), "Eredménykimutatásban:         102 , a táblázatokban:         100"},
        {349, {}, kc::all(assets, kc::cell("D1000", "14", "C", 100), kc::amount("E", "K2010", "TO", 100)),
         kc::amount("E", "K2010", "TO", 99)},
        {350, {}, kc::all(others, kc::cell("D1008", "15", "C", 100), kc::amount("E", "K2015", "TO", 100)),
         kc::amount("E", "K2015", "TO", 99)},
        {351, {0, 1},
         kc::all(assets, kc::cell("D1000", "17", "B", 100), kc::cell("D1000", "17", "D", 80), kc::cell("D1005", "17", "B", 20),
               kc::amount("T", "K2500", "C", 120), kc::amount("T", "K2500", "D", 100)),
         kc::amount("T", "K2500", "D", 99), "Nettó érték Ta. táblában:         99 , kieg. táblában:        100"},
        {352, {0, 1},
         kc::all(assets, kc::cell("D1000", "13", "C", 50), kc::cell("D1000", "11", "C", 10), kc::cell("D1005", "13", "C", 7),
               kc::amount("T", "K2510", "C", 40)),
         kc::amount("T", "K2510", "C", 41)},
        {353, {0, 0, 0, "D1008"},
         kc::all(kc::cell("D1008", "13", "C", 30), kc::cell("D1008", "11", "C", 5), kc::cell("D1008", "18", "C", 20),
               kc::text("D1008", "18", "A", "Záró écs"),
               kc::amount("T", "K2511", "C", 25), kc::amount("T", "K2511", "E", 15)),
         kc::amount("T", "K2511", "E", 16), "Záró écs kisértékű écs nélkül"},
        {354, {0, 1},
         kc::all(assets, kc::cell("D1000", "18", "C", 50), kc::cell("D1000", "11", "C", 10), kc::amount("T", "K2510", "E", 40)),
         kc::amount("T", "K2510", "E", 39)},
        {355, {0, 1}, kc::all(assets, kc::cell("D1000", "14", "C", 50), kc::amount("T", "K2510", "D", 50)),
         kc::amount("T", "K2510", "D", 51)},
        {356, {2350}, kc::all(assets, kc::cell("D1000", "3", "C", 5)), kc::cell("D1000", "3", "B", 5)},
        {356, {2450}, kc::all(others, kc::cell("D1008", "13", "C", 5)), kc::cell("D1008", "15", "C", 5)},
        {370, {},
         kc::all(assets, kc::cell("D1000", "18", "C", 70), kc::cell("D1005", "18", "C", 30), kc::amount("K", "0503", "D", 100)),
         kc::amount("K", "0503", "D", 101), "Kalkulációban:         101 , a táblázatokban:         100"},
        {410, {0, 0, 0, "D1009"},
         kc::all(kc::cell("D1009", "17", "B", 40), kc::cell("D1009", "17", "D", 30), kc::amount("T", "K2502", "C", 40),
               kc::amount("T", "K2502", "D", 30)),
         kc::amount("T", "K2502", "D", 31), "(nettó érték)"},
        {411, {},
         kc::all(taxRows(2501, 2505, "C", 10), taxRows(2501, 2505, "D", 5), kc::cell("D1015", "17", "B", 50), kc::cell("D1015", "17", "D", 25)),
         kc::cell("D1015", "17", "B", 49), "(bruttó érték)"},
        {412, {0, 0, 0, "D1012"}, kc::all(kc::cell("D1012", "14", "C", 9), kc::amount("T", "K2515", "D", 9)),
         kc::amount("T", "K2515", "D", 8)},
        {413, {}, kc::all(taxRows(2511, 2515, "D", 2), kc::cell("D1015", "14", "C", 10)), kc::cell("D1015", "14", "C", 9)},
        {415, {}, kc::all(taxRows(2511, 2514, "C", 2), kc::cell("D1015", "13", "C", 10), kc::cell("D1015", "11", "C", 2)),
         kc::cell("D1015", "11", "C", 3)},
        {416, {}, kc::all(taxRows(2511, 2515, "E", 2), kc::cell("D1015", "18", "C", 10)), kc::cell("D1015", "18", "C", 9)},
        {417, {},
         kc::all(assets, kc::attach(6000, "D1001"), kc::cell("D1001", "11", "C", 11),
               kc::cell("D1000", "11", "C", 500), kc::amount("T", "K2516", "C", 10)),
         kc::cell("D1001", "11", "C", 12)},
        {150, {0, 0, 0, "D540"},
         kc::all(kc::cell("D540", "1", "B", 60), kc::cell("D540", "2", "B", 40), kc::amount("M", "K30", "TO", 50),
               kc::amount("M", "K31", "TO", 30), kc::amount("M", "K32", "TO", 20)),
         kc::cell("D540", "2", "B", 41)},
        {150, {0, 0, 0, "D550"},  // the total row is not added again
         kc::all(kc::cell("D550", "1", "B", 60), kc::cell("D550", "999999", "B", 60), kc::amount("E", "K4", "TO", 60)),
         kc::cell("D550", "2", "B", 1)},
    });
}

}  // namespace
}  // namespace vemo
