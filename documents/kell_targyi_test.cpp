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
auto cellOf(const char* table, const char* row, const char* column, double v) {
    return [=](RoutineTest& t) { t.tableCell(table, row, column, Value(v)); };
}
auto statementCell(const char* kind, const char* row, const char* column, double v) {
    return [=](RoutineTest& t) { t.amount(kind, row, column, v); };
}
template <class... Steps>
auto steps(Steps... s) {
    return [=](RoutineTest& t) { (s(t), ...); };
}
// The tax sheet's rows from..to in a column, each v.
auto taxRows(int from, int to, const char* column, double v) {
    return [=](RoutineTest& t) {
        for (int r = from; r <= to; ++r) t.amount("T", "K" + std::to_string(r), column, v);
    };
}

TEST_F(FixedAssets, SchedulesAgainstTheStatements) {
    run({
        {343, {6014},
         steps(assets, [](RoutineTest& t) { t.attach(6014, "D1015"); }, cellOf("D1015", "5", "B", 10), cellOf("D1015", "5", "C", 10),
               [](RoutineTest& t) { t.tableCell("D1015", "5", "A", Value(term::cp852("Gépek"))); }, cellOf("D1000", "5", "B", 6),
               cellOf("D1005", "5", "B", 4), cellOf("D1000", "5", "C", 10)),
         cellOf("D1015", "5", "C", 11), "Gépek C. oszlop"},
        {344, {0, 1},
         steps(assets, cellOf("D1000", "1", "D", 100), cellOf("D1005", "1", "B", 50), statementCell("M", "K30", "EO", 200),
               statementCell("M", "K2080", "EO", 50)),
         statementCell("M", "K2080", "EO", 40), "Mérlegben:         160 , a táblázatokban:         150"},
        {345, {0, 1},
         steps(assets, cellOf("D1000", "17", "D", 100), cellOf("D1005", "17", "B", 50), statementCell("M", "K30", "TO", 150),
               statementCell("M", "K2080", "TO", 0)),
         statementCell("M", "K30", "TO", 151)},
        {346, {0, 9},
         steps(others, cellOf("D1008", "1", "D", 30), cellOf("D1013", "1", "B", 20), statementCell("M", "K31", "EO", 60),
               statementCell("M", "K2150", "EO", 10)),
         statementCell("M", "K2150", "EO", 11), "Mérlegben:          49 , a táblázatokban:          50"},
        {347, {0, 9},
         steps(others, cellOf("D1008", "17", "D", 30), cellOf("D1013", "17", "B", 20), statementCell("M", "K31", "TO", 50),
               statementCell("M", "K2150", "TO", 0)),
         cellOf("D1013", "17", "B", 21)},
        {348, {},
         steps(assets, cellOf("D1000", "13", "C", 100), cellOf("D1005", "13", "C", 999), statementCell("E", "K2000", "TO", 101)),
         statementCell("E", "K2000", "TO", 102), "Eredménykimutatásban:         102 , a táblázatokban:         100"},
        {349, {}, steps(assets, cellOf("D1000", "14", "C", 100), statementCell("E", "K2010", "TO", 100)),
         statementCell("E", "K2010", "TO", 99)},
        {350, {}, steps(others, cellOf("D1008", "15", "C", 100), statementCell("E", "K2015", "TO", 100)),
         statementCell("E", "K2015", "TO", 99)},
        {351, {0, 1},
         steps(assets, cellOf("D1000", "17", "B", 100), cellOf("D1000", "17", "D", 80), cellOf("D1005", "17", "B", 20),
               statementCell("T", "K2500", "C", 120), statementCell("T", "K2500", "D", 100)),
         statementCell("T", "K2500", "D", 99), "Nettó érték Ta. táblában:         99 , kieg. táblában:        100"},
        {352, {0, 1},
         steps(assets, cellOf("D1000", "13", "C", 50), cellOf("D1000", "11", "C", 10), cellOf("D1005", "13", "C", 7),
               statementCell("T", "K2510", "C", 40)),
         statementCell("T", "K2510", "C", 41)},
        {353, {0, 0, 0, "D1008"},
         steps(cellOf("D1008", "13", "C", 30), cellOf("D1008", "11", "C", 5), cellOf("D1008", "18", "C", 20),
               [](RoutineTest& t) { t.tableCell("D1008", "18", "A", Value(term::cp852("Záró écs"))); },
               statementCell("T", "K2511", "C", 25), statementCell("T", "K2511", "E", 15)),
         statementCell("T", "K2511", "E", 16), "Záró écs kisértékű écs nélkül"},
        {354, {0, 1},
         steps(assets, cellOf("D1000", "18", "C", 50), cellOf("D1000", "11", "C", 10), statementCell("T", "K2510", "E", 40)),
         statementCell("T", "K2510", "E", 39)},
        {355, {0, 1}, steps(assets, cellOf("D1000", "14", "C", 50), statementCell("T", "K2510", "D", 50)),
         statementCell("T", "K2510", "D", 51)},
        {356, {2350}, steps(assets, cellOf("D1000", "3", "C", 5)), cellOf("D1000", "3", "B", 5)},
        {356, {2450}, steps(others, cellOf("D1008", "13", "C", 5)), cellOf("D1008", "15", "C", 5)},
        {370, {},
         steps(assets, cellOf("D1000", "18", "C", 70), cellOf("D1005", "18", "C", 30), statementCell("K", "0503", "D", 100)),
         statementCell("K", "0503", "D", 101), "Kalkulációban:         101 , a táblázatokban:         100"},
        {410, {0, 0, 0, "D1009"},
         steps(cellOf("D1009", "17", "B", 40), cellOf("D1009", "17", "D", 30), statementCell("T", "K2502", "C", 40),
               statementCell("T", "K2502", "D", 30)),
         statementCell("T", "K2502", "D", 31), "(nettó érték)"},
        {411, {},
         steps(taxRows(2501, 2505, "C", 10), taxRows(2501, 2505, "D", 5), cellOf("D1015", "17", "B", 50), cellOf("D1015", "17", "D", 25)),
         cellOf("D1015", "17", "B", 49), "(bruttó érték)"},
        {412, {0, 0, 0, "D1012"}, steps(cellOf("D1012", "14", "C", 9), statementCell("T", "K2515", "D", 9)),
         statementCell("T", "K2515", "D", 8)},
        {413, {}, steps(taxRows(2511, 2515, "D", 2), cellOf("D1015", "14", "C", 10)), cellOf("D1015", "14", "C", 9)},
        {415, {}, steps(taxRows(2511, 2514, "C", 2), cellOf("D1015", "13", "C", 10), cellOf("D1015", "11", "C", 2)),
         cellOf("D1015", "11", "C", 3)},
        {416, {}, steps(taxRows(2511, 2515, "E", 2), cellOf("D1015", "18", "C", 10)), cellOf("D1015", "18", "C", 9)},
        {417, {},
         steps(assets, [](RoutineTest& t) { t.attach(6000, "D1001"); }, cellOf("D1001", "11", "C", 11),
               cellOf("D1000", "11", "C", 500), statementCell("T", "K2516", "C", 10)),
         cellOf("D1001", "11", "C", 12)},
        {150, {0, 0, 0, "D540"},
         steps(cellOf("D540", "1", "B", 60), cellOf("D540", "2", "B", 40), statementCell("M", "K30", "TO", 50),
               statementCell("M", "K31", "TO", 30), statementCell("M", "K32", "TO", 20)),
         cellOf("D540", "2", "B", 41)},
        {150, {0, 0, 0, "D550"},  // the total row is not added again
         steps(cellOf("D550", "1", "B", 60), cellOf("D550", "999999", "B", 60), statementCell("E", "K4", "TO", 60)),
         cellOf("D550", "2", "B", 1)},
    });
}

}  // namespace
}  // namespace vemo
