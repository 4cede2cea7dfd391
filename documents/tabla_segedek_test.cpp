// The column-shifted auxiliary copy of a table and the cell reader of stored expressions.
#include <gtest/gtest.h>

#include "documents/tabla_segedek.h"
#include "tables/model_fixture.h"
#include "tables/model_io.h"

namespace vemo {
namespace {

class TablaSegedek : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        head("D70", "CNNN");
        row("D70", "1", 10, "ABCD", {}, {{"TIPUS", Value("CNNN")}});
        cell("D70", "1", "A", Value("Sor"));
        cell("D70", "1", "B", Value(1.0));
        cell("D70", "1", "C", Value(2.0));
        cell("D70", "1", "D", Value(3.0));
    }
};

TEST_F(TablaSegedek, TheShiftMovesOldColumnsOntoNewOnesWithoutLosingOne) {
    head("D70SEG", "CNNNN");
    struct Case {
        const char *from, *to;
        double b, c, d, e;  // -1: no cell
    } cases[] = {
        {"BC", "CD", -1, 1, 2, -1},  // C moves on to D while B takes its place
        {"BCD", "CDE", -1, 1, 2, 3},
        {"CD", "B", 2, -1, -1, -1},  // D has no new letter: left out
        {"", "", 1, 2, 3, -1},       // no shift: a plain copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(CSUSZTAT("D70", c.from, c.to), "D70SEG");
        FELTOLT("D70SEG");
        EXPECT_EQ(trimmed(cellValue("D70SEG", "1", 'A').asText()), "Sor");
        const double want[] = {c.b, c.c, c.d, c.e};
        for (int i = 0; i < 4; ++i) {
            const Array* stored = modelCell("D70SEG", "1", static_cast<char>('B' + i));
            if (want[i] < 0) {
                EXPECT_EQ(stored, nullptr) << static_cast<char>('B' + i);
            } else {
                EXPECT_EQ(num(cellValue("D70SEG", "1", static_cast<char>('B' + i))), want[i]) << static_cast<char>('B' + i);
            }
        }
    }
    FELTOLT("D70");
    EXPECT_EQ(num(cellValue("D70", "1", 'C')), 2) << "the table itself is left as it was";
}

TEST_F(TablaSegedek, WithoutAnAuxiliaryHeaderTheTableItselfIsNamed) {
    EXPECT_EQ(CSUSZTAT("D70", "BC", "CD"), "D70");
    EXPECT_FALSE(FELTOLT("D70SEG"));
}

TEST_F(TablaSegedek, CadatReadsTheRowsCellByItsType) {
    model::OpenTables open("TEST_CADAT");
    table::WorkArea& rows = *open.open("tabla", folder, "CAROWS");
    table::WorkArea& cells = *open.open("cellak", folder, "CACELLS");
    rows.goTop();
    EXPECT_EQ(CADAT(rows, cells, 'C').asNumber(), 2);
    EXPECT_EQ(trimmed(CADAT(rows, cells, 'A').asText()), "Sor");
    EXPECT_TRUE(CADAT(rows, cells, 'E').isText()) << "a missing cell of a column without type is an empty text";
}

}  // namespace
}  // namespace vemo
