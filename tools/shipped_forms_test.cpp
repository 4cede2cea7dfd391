// The shipped statement forms through the report model and the table checks: every form
// loads with its formulas, recalculates and checks without a finding for an empty company,
// and the demo company's two-column period recalculates to its own totals and checks clean,
// inside each form and across them, on its "A" balance sheet and, with the same figures, on
// the "B" ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/expr/expression.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "tables/ellenorzes.h"
#include "tables/formula_engine.h"
#include "tables/hibakez.h"
#include "tools/shipped_model_fixture.h"
#include "tools/shipped_test_support.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

using ShippedForms = ShippedModelTest;

TEST_F(ShippedForms, EveryFormLoadsRecalculatesAndChecksEmptyWithoutFinding) {
    usePeriod(builtOnce() / "etalon");
    for (const char* form : {"MA", "MB", "MC", "MD", "MM", "ME", "ML", "MP", "E1", "E3", "E5", "E7", "E9", "E0", "EI", "EF",
                             "MAH", "MBH", "MDH", "MPH", "E1H", "E0H", "EFH"}) {
        kind("M", form[0] == 'M' ? form : "MA");
        kind("E", form[0] == 'E' ? form : "E1");
        stamp(form);
        ASSERT_TRUE(FELTOLT(form, "S")) << form;
        KISZAMOL(form, true);
        const CheckRun run = check(form);
        EXPECT_EQ(run.errors + run.warnings, 0) << form << ": " << firstMessage(run);
    }
}

TEST_F(ShippedForms, TheDemoPeriodRecalculatesToItsTotalsAndChecksClean) {
    usePeriod(shipped::demoFolder() / "RVD25" / "P0001");
    kind("M", "MA");
    kind("E", "E1");
    member("OSZLOPSZAM", Value(2));
    for (const char* form : {"MA", "E1"}) {
        stamp(form);
        ASSERT_TRUE(FELTOLT(form, "S")) << form;
        KISZAMOL(form, true);
    }
    // Column C is the previous year, D the current year.
    EXPECT_EQ(num(cellValue("MA", "K7", 'C')), 168240);
    EXPECT_EQ(num(cellValue("MA", "K7", 'D')), 205720);
    EXPECT_EQ(num(cellValue("MA", "K50", 'D')), 205720);
    EXPECT_EQ(num(cellValue("E1", "K15", 'C')), 32420);
    EXPECT_EQ(num(cellValue("E1", "K15", 'D')), 39170);
    for (const char* form : {"MA", "E1"}) {
        const CheckRun run = check(form);
        EXPECT_EQ(run.errors + run.warnings, 0) << form << ": " << firstMessage(run);
    }
    const CheckRun cross = runCrossCheck({"MA", "E1"});
    EXPECT_EQ(cross.errors + cross.warnings, 0) << firstMessage(cross);
    // The same checks find a broken balance.
    CELLATOMB_IR("MA", cellKey("K2460", 'D'), Value(39921.0));
    KISZAMOL("MA", true);
    EXPECT_GT(check("MA").errors, 0);
}

TEST_F(ShippedForms, TheDemoFiguresOnTheBBalanceSheetsCheckCleanAndBalance) {
    // The demo's "A" figures taken over line by line (the variants share their lines' ids):
    // every line a "B" form has the company enter, with the value the "A" form gives it.
    const fs::path period = shipped::demoFolder() / "RVD25" / "P0001";
    usePeriod(period);
    member("OSZLOPSZAM", Value(2));
    kind("E", "E1");
    for (const char* form : {"MA", "E1"}) {
        stamp(form);
        ASSERT_TRUE(FELTOLT(form, "S")) << form;
        KISZAMOL(form, true);
    }
    std::map<std::string, std::vector<std::string>> entered;  // form -> entered rows
    for (const auto& r : shipped::records("tabla.dbf", period))
        if (r.at("SZAMOLT").empty() && !r.at("OSZLOP").empty()) entered[r.at("TABLA")].push_back(r.at("SORAZ"));
    for (const char* form : {"MB", "MD"}) {
        kind("M", form);
        stamp(form);
        ASSERT_TRUE(FELTOLT(form, "S")) << form;
        ASSERT_FALSE(entered[form].empty()) << form;
        for (const std::string& row : entered[form])
            for (char column : {'C', 'D'}) CELLATOMB_IR(form, cellKey(row, column), cellValue("MA", row, column));
        KISZAMOL(form, true);
        // The balance-sheet total is the "A" variant's; G. = H. + I. + J. in both years.
        for (char column : {'C', 'D'}) {
            EXPECT_EQ(num(cellValue(form, "K7", column)), num(cellValue("MA", "K7", column))) << form << column;
            EXPECT_EQ(num(cellValue(form, "K2860", column)),
                      num(cellValue(form, "K9", column)) + num(cellValue(form, "K41", column)) + num(cellValue(form, "K2", column)))
                << form << column;
        }
        EXPECT_EQ(num(cellValue(form, "K7", 'D')), 205720) << form;
        const CheckRun run = check(form);
        EXPECT_EQ(run.errors + run.warnings, 0) << form << ": " << firstMessage(run);
        const CheckRun cross = runCrossCheck({form, "E1"});
        EXPECT_EQ(cross.errors + cross.warnings, 0) << form << ": " << firstMessage(cross);
        // A line typed wrong breaks the balance.
        CELLATOMB_IR(form, cellKey("K37", 'D'), Value(num(cellValue(form, "K37", 'D')) + 1));
        KISZAMOL(form, true);
        EXPECT_GT(check(form).errors, 0) << form;
    }
}

TEST_F(ShippedForms, TheDeferredTaxLineCarriesItsOwnSign) {
    // X/1. as the law gives it: an expense negative, an income positive, and D. = C - X + X/1.
    usePeriod(builtOnce() / "etalon");
    for (const auto& [form, income] : {std::pair{"E1", "K5001"}, std::pair{"E3", "K5001"}, std::pair{"E5", "K4"},
                                       std::pair{"E7", "K4"}, std::pair{"E9", "K4"}}) {
        kind("E", form);
        stamp(form);
        ASSERT_TRUE(FELTOLT(form, "S")) << form;
        CELLATOMB_IR(form, cellKey(income, 'C'), Value(1000.0));
        CELLATOMB_IR(form, cellKey("K5046", 'C'), Value(100.0));
        for (const auto& [deferred, result] : {std::pair{-30.0, 870.0}, std::pair{45.0, 945.0}}) {
            CELLATOMB_IR(form, cellKey("K93", 'C'), Value(deferred));
            KISZAMOL(form, true);
            EXPECT_EQ(num(cellValue(form, "K15", 'C')), result) << form << " " << deferred;
            const CheckRun run = check(form);
            EXPECT_EQ(run.errors + run.warnings, 0) << form << ": " << firstMessage(run);
        }
    }
}

TEST_F(ShippedForms, AnImbalanceInTheDemoBalanceSheetIsFoundAndItsListJumpsToTheAssets) {
    usePeriod(shipped::demoFolder() / "RVD25" / "P0001");
    kind("M", "MA");
    member("OSZLOPSZAM", Value(2));
    stamp("MA");
    ASSERT_TRUE(FELTOLT("MA", "S"));
    CELLATOMB_IR("MA", cellKey("K2460", 'D'), Value(39921.0));  // an amount typed wrong
    KISZAMOL("MA", true);
    CurrentTable current("MA");
    const CheckRun run = runInternalCheck(false);
    const auto balance = std::find_if(run.findings.begin(), run.findings.end(),
                                      [](const CheckFinding& f) { return f.shortMessage == term::cp852("Eszközök <> források"); });
    ASSERT_NE(balance, run.findings.end()) << firstMessage(run);
    EXPECT_FALSE(balance->warning);
    EXPECT_EQ(balance->table1, "MA");
    EXPECT_EQ(balance->row1, "K7");
    EXPECT_EQ(balance->row2, "K50");
    EXPECT_NE(balance->message.find(term::cp852("Számított érték: ")), std::string::npos);
    EXPECT_EQ(balance->message.find("<OSZLNEV>"), std::string::npos);
    // On the list, Enter in the first reference column asks for the correction at K7.
    int row = static_cast<int>(balance - run.findings.begin()) + 1;
    for (int i = 1; i < row; ++i) term->key(term::K_DOWN);
    term->key(term::K_ENTER);
    row = 1;
    EXPECT_EQ(HIBAKEZ(run, "B", row), "JAVIT1");
    EXPECT_EQ(run.findings[static_cast<size_t>(row - 1)].row1, "K7");
}

}  // namespace
}  // namespace vemo
