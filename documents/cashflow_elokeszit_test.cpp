// The cash-flow statement's computed columns before its entry: restored from the template, and
// opened for entry where the line's formula reads a cell the company lacks.
#include <gtest/gtest.h>

#include "documents/cashflow_elokeszit.h"
#include "tables/model_fixture.h"
#include "tables/model_io.h"

namespace vemo {
namespace {

class CashFlowPreparation : public ModelTest {
protected:
    std::string computed(const std::string& row) {
        model::OpenTables open("TEST_D44");
        table::WorkArea* rows = open.open("tabla", folder, "T_D44");
        return rows && model::seekIn(*rows, "egyediaz", tableKey("D44") + rowKey(row)) ? fieldText(*rows, "SZAMOLT") : "?";
    }
};

TEST_F(CashFlowPreparation, TemplateColumnsComeBackAndAFormulaMissingItsCellOpensItsColumn) {
    head("D44", "CNN");
    row("D44", "1", 10, "ABC");
    row("D44", "I", 20, "ABC", "");       // the template computes B and C of the section total
    row("D44", "X", 30, "ABC", "BC");
    formula("D44", "I", "B", "S('','1','B')");
    formula("D44", "X", "B", "IIF(S('','NINCS','B')>0,1,0)");  // compares a cell the table lacks
    formula("D44", "X", "C", "S('','1','C')");
    D44_KISZAMOL_SZIMULAL();
    EXPECT_EQ(computed("I"), "BC");
    EXPECT_EQ(computed("X"), "C") << "the column whose formula missed its cell is entered";
    EXPECT_EQ(computed("1"), "");
}

}  // namespace
}  // namespace vemo
