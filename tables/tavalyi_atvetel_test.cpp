// Last year's take-overs into this year's tables: the advance lines of "KJ" by their dates,
// and the lines 1001 to 1035 of a form.
#include "tables/tavalyi_atvetel.h"

#include "tables/model_fixture.h"
#include "tables/model_io.h"

namespace vemo {
namespace {

class TavalyiAtvetel : public ModelTest {
protected:
    // The same form in last year's folder (EPATH) and this year's, filled by each.
    template <class F>
    void bothYears(F fill) {
        const std::string current = folder;
        folder = addCompany("C0", "Tavalyi Kft");
        for (const char* t : {"tablafej", "tabla", "tabfej", "cellak", "lapok", "kodtab"}) empty(folder, t);
        setPublic("EPATH", Value(folder));
        fill(true);
        folder = current;
        fill(false);
    }
};

TEST_F(TavalyiAtvetel, AdvanceLinesInsideThisYearsPeriodWithBothAmountsAreCopied) {
    bothYears([this](bool lastYear) {
        head("KJ", "CNDNN");
        row("KJ", "46", 46, "CD", "", {{"TIPUS", Value("CNDDN")}});
        for (const char* id : {"5101", "5102", "5103"}) row("KJ", id, std::stoi(id), "BCDE");
        if (!lastYear) {
            cell("KJ", "46", "C", Value("2025.01.01"));
            cell("KJ", "46", "D", Value("2025.12.31"));
            return;
        }
        const struct {
            const char* id;
            const char* date;
            int d, e;
        } lines[] = {{"5101", "2025.03.20", 100, 40}, {"5102", "2024.12.20", 100, 40}, {"5103", "2025.06.20", 100, 0}};
        for (const auto& l : lines) {
            cell("KJ", l.id, "B", Value(7));
            cell("KJ", l.id, "C", Value(l.date));
            cell("KJ", l.id, "D", Value(l.d));
            cell("KJ", l.id, "E", Value(l.e));
        }
    });
    EXPECT_TRUE(tavdem51Van());
    EXPECT_TRUE(TAVDEM51());
    EXPECT_EQ(num(cellValue("KJ", "5101", 'D')), 100);
    EXPECT_EQ(num(cellValue("KJ", "5101", 'E')), 40);
    EXPECT_EQ(num(cellValue("KJ", "5101", 'B')), 7);
    EXPECT_EQ(model::dateText(cellValue("KJ", "5101", 'C').asDate()), "2025.03.20");
    EXPECT_EQ(num(cellValue("KJ", "5102", 'D')), 0);  // dated before the period
    EXPECT_EQ(num(cellValue("KJ", "5103", 'D')), 0);  // no E
}

TEST_F(TavalyiAtvetel, LinesOfLastYearsFormGoOneColumnOn) {
    bothYears([this](bool lastYear) {
        head("DT", "CNNNN");
        for (const char* id : {"1001", "1035", "1036"}) row("DT", id, std::stoi(id), "BCDE");
        if (lastYear)
            for (const char* id : {"1001", "1035", "1036"}) {
                cell("DT", id, "C", Value(5));
                cell("DT", id, "D", Value(6));
            }
    });
    ASSERT_TRUE(FELTOLT("DT"));
    EXPECT_TRUE(TAV10LAP("DT"));
    EXPECT_EQ(num(cellValue("DT", "1001", 'D')), 5);
    EXPECT_EQ(num(cellValue("DT", "1035", 'E')), 6);
    EXPECT_EQ(num(cellValue("DT", "1036", 'D')), 0);  // past the last line
}

}  // namespace
}  // namespace vemo
