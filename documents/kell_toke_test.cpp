// The check routines of the company's size and capital: minimum equity by form of business,
// the limits of the simplified report and the full notes, headcount, capital and share tables,
// the public-benefit ratios. Amounts in thousands of HUF.
#include <gtest/gtest.h>

#include "documents/kell_fixture.h"

namespace vemo {
namespace {

using Capital = RoutineTest;

// Shorthands for a kc::amount step on the M or E table, taking a row code, a column (TO or EO in
// these cases) and an amount in thousands of HUF.
kc::Step m(const char* row, const char* column, double v) { return kc::amount("M", row, column, v); }
kc::Step e(const char* row, const char* column, double v) { return kc::amount("E", row, column, v); }

// Each case first sets amounts that the routine accepts, then moves one amount by one or two units
// past the limit. For example, K2 of 3000 against K6 of 6000 gives no finding for 250, while 2999
// or K6 of 6002 does.
TEST_F(Capital, EquityAgainstTheMinimumCapitalAndTheSubscribedCapital) {
    // Routine 255 runs twice, with GF 114 and GF 114N. Its limits therefore depend on the form
    // code: with 114 raising K6 to 9001 triggers it, and with 114N lowering K2 to 19999 does.
    run({
        {250, {}, kc::all(m("K2", "TO", 3000), m("K6", "TO", 6000)), m("K2", "TO", 2999)},
        {250, {}, kc::all(m("K2", "TO", 3000), m("K6", "TO", 6000)), m("K6", "TO", 6002)},
        {251, {}, kc::all(m("K2", "TO", 2500), m("K6", "TO", 6000)), m("K2", "TO", 3001)},
        {253, {}, kc::all(m("K2", "TO", 2000), m("K6", "TO", 3000), m("K2", "EO", 3000)), m("K2", "EO", 2999)},
        {254, {}, kc::all(m("K2", "TO", 3000), m("K6", "TO", 6000)), m("K6", "TO", 6001)},
        {255, {}, kc::all(kc::member("GF", Value("114")), m("K2", "TO", 6000), m("K6", "TO", 9000)), m("K6", "TO", 9001)},
        {255, {}, kc::all(kc::member("GF", Value("114N")), m("K2", "TO", 20000), m("K6", "TO", 30000)), m("K2", "TO", 19999)},
        {256, {}, kc::all(kc::member("GF", Value("573Z")), m("K2", "TO", 4000), m("K6", "TO", 9000)), m("K2", "TO", -1)},
        {258, {}, kc::all(kc::member("GF", Value("114")), m("K2", "TO", 4000), m("K6", "TO", 3000), m("K2", "EO", 5000)),
         m("K2", "EO", 4999)},
        {259, {}, kc::all(kc::member("GF", Value("141")), m("K2", "TO", 6000), m("K6", "TO", 9000)), m("K2", "TO", 4999)},
    });
    // A company of another form, and the equity restored after the balance-sheet date.
    set("GF", Value("116"));
    // With GF 116, equity of 1 against subscribed capital of 3000 still gives no finding from 250,
    // so the form code decides whether the routine applies at all.
    amount("M", "K2", "TO", 1);
    amount("M", "K6", "TO", 3000);
    EXPECT_FALSE(finds(250));
    set("GF", Value("113"));
    // Last period's K2 is also 1 here, and question 565 is answered with 4710. Under these
    // conditions 250 still finds the low equity, while 253 and 254 stay silent.
    amount("M", "K2", "EO", 1);
    answer(565, 4710);
    EXPECT_TRUE(finds(250));
    EXPECT_FALSE(finds(253));
    EXPECT_FALSE(finds(254));
}

// The row parameters select what each routine reads: {0, 100} makes question 100 the row's first
// question, {3722} sets the row's answer, and {0, 0, 0, "E"} sets its parameter string.
TEST_F(Capital, SizeLimitsAndTheReportForm) {
    // In the two 442 cases only the parameter differs ("E" or "EF"), and they run in opposite
    // directions. With "E" and BEVFORM 2, reanswering question 5 from 1 to 320 triggers the
    // routine; with "EF", going from 350 to 1 does. The text in the 362 case is the expected
    // detail line, padding included.
    run({
        {336, {}, kc::all(e("K4", "EO", 40000), e("K4", "TO", 20000)), e("K4", "TO", 20001)},
        {420, {},
         kc::all(m("K4001", "TO", 5), m("K4002", "TO", -5), m("K4003", "TO", 0), m("K4004", "TO", 0), m("K4007", "TO", 0),
              m("K4008", "TO", 0)),
         m("K4007", "TO", 1)},
        {440, {}, kc::answer(80, 480), kc::member("LETSZ", Value(51))},
        {440, {}, kc::answer(60, 340), kc::reanswer(60, 350)},
        {441, {0, 100}, kc::all(kc::answer(100, 0), e("K4", "EO", 600000)), e("K4", "EO", 600001)},
        {442, {0, 0, 0, "E"},
         kc::all(kc::member("BEVFORM", Value("2")), m("K7", "EO", 100), m("K7", "TO", 100), e("K4", "EO", 100), e("K4", "TO", 100),
              kc::answer(5, 1)),
         kc::reanswer(5, 320)},
        {442, {0, 0, 0, "EF"},
         kc::all(m("K7", "EO", 100), m("K7", "TO", 100), e("K4", "EO", 100), e("K4", "TO", 100), kc::answer(5, 350)),
         kc::reanswer(5, 1)},
        {362, {}, kc::cell("D188", "10", "B", 50), kc::cell("D188", "10", "B", 51), "Összlétszám:          51"},
        {362, {}, kc::all(kc::member("MKOD", Value("1")), kc::cell("D188", "10", "B", 10)), kc::cell("D188", "10", "B", 11)},
        {651, {0, 100},
         kc::all(kc::answer(100, 1845), e("K4", "TO", 1000000), e("K2592", "TO", 0), e("K2593", "TO", 0), e("K2594", "TO", 0),
              e("K2595", "TO", 0), e("K2596", "TO", 0), e("K21", "TO", 0), e("K2000", "TO", 500000)),
         e("K2594", "TO", 1)},
        {653, {}, kc::all(kc::answer(484, 2294), kc::answer(494, 2296), kc::answer(485, 2620), e("K2015", "TO", 0), e("K2010", "TO", 0)),
         e("K2010", "TO", 5)},
        {653, {},
         kc::all(kc::answer(484, 2294), kc::answer(494, 2296), kc::answer(485, 2621), kc::cell("D75", "1", "B", 1), kc::cell("D75", "6", "D", 1),
              kc::cell("D75", "6", "E", 0), e("K2015", "TO", 5)),
         kc::cell("D75", "6", "D", 0)},
        {655, {3722},
         kc::all(kc::cell("D153", "1", "C", 70), kc::cell("D153", "999999", "C", 70), kc::cell("D153", "999999", "B", 60), e("K2350", "TO", 70), e("K2350", "EO", 60)),
         e("K2350", "EO", 61)},
    });
}

// Each balance-sheet amount is compared with a table's total row, and one unit more triggers the
// routine. For 8146 the two tables are added up: 30 + 20 against K6 of 50, then 51.
TEST_F(Capital, CapitalSharesAndPublicBenefitTables) {
    // For 501, a total of 100.2 against row 1's 100 passes, but 99.4 is found. For 977 and 978,
    // the ratios of the letter rows are checked: 26 against 100 passes and 24.96 is found, with or
    // without parameter "2".
    run({
        // (a table filled only in its total row counts as empty: each has a row of its own)
        {462, {2570}, kc::all(kc::cell("D72", "1", "B", 40), kc::cell("D72", "999999", "B", 40), m("K2160", "TO", 40)), m("K2160", "TO", 41)},
        {462, {8146},
         kc::all(kc::cell("D7011", "1", "B", 30), kc::cell("D7011", "999999", "B", 30), kc::cell("D7030", "1", "B", 20), kc::cell("D7030", "999999", "B", 20),
              m("K6", "TO", 50)),
         m("K6", "TO", 51)},
        {501, {8145}, kc::all(kc::cell("D7010", "1", "C", 100), kc::cell("D7010", "999999", "C", 100.2)), kc::cell("D7010", "999999", "C", 99.4)},
        {977, {}, kc::all(kc::cell("D8003", "I", "B", 26), kc::cell("D8003", "H", "B", 100)), kc::cell("D8003", "I", "B", 24.96)},
        {977, {0, 0, 0, "2"}, kc::all(kc::cell("D8003", "I", "B", 26), kc::cell("D8003", "H", "B", 100)), kc::cell("D8003", "I", "B", 24.96)},
        {977, {}, kc::all(kc::cell("D8003", "I", "B", 40), kc::cell("D8003", "H", "B", 100), kc::cell("D8002", "1", "B", 14), kc::cell("D8002", "999999", "B", 14)),
         kc::cell("D8002", "999999", "B", 15.04)},
        {978, {}, kc::all(kc::cell("D8003", "C", "B", 3), kc::cell("D8003", "G", "B", 100)), kc::cell("D8003", "C", "B", 1.96)},
    });
}

}  // namespace
}  // namespace vemo
