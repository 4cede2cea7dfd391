// The conversions between the working template tables and the maintainers' tables beside
// them: the P&L rows into a form's field map, the row texts out for editing and back, and
// the statement rows with their e-report fields.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/maintenance_test_fixture.h"

namespace vemo::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class MapConversions : public WorkingCopyTest {
protected:
    static Fields row(const char* table, const char* id, int order = 0, const char* columns = "") {
        return {{"TABLA", Value(table)}, {"SORAZ", Value(id)}, {"SORREND", Value(order)}, {"OSZLOP", Value(columns)}};
    }
    static Fields cell(const char* table, const char* id, const char* letter, const char* text) {
        return {{"TABLA", Value(table)}, {"SORAZ", Value(id)}, {"CELLA", Value(letter)}, {"SZM", Value(term::cp852(text))}};
    }
    std::vector<std::string> live(const char* table, const char* field) { return column(work() + "/" + table, field); }
};

TEST_F(MapConversions, PnlRowsFillNineMapRowsEach) {
    // K2 has no data columns and takes no map rows; the last map row is left over.
    makeTableLike(work() + "/tabla", etalon + "/tabla", {row("E1", "K3", 30, "C"), row("E1", "K1", 10, "CDE"), row("E1", "K2", 20), row("MA", "K9", 5, "CD")});
    std::vector<Fields> map;
    for (int i = 0; i < 19; ++i) {
        const std::string name = std::string("E1_") + "AVO"[i / 3 % 3] + std::vector<std::string>{"_EL", "_ELHE", "_T"}[i % 3];
        map.push_back({{"APEH_NEV", Value(i == 4 ? std::string("E1_V_X") : name)}});
    }
    makeTableLike(work() + "/pk743", path2 + "/apeh", map);
    const std::unique_ptr<ToolRun> r = run("CCC");
    EXPECT_EQ(closing(*r), "Kész: 18 rekord");
    EXPECT_THAT(r->lines(), ElementsAre(StartsWith("Ismeretlen")));
    const std::vector<std::string> rows = live("pk743", "KIF"), columns = live("pk743", "OSZLOP");
    EXPECT_THAT(std::vector<std::string>(rows.begin() + 8, rows.begin() + 10), ElementsAre("K1", "K3"));
    EXPECT_EQ(rows.back(), "");
    EXPECT_THAT(std::vector<std::string>(columns.begin(), columns.begin() + 9), ElementsAre("AEO", "AKO", "ATO", "VEO", "", "VTO", "OEO", "OKO", "OTO"));
    EXPECT_EQ(live("pk743", "VEGREHAJT")[17], "E1");
}

TEST_F(MapConversions, RowTextsGoOutForEditingAndComeBack) {
    makeTableLike(work() + "/tabla", etalon + "/tabla", {row("TR", "R1", 10), row("MA", "K1", 1)});
    makeTableLike(work() + "/cellak", etalon + "/cellak",
                  {cell("TR", "R1", "A", "1."), cell("TR", "R1", "B", "Árbevétel"), cell("TR", "R1", "C", "x"), cell("TR", "R1", "D", "y"),
                   cell("MA", "K1", "B", "Eszközök")});
    makeTableLike(work() + "/lapok", etalon + "/lapok",
                  {{{"TABLA", Value("TR")}, {"ELSO", Value(1)}, {"UTOLSO", Value(20)}, {"LAPNEV", Value("01")}}});
    const std::vector<std::string> tib = {"TABLA C 8", "SORAZ C 10", "OA C 100", "OB C 100", "OC C 100"};
    makeTable(work() + "/tab_tib", tib, {{Value("TR"), Value("R1")}, {Value("MA"), Value("K1")}, {Value("MA"), Value("K7")}});
    EXPECT_EQ(closing(*run("TABLAKESZIT")), "Kész: 3 rekord");
    EXPECT_THAT(live("tab_tib", "OA"), ElementsAre("01-1.", "Eszközök", ""));
    EXPECT_THAT(live("tab_tib", "OB"), ElementsAre("Árbevétel", "", ""));
    EXPECT_THAT(live("tab_tib", "OC"), ElementsAre("x", "", ""));

    // Edited: a changed text, a new text for a row with one cell; the page name stays out.
    makeTable(work() + "/tab_tib", tib,
              {{Value("TR"), Value("R1"), Value("01-1."), Value(term::cp852("Nettó árbevétel")), Value("x")},
               {Value("MA"), Value("K1"), Value(term::cp852("Eszközök")), Value(term::cp852("új"))}});
    EXPECT_EQ(closing(*run("TABLAVISSZA")), "Kész: 2 rekord");
    EXPECT_THAT(live("cellak", "SZM"), ElementsAre("1.", "Nettó árbevétel", "x", "y", "Eszközök", "új"));
    EXPECT_THAT(live("cellak", "CELLA"), ElementsAre("A", "B", "C", "D", "B", "C"));

    std::filesystem::remove(work() + "/tab_tib.dbf");
    EXPECT_THAT(closing(*run("TABLAKESZIT")), StartsWith("Nem találom a táblát"));
}

TEST_F(MapConversions, StatementRowsStandBesideTheirReportFields) {
    makeTableLike(work() + "/cellak", etalon + "/cellak", {cell("MA", "K1", "A", "1."), cell("MA", "K1", "B", "Eszközök")});
    const auto field = [](const char* table, const char* id, const char* form) {
        return Fields{{"TABLA", Value(table)}, {"SORAZ", Value(id)}, {"MEZOKOD", Value(id)}, {"OBR_TABLA", Value(form)}};
    };
    makeTableLike(work() + "/obr", path2 + "/obr",
                  {field("FEDLAP", "", ""), field("MA", "K1", "M_51"), field("MAH", "K1", "M_51"), field("E1", "K3", "Ek_59")});
    EXPECT_EQ(closing(*run("TABLA_OBR")), "Kész: 2 rekord");
    EXPECT_THAT(live("tab_obr", "TABLA"), ElementsAre("MA", "E1"));
    EXPECT_THAT(live("tab_obr", "SZOVEG"), ElementsAre("1. Eszközök", ""));
    EXPECT_THAT(live("tab_obr", "OBR_TABLA"), ElementsAre("M_51", "Ek_59"));
}

}  // namespace
}  // namespace vemo::tools
