// The advances of a return as the advance query finds them due in a month: the month tables,
// the moves one month later and the check of the month asked for.
#include "returns/elolegek.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/term/utf8.h"

namespace vemo {
namespace {

// A return's cells: row -> column C.
struct Cells {
    std::map<std::string, Value> c;
    AdvanceCells reader() const {
        return [this](const std::string& row, char column) {
            const auto it = c.find(row);
            return column == 'C' && it != c.end() ? it->second : Value();
        };
    }
};

TEST(AdvanceShift, EveryMonthMovesOneLaterAndTheFirstIsLeftEmpty) {
    std::vector<double> months{10, 20, 30, 0};
    ELCSUSZTAT(months);
    EXPECT_EQ(months, (std::vector<double>{0, 10, 20, 30})) << "the first month does not keep its amount";
    std::vector<double> none;
    ELCSUSZTAT(none);
    EXPECT_TRUE(none.empty());
}

TEST(AdvanceShift, TheDueMonthMustLieAfterTheSubjectYear) {
    EXPECT_EQ(dueMonthError(2025, 2026, 7), "");
    EXPECT_EQ(dueMonthError(2025, 2025, 7), term::cp852("Hibás év."));
    EXPECT_EQ(dueMonthError(2025, 2026, 13), term::cp852("Hibás hónap."));
    EXPECT_EQ(dueMonthError(2025, 2026, 0), term::cp852("Hibás hónap."));
}

TEST(OrdinaryReturnAdvances, KindsByMonthWithTheirMoves) {
    // Return year 2025: month 1 is July 2026.
    Cells r;
    r.c["0610"] = Value(100.0);   // kind 1, month 1
    r.c["0605"] = Value(300.0);   // kind 4, month 3, moves to month 4
    r.c["0648"] = Value(50.0);    // kind 3, month 1, stays unless quarterly
    r.c["06100"] = Value(7.0);    // kind 6, month 24 (the row after 0699), moves to 25
    r.c["0677"] = Value(6.0);     // kind 6, month 1, moves to 2
    r.c["06108"] = Value(9.0);    // kind 7, month 1
    const auto due = [&](int y, int m) { return ordinaryReturnAdvances(r.reader(), 2025, y, m); };
    EXPECT_EQ(due(2026, 7), (std::array<double, 3>{150, 0, 9}));
    EXPECT_EQ(due(2026, 8), (std::array<double, 3>{0, 6, 0})) << "an innovation advance is due a month later";
    EXPECT_EQ(due(2026, 9), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(due(2026, 10), (std::array<double, 3>{300, 0, 0})) << "a quarterly advance is due a month later";
    EXPECT_EQ(due(2028, 7), (std::array<double, 3>{0, 7, 0})) << "the 25th month takes the moved 24th";
    EXPECT_EQ(due(2026, 6), (std::array<double, 3>{0, 0, 0})) << "before the table";
    EXPECT_EQ(due(2028, 8), (std::array<double, 3>{0, 0, 0})) << "after the table";
    r.c["0645"] = Value("X");
    r.c["06105"] = Value("X");
    EXPECT_EQ(due(2026, 7), (std::array<double, 3>{100, 0, 0})) << "quarterly payers' kinds 3 and 7 move";
    EXPECT_EQ(due(2026, 8), (std::array<double, 3>{50, 6, 9}));
}

TEST(OrdinaryReturnAdvances, OnlyAnInnovationAdvanceLeavesTheFirstAmountEmpty) {
    Cells r;
    r.c["0677"] = Value(40.0);
    const auto due = ordinaryReturnAdvances(r.reader(), 2025, 2026, 8);
    EXPECT_EQ(due[0], 0);
    EXPECT_EQ(due[1], 40);
}

TEST(ClosingReturnAdvances, FortyTwoMonthsFromJanuaryWithoutTheLastRow) {
    Cells r;
    r.c["01159"] = Value(11.0);   // kind 1, month 1: always moves
    r.c["01301"] = Value(22.0);   // kind 2, month 1
    r.c["01199"] = Value(33.0);   // kind 1, month 41: moves into 42
    r.c["01200"] = Value(99.0);   // a 42nd row is never read
    const auto due = [&](int y, int m) { return closingReturnAdvances(r.reader(), 2025, y, m); };
    EXPECT_EQ(due(2025, 1), (std::array<double, 2>{0, 22}));
    EXPECT_EQ(due(2025, 2), (std::array<double, 2>{11, 0}));
    EXPECT_EQ(due(2028, 6), (std::array<double, 2>{33, 0}));
    r.c["01285"] = Value("X");
    EXPECT_EQ(due(2025, 2), (std::array<double, 2>{11, 22}));
}

}  // namespace
}  // namespace vemo
