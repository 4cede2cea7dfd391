// The check routines of the depreciation and small-business tax tables against the statements,
// and of the rows of one table: each with data it passes and the change that breaks it.
#include <gtest/gtest.h>

#include "documents/kell_fixture.h"

namespace vemo {
namespace {

using Depreciation = RoutineTest;

// A cell as the routines name it: a statement kind (M E T) or a table code, row, column.
struct C {
    const char* table;
    const char* row;
    const char* column;
};

// A one-character name is a statement kind (M, E, T) and anything longer a document-table code, so
// put writes the first through amount and the second through tableCell.
bool isStatement(const char* t) { return std::string_view(t).size() == 1; }

// The statement side gets 1000 in its first cell (0 in the others), the table side 1001
// (tolerated) or, broken, 1002; an exact comparison gets 1000 and, broken, 1001. The table
// side's other cells hold 7 (a table of zeros is not filled), the first cell makes up for them.
struct AmountCase {
    int routine;
    int question, answer;  // the gate's answer (0: none)
    // Only the first cell of each side carries the tested amount, so the order must match the
    // rule's expression, with the minuend first.
    std::vector<C> statement, table;
    // For Exact rules such as 401, where a difference of one unit already has to be a finding.
    bool exact = false;
    bool tableSum = false;  // the table side adds its cells (else the first less the others)
};

void put(RoutineTest& t, const C& c, double v) {
    if (isStatement(c.table)) t.amount(c.table, c.row, c.column, v);
    else t.tableCell(c.table, c.row, c.column, Value(v));
}

// Each AmountCase becomes one Case with the default check row; the passing step gives both sides
// equal amounts and the failing step moves only the table side.
std::vector<RoutineTest::Case> amountCases(const std::vector<AmountCase>& all) {
    std::vector<RoutineTest::Case> out;
    for (const AmountCase& a : all) {
        // The other table cells hold 7 each, and the first cell offsets them so the table side
        // still comes to the wanted value. With "D57 7 F - D54 7 F" and value 1001, others is 7,
        // the first cell gets 1008, and 1008 - 7 = 1001. With a sum over two cells, others is -7
        // and 994 + 7 = 1001.
        const double others = 7.0 * static_cast<double>(a.table.size() - 1) * (a.tableSum ? -1 : 1);
        // The lambda captures the case by value, so each Case keeps its own cells after the cases
        // vector is gone.
        auto table = [a, others](RoutineTest& t, double value) {
            put(t, a.table[0], value + others);
            // The 7s keep every table on the side non-zero, so the rule's gate of filled tables
            // holds.
            for (size_t i = 1; i < a.table.size(); ++i) put(t, a.table[i], 7);
        };
        out.push_back({a.routine, {},
                       [a, table](RoutineTest& t) {
                           // The question is answered only in the passing step; run applies the
                           // failing step on top of it without a reset, so the answer still holds
                           // there.
                           if (a.question) t.answer(a.question, a.answer);
                           // The extra statement cells get 0, so a difference or a sum on the
                           // statement side still comes to 1000.
                           for (size_t i = 0; i < a.statement.size(); ++i) put(t, a.statement[i], i == 0 ? 1000 : 0);
                           // 1001 against 1000 lies within the one unit that approx tolerates. An
                           // exact rule gets 1000 instead.
                           table(t, a.exact ? 1000 : 1001);
                       },
                       [a, table](RoutineTest& t) { table(t, a.exact ? 1001 : 1002); }});
    }
    return out;
}

TEST_F(Depreciation, TablesAgainstTheStatements) {
    // These are the answers of question 445 that the depreciation rules test: 2370 gates the D54
    // rules and 2380 the D55 rules.
    constexpr int kMethod = 445, kLinear = 2370, kOther = 2380;
    std::vector<AmountCase> cases = {
        {23, kMethod, kLinear, {{"T", "K2500", "D"}}, {{"D57", "7", "F"}, {"D54", "7", "F"}}},
        {29, kMethod, kLinear, {{"M", "K2020", "EO"}}, {{"D57", "1", "B"}, {"D54", "1", "B"}}},
        {30, kMethod, kLinear, {{"M", "K2020", "TO"}}, {{"D57", "1", "F"}, {"D54", "1", "F"}}},
        {53, kMethod, kOther, {{"M", "K30", "EO"}}, {{"D52", "1", "B"}, {"D55", "3", "B"}}},
        {54, kMethod, kOther, {{"M", "K30", "TO"}}, {{"D52", "1", "F"}, {"D55", "3", "F"}}},
        {55, kMethod, kOther, {{"M", "K31", "EO"}}, {{"D52", "2", "B"}, {"D55", "1", "B"}}},
        {56, kMethod, kOther, {{"M", "K31", "TO"}}, {{"D52", "2", "F"}, {"D55", "1", "F"}}},
        {57, kMethod, kOther, {{"M", "K30", "EO"}, {"M", "K2080", "EO"}}, {{"D57", "7", "B"}, {"D55", "3", "B"}}},
        {58, kMethod, kOther, {{"M", "K30", "TO"}, {"M", "K2080", "TO"}}, {{"D57", "7", "F"}, {"D55", "3", "F"}}},
        {59, kMethod, kOther, {{"M", "K31", "EO"}, {"M", "K2150", "EO"}}, {{"D57", "14", "B"}, {"D55", "1", "B"}}},
        {60, kMethod, kOther, {{"M", "K31", "TO"}, {"M", "K2150", "TO"}}, {{"D57", "14", "F"}, {"D55", "1", "F"}}},
        {65, 0, 0, {{"T", "K2510", "C"}, {"T", "K2511", "C"}, {"T", "K2512", "C"}, {"T", "K2513", "C"}, {"T", "K2514", "C"}, {"T", "K2516", "C"}},
         {{"D59", "6", "F"}, {"D59", "12", "F"}}, false, true},
        {66, 0, 0, {{"E", "K2000", "TO"}}, {{"D59", "6", "F"}, {"D59", "12", "F"}}, false, true},
        {67, 0, 0, {{"T", "K2510", "C"}, {"T", "K2511", "C"}, {"T", "K2512", "C"}, {"T", "K2513", "C"}, {"T", "K2514", "C"}, {"T", "K2516", "C"}},
         {{"D65", "1", "F"}, {"D65", "3", "F"}}, false, true},
        {68, 0, 0, {{"E", "K2000", "TO"}}, {{"D65", "1", "F"}, {"D65", "3", "F"}}, false, true},
        {78, 0, 0, {{"T", "K2511", "D"}, {"T", "K2512", "D"}, {"T", "K2513", "D"}, {"T", "K2514", "D"}, {"T", "K2515", "D"}},
         {{"D68", "3", "B"}}},
        {265, kMethod, kLinear, {{"M", "K30", "TO"}, {"M", "K2080", "TO"}}, {{"D57", "7", "F"}, {"D54", "7", "F"}}},
        {266, kMethod, kLinear, {{"M", "K30", "EO"}, {"M", "K2080", "EO"}}, {{"D57", "7", "B"}, {"D54", "7", "B"}}},
        {267, kMethod, kLinear, {{"M", "K31", "TO"}, {"M", "K2150", "TO"}}, {{"D57", "14", "F"}, {"D54", "15", "F"}}},
        {268, kMethod, kLinear, {{"M", "K31", "EO"}, {"M", "K2150", "EO"}}, {{"D57", "14", "B"}, {"D54", "15", "B"}}},
        {269, kMethod, kLinear, {{"M", "K30", "TO"}, {"M", "K2080", "TO"}}, {{"D52", "1", "F"}, {"D54", "7", "F"}}},
        {270, kMethod, kLinear, {{"M", "K30", "EO"}, {"M", "K2080", "EO"}}, {{"D52", "1", "B"}, {"D54", "7", "B"}}},
        {271, kMethod, kLinear, {{"M", "K31", "TO"}, {"M", "K2150", "TO"}}, {{"D52", "2", "F"}, {"D54", "15", "F"}}},
        {272, kMethod, kLinear, {{"M", "K31", "EO"}, {"M", "K2150", "EO"}}, {{"D52", "2", "B"}, {"D54", "15", "B"}}},
        {401, 440, 2340, {{"T", "K2500", "C"}}, {{"D52", "1", "F"}}, true},
        {402, 440, 2340, {{"T", "K2501", "C"}, {"T", "K2502", "C"}, {"T", "K2503", "C"}, {"T", "K2504", "C"}, {"T", "K2505", "C"}},
         {{"D52", "2", "F"}}},
        {403, kMethod, kOther, {{"T", "K2500", "D"}}, {{"D52", "1", "F"}, {"D55", "3", "F"}}},
        {404, kMethod, kOther, {{"T", "K2501", "D"}, {"T", "K2502", "D"}, {"T", "K2503", "D"}, {"T", "K2504", "D"}, {"T", "K2505", "D"}},
         {{"D52", "2", "F"}, {"D55", "1", "F"}}},
    };
    // The tax sheet's rows K2501 to K2505 against D57 rows 8 to 12 less D54 rows 9 to 13.
    for (int i = 0; i < 5; ++i) {
        static const char* const kTax[] = {"K2501", "K2502", "K2503", "K2504", "K2505"};
        static const char* const k57[] = {"8", "9", "10", "11", "12"};
        static const char* const k54[] = {"9", "10", "11", "12", "13"};
        // Routines 24 to 28 pair tax-sheet rows K2501 to K2505 with D57 rows 8 to 12 and D54 rows
        // 9 to 13.
        cases.push_back({24 + i, kMethod, kLinear, {{"T", kTax[i], "D"}}, {{"D57", k57[i], "F"}, {"D54", k54[i], "F"}}});
    }
    // The balance-sheet rows against D57 and D54, last year in column B, this year in F.
    static const char* const kRows3138[] = {"K2030", "K2040", "K2050", "K2060"};
    static const char* const kTables3138[] = {"2", "3", "4", "5"};
    for (int i = 0; i < 4; ++i) {
        // Odd routine numbers take the last-year column EO against table column B, and even
        // numbers take TO against column F.
        cases.push_back({31 + 2 * i, kMethod, kLinear, {{"M", kRows3138[i], "EO"}}, {{"D57", kTables3138[i], "B"}, {"D54", kTables3138[i], "B"}}});
        cases.push_back({32 + 2 * i, kMethod, kLinear, {{"M", kRows3138[i], "TO"}}, {{"D57", kTables3138[i], "F"}, {"D54", kTables3138[i], "F"}}});
    }
    static const char* const kRows4150[] = {"K2090", "K2100", "K2110", "K2120", "K2130"};
    static const char* const k57[] = {"8", "9", "10", "11", "12"};
    static const char* const k54[] = {"9", "10", "11", "12", "13"};
    for (int i = 0; i < 5; ++i) {
        // From routine 41 on, the D54 row runs one ahead of the D57 row, as in the rule table.
        cases.push_back({41 + 2 * i, kMethod, kLinear, {{"M", kRows4150[i], "EO"}}, {{"D57", k57[i], "B"}, {"D54", k54[i], "B"}}});
        cases.push_back({42 + 2 * i, kMethod, kLinear, {{"M", kRows4150[i], "TO"}}, {{"D57", k57[i], "F"}, {"D54", k54[i], "F"}}});
    }
    // run resets the company before each case, so cases cannot see one another's cells.
    run(amountCases(cases));
}

TEST_F(Depreciation, TheMethodAndTheFilledTablesGateTheComparison) {
    amount("T", "K2500", "D", 1000);
    tableCell("D57", "7", "F", Value(5000));
    tableCell("D54", "7", "F", Value(7));
    // Question 445 is not answered yet, so the question gate fails before any amount is read.
    EXPECT_FALSE(finds(23)) << "no method chosen";
    answer(445, 2380);
    EXPECT_FALSE(finds(23)) << "the other method";
    // reset empties every table, so the cells are written again after the answer.
    reset();
    answer(445, 2370);
    amount("T", "K2500", "D", 1000);
    tableCell("D57", "7", "F", Value(5000));
    // The gate "T D57 D54" needs D54 to be filled, so D54 with no cell stops the routine before
    // comparing.
    EXPECT_FALSE(finds(23)) << "D54 not filled";
    tableCell("D54", "7", "F", Value(7));
    // Now the table side is 5000 - 7 = 4993 against a statement of 1000, which is far outside one
    // unit, so the routine has a finding.
    EXPECT_TRUE(finds(23));
}

TEST_F(Depreciation, NegativeAmountsAndRowsOfOneTable) {
    std::vector<Case> cases;
    static const std::pair<const char*, const char*> kNegative[] = {{"K30", "EO"}, {"K30", "TO"}, {"K31", "EO"}, {"K31", "TO"}};
    for (int i = 0; i < 4; ++i) {
        const char* row = kNegative[i].first;
        const char* column = kNegative[i].second;
        cases.push_back({61 + i, {},
                         [row, column](RoutineTest& t) {
                             t.answer(445, 2370);
                             // The 1s in D52 and D54 make the gate "M D52 D54" hold; the Negative
                             // rules read no table amount.
                             t.tableCell("D52", "1", "B", Value(1));
                             t.tableCell("D54", "1", "B", Value(1));
                             // An amount of 0 is not below zero, so nothing is found. The failing
                             // step's -1 is below zero.
                             t.amount("M", row, column, 0);
                         },
                         [row, column](RoutineTest& t) { t.amount("M", row, column, -1); }});
    }
    struct RowCase {
        int routine;
        const char* table;
        const char* first;
        const char* second;
    };
    for (const RowCase& r : {RowCase{446, "D57", "16", "7"}, RowCase{447, "D57", "15", "14"}, RowCase{448, "D52", "3", "1"},
                             RowCase{449, "D52", "4", "2"}, RowCase{450, "D54", "8", "7"}, RowCase{451, "D54", "16", "15"},
                             RowCase{452, "D55", "4", "3"}, RowCase{453, "D55", "2", "1"}}) {
        cases.push_back({r.routine, {},
                         [r](RoutineTest& t) {
                             // Equal amounts in every compared column mean the first row exceeds
                             // the second nowhere. Writing all four columns also keeps routines
                             // 448 and 449 from stopping at a missing cell.
                             for (const char* c : {"B", "C", "D", "F"}) {
                                 t.tableCell(r.table, r.first, c, Value(10));
                                 t.tableCell(r.table, r.second, c, Value(10));
                             }
                             t.tableCell(r.table, r.first, "E", Value(99));  // column E is not compared
                         },
                         [r](RoutineTest& t) { t.tableCell(r.table, r.first, "F", Value(11)); }});
    }
    // The row's parameter names the table that routine 120 reads.
    cases.push_back({120, {0, 0, 0, "D92"},
                     [](RoutineTest& t) {
                         // Rows 1, 2, 3, 5 and 6 agree in columns B and C, so only the sum rule
                         // can decide the case.
                         for (const char* r : {"1", "2", "3", "5", "6"}) {
                             t.tableCell("D92", r, "B", Value(7));
                             t.tableCell("D92", r, "C", Value(7));
                         }
                         // B4 + B7 = 3 + 2 = 5, which matches C4 exactly as D92 requires. The
                         // failing step's C4 of 4 no longer matches.
                         t.tableCell("D92", "4", "B", Value(3));
                         t.tableCell("D92", "7", "B", Value(2));
                         t.tableCell("D92", "4", "C", Value(5));
                     },
                     [](RoutineTest& t) { t.tableCell("D92", "4", "C", Value(4)); }});
    cases.push_back({120, {0, 0, 0, "D95"},
                     [](RoutineTest& t) {
                         t.tableCell("D95", "4", "B", Value(3));
                         t.tableCell("D95", "7", "B", Value(2));
                         t.tableCell("D95", "4", "C", Value(6));  // D95: only a sum above C4 is wrong
                     },
                     [](RoutineTest& t) { t.tableCell("D95", "2", "C", Value(1)); }});
    cases.push_back({123, {0, 0, 0, "D93"},
                     [](RoutineTest& t) {
                         // Row 3 has its D amount together with an E cell, so nothing is found.
                         // The failing step adds a D amount in row 5, whose E cell stays empty.
                         t.tableCell("D93", "3", "D", Value(100));
                         t.tableCell("D93", "3", "E", Value(1));
                     },
                     [](RoutineTest& t) { t.tableCell("D93", "5", "D", Value(1)); }});
    // Each case must pass on its passing data and find on the failing data laid over it.
    run(cases);
}

}  // namespace
}  // namespace vemo
