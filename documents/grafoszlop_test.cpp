// The trend-arrow copy of an analysis extract: the arrow letters, the widened copy and when the
// extract prints as it is.
#include <gtest/gtest.h>

#include "documents/grafoszlop.h"
#include "domain/cegpar.h"
#include "tables/model_fixture.h"
#include "tables/model_io.h"

namespace vemo {
namespace {

TEST(TrendArrow, ComparesThePreviousYearWithTheCurrentOne) {
    struct Case {
        double previous, current;
        char arrow;
    } cases[] = {{0, 5, 'h'}, {3, 5, 'k'}, {0, -5, 'i'}, {3, 1, 'm'}, {4, 4, 'g'}, {0, 0, 'g'}, {-3, -1, 'k'}};
    for (const Case& c : cases) EXPECT_EQ(trendArrow(c.previous, c.current), c.arrow) << c.previous << " -> " << c.current;
}

class Grafoszlop : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        head("DKMA", "CCNNNN");
        row("DKMA", "1", 10, "BCDEF");
        cell("DKMA", "1", "C", Value(0.0));
        cell("DKMA", "1", "D", Value(5.0));
        row("DKMA", "2", 20, "BCDEF", {}, {{"TIPUS", Value("CCNNNN")}, {"HOSSZ", Value("012012012012012012")}});
        cell("DKMA", "2", "C", Value(7.0));
        cell("DKMA", "2", "D", Value(2.0));
        row("DKMA", "800000", 30, "");  // a separator
        NYPMOD("graf_oszlop", "I", "kieg");
    }
    static std::string headField(const std::string& code, const char* field) {
        model::OpenTables open("TEST_GRAF");
        table::WorkArea* h = open.open("tablafej", model::dataFolder(tableKey(code)), "TGHEAD");
        if (!h || !model::seekIn(*h, "tablafej", model::diskCode(tableKey(code)))) return "-";
        return trimmed(fieldText(*h, field));
    }
};

TEST_F(Grafoszlop, TheCopyGetsAnArrowColumnBesideTheExtractsColumns) {
    // An old copy with a row the extract no longer has is replaced whole.
    head("DKMASEG", "CCNNNN");
    row("DKMASEG", "9", 90, "BCDEF");

    ASSERT_EQ(GRAFOSZLOP("DKMA", true), "DKMASEG");
    EXPECT_EQ(headField("DKMASEG", "TIPUS"), "CCNNNNG");
    EXPECT_EQ(headField("DKMASEG", "HOSSZ"), "012012012012012012005");
    EXPECT_EQ(headField("DKMASEG", "MERET"), "014014014014014014005");
    EXPECT_EQ(headField("DKMASEG", "TIZEDES"), "0000000");
    EXPECT_EQ(headField("DKMA", "TIPUS"), "CCNNNN") << "the extract itself is left as it was";

    ASSERT_TRUE(FELTOLT("DKMASEG"));
    EXPECT_EQ(trimmed(cellValue("DKMASEG", "1", 'G').asText()), "h");
    EXPECT_EQ(trimmed(cellValue("DKMASEG", "2", 'G').asText()), "m");
    EXPECT_EQ(num(cellValue("DKMASEG", "2", 'D')), 2) << "the amounts are copied";
    EXPECT_EQ(modelCell("DKMASEG", "800000", 'G'), nullptr) << "a row without columns gets no arrow";
    EXPECT_EQ(modelCell("DKMASEG", "9", 'B'), nullptr);
    EXPECT_FALSE(tableHash(SOROK(), tableKey("DKMASEG"))->position(Value(rowKey("9"))) >= 0) << "the old copy's row is gone";
}

TEST_F(Grafoszlop, WithoutTheArrowFontOrTheParameterTheExtractPrintsItself) {
    EXPECT_EQ(GRAFOSZLOP("DKMA", false), "DKMA");
    NYPMOD("graf_oszlop", "N", "kieg");
    EXPECT_EQ(GRAFOSZLOP("DKMA", true), "DKMA");
    EXPECT_EQ(headField("DKMASEG", "TIPUS"), "-") << "no copy is made";
    NYPMOD("graf_oszlop", "I", "kieg");
    EXPECT_EQ(GRAFOSZLOP("DNINCS", true), "DNINCS") << "a table without a head";
}

}  // namespace
}  // namespace vemo
