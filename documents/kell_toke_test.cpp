// The check routines of the company's size and capital: minimum equity by form of business,
// the limits of the simplified report and the full notes, headcount, capital and share tables,
// the public-benefit ratios. Amounts in thousands of HUF.
#include <gtest/gtest.h>

#include "documents/kell_fixture.h"

namespace vemo {
namespace {

using Capital = RoutineTest;

auto m(const char* row, const char* column, double v) {
    return [=](RoutineTest& t) { t.amount("M", row, column, v); };
}
auto e(const char* row, const char* column, double v) {
    return [=](RoutineTest& t) { t.amount("E", row, column, v); };
}
auto d(const char* table, const char* row, const char* column, double v) {
    return [=](RoutineTest& t) { t.tableCell(table, row, column, Value(v)); };
}
auto companyIs(const char* name, Value v) {
    return [=](RoutineTest& t) { t.set(name, v); };
}
auto question(int kazon, int vazon) {
    return [=](RoutineTest& t) { t.answer(kazon, vazon); };
}
template <class... Steps>
auto each(Steps... s) {
    return [=](RoutineTest& t) { (s(t), ...); };
}

TEST_F(Capital, EquityAgainstTheMinimumCapitalAndTheSubscribedCapital) {
    run({
        {250, {}, each(m("K2", "TO", 3000), m("K6", "TO", 6000)), m("K2", "TO", 2999)},
        {250, {}, each(m("K2", "TO", 3000), m("K6", "TO", 6000)), m("K6", "TO", 6002)},
        {251, {}, each(m("K2", "TO", 2500), m("K6", "TO", 6000)), m("K2", "TO", 3001)},
        {253, {}, each(m("K2", "TO", 2000), m("K6", "TO", 3000), m("K2", "EO", 3000)), m("K2", "EO", 2999)},
        {254, {}, each(m("K2", "TO", 3000), m("K6", "TO", 6000)), m("K6", "TO", 6001)},
        {255, {}, each(companyIs("GF", Value("114")), m("K2", "TO", 6000), m("K6", "TO", 9000)), m("K6", "TO", 9001)},
        {255, {}, each(companyIs("GF", Value("114N")), m("K2", "TO", 20000), m("K6", "TO", 30000)), m("K2", "TO", 19999)},
        {256, {}, each(companyIs("GF", Value("573Z")), m("K2", "TO", 4000), m("K6", "TO", 9000)), m("K2", "TO", -1)},
        {258, {}, each(companyIs("GF", Value("114")), m("K2", "TO", 4000), m("K6", "TO", 3000), m("K2", "EO", 5000)),
         m("K2", "EO", 4999)},
        {259, {}, each(companyIs("GF", Value("141")), m("K2", "TO", 6000), m("K6", "TO", 9000)), m("K2", "TO", 4999)},
    });
    // A company of another form, and the equity restored after the balance-sheet date.
    set("GF", Value("116"));
    amount("M", "K2", "TO", 1);
    amount("M", "K6", "TO", 3000);
    EXPECT_FALSE(finds(250));
    set("GF", Value("113"));
    amount("M", "K2", "EO", 1);
    answer(565, 4710);
    EXPECT_TRUE(finds(250));
    EXPECT_FALSE(finds(253));
    EXPECT_FALSE(finds(254));
}

TEST_F(Capital, SizeLimitsAndTheReportForm) {
    run({
        {336, {}, each(e("K4", "EO", 40000), e("K4", "TO", 20000)), e("K4", "TO", 20001)},
        {420, {},
         each(m("K4001", "TO", 5), m("K4002", "TO", -5), m("K4003", "TO", 0), m("K4004", "TO", 0), m("K4007", "TO", 0),
              m("K4008", "TO", 0)),
         m("K4007", "TO", 1)},
        {440, {}, question(80, 480), companyIs("LETSZ", Value(51))},
        {440, {}, question(60, 340), [](RoutineTest& t) { t.reanswer(60, 350); }},
        {441, {0, 100}, each(question(100, 0), e("K4", "EO", 600000)), e("K4", "EO", 600001)},
        {442, {0, 0, 0, "E"},
         each(companyIs("BEVFORM", Value("2")), m("K7", "EO", 100), m("K7", "TO", 100), e("K4", "EO", 100), e("K4", "TO", 100),
              question(5, 1)),
         [](RoutineTest& t) { t.reanswer(5, 320); }},
        {442, {0, 0, 0, "EF"},
         each(m("K7", "EO", 100), m("K7", "TO", 100), e("K4", "EO", 100), e("K4", "TO", 100), question(5, 350)),
         [](RoutineTest& t) { t.reanswer(5, 1); }},
        {362, {}, d("D188", "10", "B", 50), d("D188", "10", "B", 51), "Összlétszám:          51"},
        {362, {}, each(companyIs("MKOD", Value("1")), d("D188", "10", "B", 10)), d("D188", "10", "B", 11)},
        {651, {0, 100},
         each(question(100, 1845), e("K4", "TO", 1000000), e("K2592", "TO", 0), e("K2593", "TO", 0), e("K2594", "TO", 0),
              e("K2595", "TO", 0), e("K2596", "TO", 0), e("K21", "TO", 0), e("K2000", "TO", 500000)),
         e("K2594", "TO", 1)},
        {653, {}, each(question(484, 2294), question(494, 2296), question(485, 2620), e("K2015", "TO", 0), e("K2010", "TO", 0)),
         e("K2010", "TO", 5)},
        {653, {},
         each(question(484, 2294), question(494, 2296), question(485, 2621), d("D75", "1", "B", 1), d("D75", "6", "D", 1),
              d("D75", "6", "E", 0), e("K2015", "TO", 5)),
         d("D75", "6", "D", 0)},
        {655, {3722},
         each(d("D153", "1", "C", 70), d("D153", "999999", "C", 70), d("D153", "999999", "B", 60), e("K2350", "TO", 70), e("K2350", "EO", 60)),
         e("K2350", "EO", 61)},
    });
}

TEST_F(Capital, CapitalSharesAndPublicBenefitTables) {
    run({
        // (a table filled only in its total row counts as empty: each has a row of its own)
        {462, {2570}, each(d("D72", "1", "B", 40), d("D72", "999999", "B", 40), m("K2160", "TO", 40)), m("K2160", "TO", 41)},
        {462, {8146},
         each(d("D7011", "1", "B", 30), d("D7011", "999999", "B", 30), d("D7030", "1", "B", 20), d("D7030", "999999", "B", 20),
              m("K6", "TO", 50)),
         m("K6", "TO", 51)},
        {501, {8145}, each(d("D7010", "1", "C", 100), d("D7010", "999999", "C", 100.2)), d("D7010", "999999", "C", 99.4)},
        {977, {}, each(d("D8003", "I", "B", 26), d("D8003", "H", "B", 100)), d("D8003", "I", "B", 24.96)},
        {977, {0, 0, 0, "2"}, each(d("D8003", "I", "B", 26), d("D8003", "H", "B", 100)), d("D8003", "I", "B", 24.96)},
        {977, {}, each(d("D8003", "I", "B", 40), d("D8003", "H", "B", 100), d("D8002", "1", "B", 14), d("D8002", "999999", "B", 14)),
         d("D8002", "999999", "B", 15.04)},
        {978, {}, each(d("D8003", "C", "B", 3), d("D8003", "G", "B", 100)), d("D8003", "C", "B", 1.96)},
    });
}

}  // namespace
}  // namespace vemo
