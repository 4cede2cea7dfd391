// The functions the stored checks of the documents call: EGYENLO's tolerances, TABLAOSSZESEN,
// ALT_ELL with the calls it guards (parentheses nested in their arguments included) and
// ADOTTVALASZ.
#include "documents/ell_kifejezesek.h"

#include <gtest/gtest.h>

#include "documents/kell_fixture.h"
#include "platform/expr/expression.h"

namespace vemo {
namespace {

using CheckFunctions = RoutineTest;

TEST(Egyenlo, ToleratesExactlyOneUnitOnlyInTheLooseMode) {
    struct Case {
        double a, b;
        const char* mode;
        bool equal;
    };
    for (const Case& c : {Case{100, 101, "picit", true}, Case{100, 99, "picit", true}, Case{100, 100.5, "picit", false},
                          Case{100, 102, "picit", false}, Case{100, 101, "", false}, Case{100, 100, "", true},
                          Case{100, 101, "nagyon", false}, Case{0.1 + 0.2, 0.3, "nagyon", true}, Case{100, 0, "<=", true},
                          Case{100, 150, "<=", false}, Case{100, 100, "<=", true}}) {
        const Value args[] = {Value(c.a), Value(c.b), Value(c.mode)};
        EXPECT_EQ(EGYENLO(args).asLogical(), c.equal) << c.a << " " << c.b << " " << c.mode;
    }
    const Value missing[] = {Value(), Value(1), Value("picit")};
    EXPECT_TRUE(EGYENLO(missing).isNil()) << "a missing number gives nothing";
}

TEST_F(CheckFunctions, EgyenloOfCellsHoldsWhenATableIsNotFilled) {
    amount("M", "K6", "TO", 100);
    auto cells = [](const char* table2) {
        const Value args[] = {Value("M"), Value("K6"), Value("TO"), Value(table2), Value("1"), Value("B"), Value("picit")};
        return EGYENLO(args).asLogical();
    };
    EXPECT_TRUE(cells("D500")) << "D500 is not filled";
    tableCell("D500", "1", "B", Value(102));
    EXPECT_FALSE(cells("D500"));
    tableCell("D500", "1", "B", Value(101));
    EXPECT_TRUE(cells("D500"));
    EXPECT_TRUE(cells("D501")) << "a table with no such row";
}

TEST_F(CheckFunctions, TablaosszesenLeavesOutSeparatorsTotalsAndTheRowsNamed) {
    EXPECT_EQ(TABLAOSSZESEN("D500", "B", {}, 7), 7) << "no rows: the default";
    for (const auto& [row, v] : std::vector<std::pair<const char*, double>>{{"1", 10}, {"2", 20}, {"3", 30}, {"800001", 1000}, {"999999", 60}})
        tableCell("D500", row, "B", Value(v));
    EXPECT_EQ(TABLAOSSZESEN("D500", "B"), 60);
    EXPECT_EQ(TABLAOSSZESEN("D500", "B", {"2"}), 40);
    EXPECT_EQ(expr::evaluate("TABLAOSSZESEN('D500', 'B', '1,3')").asNumber(), 20);
}

TEST_F(CheckFunctions, AltEllGuardsEveryCellCallWholeWithItsNestedParentheses) {
    amount("M", "K6", "TO", 100);
    amount("M", "K7", "TO", 100);
    struct Case {
        const char* check;
        bool finding;
    };
    for (const Case& c : {
             // A comparison that fails is a finding; a call's argument with parentheses of its own
             // belongs to the call, not up to its first ")".
             Case{"!EGYENLO(CELLA('M','K6','TO'), (99 + (1)), 'nagyon')", false},
             Case{"!EGYENLO(CELLA('M','K6','TO'), (98 + (1)), 'nagyon')", true},
             Case{"!EGYENLO(CELLA('M','K6','TO'), (98 + (1)), 'picit')", false},
             Case{"!EGYENLO('M','K6','TO','M','K7','TO')", false},
             Case{"CELLA('M','K6','TO') > (CELLA('M','K7','TO') - (1))", true},
             // A cell with no data: never a finding, whatever the rest says.
             Case{"CELLA('M','K99','TO') = 0 .OR. .T.", false},
             Case{"!EGYENLO(CELLA('M','K6','TO'), CELLA('D999','1','B'))", false},
             // Without cell calls the check is evaluated as it is; what is not a logical is no finding.
             Case{".T.", true},
             Case{"'igen'", false},
             Case{"1 / 0 > 0", false},
             Case{"CELLA('M','K6','TO') >", false},  // does not compile
         }) {
        EXPECT_EQ(ALT_ELL(c.check), c.finding) << c.check;
        EXPECT_EQ(expr::evaluate(std::string("ALT_ELL(\"") + c.check + "\")").asLogical(), c.finding) << c.check;
    }
    EXPECT_EQ(guardedCheck("!EGYENLO(CELLA('M','K6','TO'), (99 + (1)), 'nagyon')").guards.size(), 2u);
}

TEST_F(CheckFunctions, AdottvalaszAsksTheCheckedDocumentOrAnotherKind) {
    answer(100, 1001);
    answer(101, 0);
    answer(3500, 8700, {}, "dokh");
    ASSERT_TRUE(DOKSINYIT("ROUTINE", "K", "A"));
    EXPECT_TRUE(ADOTTVALASZ(100));
    EXPECT_TRUE(ADOTTVALASZ(101)) << "the question exists";
    EXPECT_FALSE(ADOTTVALASZ(102));
    EXPECT_TRUE(ADOTTVALASZ(100, {1000, 1001}));
    EXPECT_FALSE(ADOTTVALASZ(100, {1002}));
    EXPECT_FALSE(ADOTTVALASZ(102, {0})) << "a missing question has no answer";
    EXPECT_TRUE(ADOTTVALASZ(3500, {8700}, "H"));
    EXPECT_FALSE(ADOTTVALASZ(3500, {8701}, "H"));
    EXPECT_TRUE(expr::evaluate("ADOTTVALASZ(100, '1001,1002')").asLogical());
    EXPECT_NE(documentArea("dok"), nullptr) << "the checked document stays open";
}

}  // namespace
}  // namespace vemo
