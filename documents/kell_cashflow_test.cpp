// The check routines of the cash-flow statement, of the take-over of document tables and of
// their correction rows, and of the answers on the liabilities K42 and K43.
#include <gtest/gtest.h>

#include "documents/kell_fixture.h"
#include "domain/cella.h"
#include "platform/runtime/stand_in.h"

namespace vemo {
namespace {

using CashFlow = RoutineTest;

// Last period's take-over of D44 would write 100 into row 1 column B.
Value plannedTakeOver(Args& a) {
    if (a.size() > 2) a.ref(2) = Value::array({Value::array({Value("D44"), Value("1"), Value("B"), Value(100)})});
    return Value(true);
}

// The source cell of the take-over rules: the kind letter of its table noted, a missing cell
// marked.
Value sourceCell(Args& a) {
    const Value v = CELLA(a[0], a[1], a[2], {}, {}, true);
    if (Value* kinds = memvars().find("FORRASTABLA")) *kinds = Value(std::string(kinds->asText()) + std::string(a[0].asText()).substr(0, 1));
    if (v.isNil())
        if (Value* missing = memvars().find("ATVETHIB")) *missing = Value(true);
    return v.isNil() ? Value(0) : v;
}

kc::Step balance(const char* row, double v) { return kc::amount("M", row, "TO", v); }
// A this-year take-over rule: the target cell of a table from the expression.
kc::Step rule(const char* target, const char* row, const char* column, const char* expression, const char* source = "") {
    return [=](RoutineTest& t) {
        t.record(t.standardFolder(), "atadas", {{"TIPUS", Value("T")}, {"FOGADT", Value(target)}, {"FOGADS", Value(row)}, {"FOGADO", Value(column)},
                                     {"KIF", Value(expression)}, {"ATADT", Value(source)}});
    };
}

TEST_F(CashFlow, TheCashFlowStatementAndItsSupportTables) {
    const StandIn plan("TABLAATAD_TAVALYI", plannedTakeOver);
    auto support = [](RoutineTest& t) {
        t.titledTable("D44X9", "Befektetési cash flow");
        for (auto [table, row] : std::vector<std::pair<const char*, const char*>>{
                 {"D44X6", "4"}, {"D44X7", "11"}, {"D44X9", "6"}, {"D44X10", "20"}, {"D44X14", "29"}, {"D44X21", "9"}, {"D44X14", "22"}})
            t.tableCell(table, row, "B", Value(1));
    };
    run({
        {331, {}, kc::cell("D44", "1", "B", 100), kc::cell("D44", "1", "B", 101)},
        {332, {}, kc::all(kc::cell("D44", "1", "B", 1), support), kc::cell("D44X9", "6", "B", 0), "Befektetési cash flow"},
        {334, {}, kc::all(kc::cell("D44", "1", "B", 1), support), kc::cell("D44X14", "22", "B", 0)},
    });
}

TEST_F(CashFlow, TablesAgainstTheirTakeOverRules) {
    const StandIn source("KK", sourceCell);
    run({
        {338, {6013}, kc::all([](RoutineTest& t) { t.titledTable("D1000", "Immateriális javak"); }, rule("D1000", "1", "C", "KK('M','K30','TO')"),
                           balance("K30", 0)),
         balance("K30", 5), "Immateriális javak"},
        {339, {6000},
         kc::all([](RoutineTest& t) { t.titledTable("D1000", "Immateriális javak"); t.attach(6000, "D1000"); },
              rule("D1000", "1", "C", "KK('M','K30','TO')"), balance("K30", 5), kc::cell("D1000", "1", "C", 5),
              kc::text("D1000", "1", "A", "Nyitó")),
         kc::cell("D1000", "1", "C", 6),
         "Immateriális javak táblázat - Nyitó sor C.oszlop és mérleg\nHasználja a táblánál az adatátvétel funkciót? (Alt-A)"},
        {939, {6000},
         kc::all([](RoutineTest& t) { t.titledTable("D1000", "Immateriális javak"); t.titledTable("D52", "Értékcsökkenés"); },
              kc::attach(6000, "D1000"), rule("D1000", "1", "C", "KK('D52','1','F')", "D52"), kc::cell("D52", "1", "F", 7),
              kc::cell("D1000", "1", "C", 7), kc::text("D1000", "1", "A", "Nyitó")),
         kc::cell("D1000", "1", "C", 8),
         "Immateriális javak táblázat - Nyitó sor C.oszlop és Értékcsökkenés táblázat\n"
         "Használja a táblánál az adatátvétel funkciót?  (Alt-A)"},
    });
    reset();
    rule("D1000", "1", "C", "KK('M','K30','TO')")(*this);
    amount("M", "K30", "TO", 5);
    EXPECT_FALSE(finds(338, {6220})) << "a table the answer does not name";
}

TEST_F(CashFlow, CorrectionRowsAndTheLiabilitiesAnswers) {
    run({
        {340, {4000},
         kc::all([](RoutineTest& t) { t.attach(4000, "D600"); t.correctionRow("D600", "5"); }, kc::cell("D600", "1", "B", 3), kc::cell("D600", "5", "B", 2)),
         kc::cell("D600", "5", "B", 0)},
        {341, {}, kc::all([](RoutineTest& t) { t.attach(4652, "D601"); t.answer(360, 4621); }, kc::cell("D601", "1", "B", 3)),
         kc::reanswer(360, 4620)},
        {361, {0, 300, 0, "1"}, kc::all([](RoutineTest& t) { t.answer(300, 1); }, balance("K43", 5)), kc::reanswer(300, 0)},
        {361, {0, 300, 0, "2"},
         kc::all([](RoutineTest& t) {
             t.answer(300, 1);
             t.answerRecord(300, 3250, "Saját szöveg.");
             t.answerRecord(300, 3250, "Ajánlott szöveg.", "Válasz", 0, true);
         }, balance("K42", 5)),
         [](RoutineTest& t) { t.answerRecord(300, 3250, "Ajánlott szöveg."); }},
        {361, {0, 300, 0, "4"}, kc::all([](RoutineTest& t) { t.answer(300, 0); }, balance("K43", 5)), balance("K42", 1)},
    });
}

}  // namespace
}  // namespace vemo
