// The demo company's balance sheet printed in thousands of euros: the copy's amounts converted
// and rounded line by line, then its totals closed by the shipped rounding rules, one unit per
// round and at most five rounds a column.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "returns/masik_devizanem.h"
#include "tables/formula_engine.h"
#include "tables/tablamasol.h"
#include "tools/shipped_model_fixture.h"

namespace vemo {
namespace {

using ShippedOtherCurrency = ShippedModelTest;

TEST_F(ShippedOtherCurrency, TheDemoBalanceSheetInThousandsOfEuros) {
    ASSERT_NO_FATAL_FAILURE(useDemoBalanceSheet());
    std::map<char, double> assets;  // the demo's totals, in thousands of forints
    for (char column : {'C', 'D'}) assets[column] = num(cellValue("MA", "K7", column));
    ASSERT_EQ(assets['D'], 205720);
    struct Case {
        double rate;
        bool closes;  // within the five units a column may move
    } const cases[] = {{395, true}, {385.4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ASSERT_TRUE(TABLAMASOL("MA", "MASEG", "AB"));
        EXPECT_EQ(devizasErtekek("MA", "MASEG", MasikDevizanem{"EUR", 1, c.rate}), c.closes);
        HASHTABLATOROL("osszes");
        FELTOLT("MASEG");
        for (char column : {'C', 'D'}) {
            const double total = num(cellValue("MASEG", "K7", column));
            // Closed or not, the copy's totals are those of its printed lines.
            EXPECT_EQ(num(cellValue("MASEG", "K1", column)) + num(cellValue("MASEG", "K14", column)) +
                          num(cellValue("MASEG", "K33", column)),
                      total)
                << column;
            if (c.closes) {
                EXPECT_EQ(total, std::round(assets[column] / c.rate)) << column;
                EXPECT_EQ(num(cellValue("MASEG", "K50", column)), total) << column << ": the copy balances";
            }
        }
        BEVSEGEDTABLATOROL("MASEG");
        HASHTABLATOROL("osszes");
    }
}

}  // namespace
}  // namespace vemo
