// Check routines of the notes' depreciation tables (D52, D54, D55, D57), the small-business tax
// tables (D59, D65, D68) and the rows of one table, written as tables: each routine compares
// an amount of the statements with an amount of the document tables once its gate holds (the
// tables filled, the depreciation method chosen in the notes).
#include "documents/kell_alap.h"

namespace vemo {
namespace {

using namespace kell;

// The depreciation method (question 445: 2370 or 2380) and the tax-sheet variant (question
// 440: 2340).
constexpr int kMethod = 445, kTaxVariant = 440;

enum class AmountTest {
    Approx,    // the amounts agree within one unit
    Exact,     // the amounts agree
    Negative,  // the statement amount is below zero (no table amount)
};

struct AmountRule {
    int number;
    const char* gate;  // tables that must be filled, separated by blanks
    int question, answer;  // the answer the question must have (0: none)
    const char* statement;
    const char* table;
    AmountTest test;
};

constexpr AmountRule kAmountRules[] = {
    {23, "T D57 D54", kMethod, 2370, "T K2500 D", "D57 7 F - D54 7 F", AmountTest::Approx},
    {24, "T D57 D54", kMethod, 2370, "T K2501 D", "D57 8 F - D54 9 F", AmountTest::Approx},
    {25, "T D57 D54", kMethod, 2370, "T K2502 D", "D57 9 F - D54 10 F", AmountTest::Approx},
    {26, "T D57 D54", kMethod, 2370, "T K2503 D", "D57 10 F - D54 11 F", AmountTest::Approx},
    {27, "T D57 D54", kMethod, 2370, "T K2504 D", "D57 11 F - D54 12 F", AmountTest::Approx},
    {28, "T D57 D54", kMethod, 2370, "T K2505 D", "D57 12 F - D54 13 F", AmountTest::Approx},
    {29, "M D57 D54", kMethod, 2370, "M K2020 EO", "D57 1 B - D54 1 B", AmountTest::Approx},
    {30, "M D57 D54", kMethod, 2370, "M K2020 TO", "D57 1 F - D54 1 F", AmountTest::Approx},
    {31, "M D57 D54", kMethod, 2370, "M K2030 EO", "D57 2 B - D54 2 B", AmountTest::Approx},
    {32, "M D57 D54", kMethod, 2370, "M K2030 TO", "D57 2 F - D54 2 F", AmountTest::Approx},
    {33, "M D57 D54", kMethod, 2370, "M K2040 EO", "D57 3 B - D54 3 B", AmountTest::Approx},
    {34, "M D57 D54", kMethod, 2370, "M K2040 TO", "D57 3 F - D54 3 F", AmountTest::Approx},
    {35, "M D57 D54", kMethod, 2370, "M K2050 EO", "D57 4 B - D54 4 B", AmountTest::Approx},
    {36, "M D57 D54", kMethod, 2370, "M K2050 TO", "D57 4 F - D54 4 F", AmountTest::Approx},
    {37, "M D57 D54", kMethod, 2370, "M K2060 EO", "D57 5 B - D54 5 B", AmountTest::Approx},
    {38, "M D57 D54", kMethod, 2370, "M K2060 TO", "D57 5 F - D54 5 F", AmountTest::Approx},
    {41, "M D57 D54", kMethod, 2370, "M K2090 EO", "D57 8 B - D54 9 B", AmountTest::Approx},
    {42, "M D57 D54", kMethod, 2370, "M K2090 TO", "D57 8 F - D54 9 F", AmountTest::Approx},
    {43, "M D57 D54", kMethod, 2370, "M K2100 EO", "D57 9 B - D54 10 B", AmountTest::Approx},
    {44, "M D57 D54", kMethod, 2370, "M K2100 TO", "D57 9 F - D54 10 F", AmountTest::Approx},
    {45, "M D57 D54", kMethod, 2370, "M K2110 EO", "D57 10 B - D54 11 B", AmountTest::Approx},
    {46, "M D57 D54", kMethod, 2370, "M K2110 TO", "D57 10 F - D54 11 F", AmountTest::Approx},
    {47, "M D57 D54", kMethod, 2370, "M K2120 EO", "D57 11 B - D54 12 B", AmountTest::Approx},
    {48, "M D57 D54", kMethod, 2370, "M K2120 TO", "D57 11 F - D54 12 F", AmountTest::Approx},
    {49, "M D57 D54", kMethod, 2370, "M K2130 EO", "D57 12 B - D54 13 B", AmountTest::Approx},
    {50, "M D57 D54", kMethod, 2370, "M K2130 TO", "D57 12 F - D54 13 F", AmountTest::Approx},
    {53, "M D52 D55", kMethod, 2380, "M K30 EO", "D52 1 B - D55 3 B", AmountTest::Approx},
    {54, "M D52 D55", kMethod, 2380, "M K30 TO", "D52 1 F - D55 3 F", AmountTest::Approx},
    {55, "M D52 D55", kMethod, 2380, "M K31 EO", "D52 2 B - D55 1 B", AmountTest::Approx},
    {56, "M D52 D55", kMethod, 2380, "M K31 TO", "D52 2 F - D55 1 F", AmountTest::Approx},
    {57, "M D57 D55", kMethod, 2380, "M K30 EO - M K2080 EO", "D57 7 B - D55 3 B", AmountTest::Approx},
    {58, "M D57 D55", kMethod, 2380, "M K30 TO - M K2080 TO", "D57 7 F - D55 3 F", AmountTest::Approx},
    {59, "M D57 D55", kMethod, 2380, "M K31 EO - M K2150 EO", "D57 14 B - D55 1 B", AmountTest::Approx},
    {60, "M D57 D55", kMethod, 2380, "M K31 TO - M K2150 TO", "D57 14 F - D55 1 F", AmountTest::Approx},
    {61, "M D52 D54", kMethod, 2370, "M K30 EO", "", AmountTest::Negative},
    {62, "M D52 D54", kMethod, 2370, "M K30 TO", "", AmountTest::Negative},
    {63, "M D52 D54", kMethod, 2370, "M K31 EO", "", AmountTest::Negative},
    {64, "M D52 D54", kMethod, 2370, "M K31 TO", "", AmountTest::Negative},
    {65, "D59", 0, 0, "TSZECS", "D59 6 F + D59 12 F", AmountTest::Approx},
    {66, "D59", 0, 0, "E K2000 TO", "D59 6 F + D59 12 F", AmountTest::Approx},
    {67, "D65", 0, 0, "TSZECS", "D65 1 F + D65 3 F", AmountTest::Approx},
    {68, "D65", 0, 0, "E K2000 TO", "D65 1 F + D65 3 F", AmountTest::Approx},
    {78, "T D68", 0, 0, "T K2511 D + T K2512 D + T K2513 D + T K2514 D + T K2515 D", "D68 3 B", AmountTest::Approx},
    {265, "D57 D54", kMethod, 2370, "M K30 TO - M K2080 TO", "D57 7 F - D54 7 F", AmountTest::Approx},
    {266, "D57 D54", kMethod, 2370, "M K30 EO - M K2080 EO", "D57 7 B - D54 7 B", AmountTest::Approx},
    {267, "D57 D54", kMethod, 2370, "M K31 TO - M K2150 TO", "D57 14 F - D54 15 F", AmountTest::Approx},
    {268, "D57 D54", kMethod, 2370, "M K31 EO - M K2150 EO", "D57 14 B - D54 15 B", AmountTest::Approx},
    {269, "D52 D54", kMethod, 2370, "M K30 TO - M K2080 TO", "D52 1 F - D54 7 F", AmountTest::Approx},
    {270, "D52 D54", kMethod, 2370, "M K30 EO - M K2080 EO", "D52 1 B - D54 7 B", AmountTest::Approx},
    {271, "D52 D54", kMethod, 2370, "M K31 TO - M K2150 TO", "D52 2 F - D54 15 F", AmountTest::Approx},
    {272, "D52 D54", kMethod, 2370, "M K31 EO - M K2150 EO", "D52 2 B - D54 15 B", AmountTest::Approx},
    {401, "", kTaxVariant, 2340, "T K2500 C", "D52 1 F", AmountTest::Exact},
    {402, "", kTaxVariant, 2340, "T K2501 C + T K2502 C + T K2503 C + T K2504 C + T K2505 C", "D52 2 F", AmountTest::Approx},
    {403, "D52 D55", kMethod, 2380, "T K2500 D", "D52 1 F - D55 3 F", AmountTest::Approx},
    {404, "D52 D55", kMethod, 2380, "T K2501 D + T K2502 D + T K2503 D + T K2504 D + T K2505 D", "D52 2 F - D55 1 F", AmountTest::Approx},
};

bool amountRule(const AmountRule& rule) {
    if (rule.question && ans(rule.question) != rule.answer) return false;
    if (!allFilled(rule.gate)) return false;
    const std::optional<double> statement = amount(rule.statement);
    if (!statement) return false;
    if (rule.test == AmountTest::Negative) return *statement < 0;
    const std::optional<double> table = amount(rule.table);
    if (!table) return false;
    return rule.test == AmountTest::Exact ? !exact(*statement, *table) : !approx(*statement, *table);
}

// Rows of one table: the first row may not exceed the second in columns B, C, D and F.
struct RowRule {
    int number;
    const char* table;
    const char* first;
    const char* second;
    bool missingEnds;  // a missing cell ends the check (else that column is passed)
};

constexpr RowRule kRowRules[] = {
    {446, "D57", "16", "7", false}, {447, "D57", "15", "14", false}, {448, "D52", "3", "1", true},
    {449, "D52", "4", "2", true},   {450, "D54", "8", "7", false},   {451, "D54", "16", "15", false},
    {452, "D55", "4", "3", false},  {453, "D55", "2", "1", false},
};

bool rowRule(const RowRule& rule) {
    for (const char* column : {"B", "C", "D", "F"}) {
        const std::optional<double> first = tableAmount(rule.table, rule.first, column), second = tableAmount(rule.table, rule.second, column);
        if (!first || !second) {
            if (rule.missingEnds) return false;
            continue;
        }
        if (*first > *second) return true;
    }
    return false;
}

// Routine 120: columns B and C of a table of the row's parameter agree row by row, then the
// sum rule of D92 and D95.
bool columnsAgree() {
    const std::string table = row().parameter;
    for (const char* r : {"1", "2", "3", "5", "6"}) {
        const std::optional<double> b = tableAmount(table, r, "B"), c = tableAmount(table, r, "C");
        if (b && c && !exact(*b, *c)) return true;
    }
    const std::optional<double> b4 = tableAmount(table, "4", "B"), b7 = tableAmount(table, "7", "B"), c4 = tableAmount(table, "4", "C");
    if (!b4 || !b7 || !c4) return false;
    if (table == "D92") return !exact(*b4 + *b7, *c4);
    if (table == "D95") return *b4 + *b7 > *c4;
    return false;
}

// Routine 123: an amount in column D of a table of the row's parameter without its column E.
bool amountWithoutNote() {
    const std::string table = row().parameter;
    for (const char* r : {"1", "2", "3", "4", "5", "6"}) {
        const std::optional<double> d = tableAmount(table, r, "D");
        if (d && *d != 0 && emptyCell(table, r, "E")) return true;
    }
    return false;
}

}  // namespace

void ecsRutinok(KellRutinok& r) {
    for (const AmountRule& rule : kAmountRules) r.push_back({rule.number, [&rule] { return amountRule(rule); }});
    for (const RowRule& rule : kRowRules) r.push_back({rule.number, [&rule] { return rowRule(rule); }});
    r.push_back({120, columnsAgree});
    r.push_back({123, amountWithoutNote});
}

}  // namespace vemo
