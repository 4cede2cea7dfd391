// The balance-sheet type change on the demo company: its "A" balance sheet goes to "B" and back
// with every amount, the balance and the rounding aid's figures kept.
#include <gtest/gtest.h>

#include <map>

#include "returns/tipusvaltas.h"
#include "tables/formula_engine.h"
#include "tools/shipped_model_fixture.h"
#include "tools/shipped_test_support.h"

namespace vemo {
namespace {

using ShippedTypeChange = ShippedModelTest;

TEST_F(ShippedTypeChange, TheDemoBalanceSheetGoesToTypeBAndBackKeepingEveryAmount) {
    ASSERT_NO_FATAL_FAILURE(useDemoBalanceSheet());
    std::map<std::string, double> before;  // row + column -> amount
    for (const auto& r : shipped::records("tabla.dbf", folder))
        if (r.at("TABLA") == "MA")
            for (char column : {'C', 'D'}) before[r.at("SORAZ") + column] = num(cellValue("MA", r.at("SORAZ"), column));
    ASSERT_EQ(before["K7D"], 205720);

    const auto untouched = TIPVALT0('A', 'B');
    ASSERT_TRUE(untouched);
    EXPECT_TRUE(untouched->empty()) << (*untouched)[0].id;
    kind("M", "MB");
    stamp("MB");
    TABLAKISZAMOL("MB", true);
    for (char column : {'C', 'D'}) {
        EXPECT_EQ(num(cellValue("MB", "K7", column)), before[std::string("K7") + column]) << column;
        EXPECT_EQ(num(cellValue("MB", "K2860", column)),
                  num(cellValue("MB", "K9", column)) + num(cellValue("MB", "K41", column)) + num(cellValue("MB", "K2", column)))
            << column;
    }
    const CheckRun run = check("MB");
    EXPECT_EQ(run.errors + run.warnings, 0) << firstMessage(run);

    ASSERT_TRUE(TIPVALT0('B', 'A'));
    kind("M", "MA");
    TABLAKISZAMOL("MA", true);
    for (const auto& [key, amount] : before)
        EXPECT_EQ(num(cellValue("MA", key.substr(0, key.size() - 1), key.back())), amount) << key;
    EXPECT_EQ(check("MA").errors, 0);
}

}  // namespace
}  // namespace vemo
