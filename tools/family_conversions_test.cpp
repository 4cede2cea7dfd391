// The tax-sheet family conversions on one small set of working copies: what each one must
// change (codes, quoted references, error marks, captions, service-sheet ids) next to what it
// must leave alone (another family, a statement table, a text that only looks like a code).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/maintenance_test_fixture.h"

namespace vemo::tools {
namespace {

using ::testing::ElementsAreArray;
using ::testing::StartsWith;

class FamilyConversions : public WorkingCopyTest {
protected:
    // Fresh working copies (their indexes made anew on the next open).
    void plant() {
        if (std::filesystem::exists(work()))
            for (const auto& e : std::filesystem::directory_iterator(work()))
                if (e.path().extension() == ".cdx") std::filesystem::remove(e.path());
        const auto head = [](const char* code, const char* title) { return Fields{{"TABLA", Value(code)}, {"TABLANEV", Value(title)}}; };
        makeTableLike(work() + "/tablafej", etalon + "/tablafej",
                      {head("TR", "2571 TR lap"), head("TV", "25KIVA TV lap"), head("MA", "TRUE 2571")});
        const auto row = [](const char* code, const char* id) { return Fields{{"TABLA", Value(code)}, {"SORAZ", Value(id)}}; };
        makeTableLike(work() + "/tabla", etalon + "/tabla", {row("TR", "R1"), row("TRD", "R1"), row("TV", "V1"), row("MA", "K1")});
        makeTableLike(work() + "/cellak", etalon + "/cellak", {row("TR", "R1"), row("TV", "V1")});
        makeTableLike(work() + "/ellenorz", path2 + "/ellenorz",
                      {{{"TABLA", Value("MA")}, {"KIF", Value("TS('TR','R1','','C')+S('TV','V1','C')+S('','TRX','C')")},
                        {"HIBAJEL", Value("TR TRANZIT")}},
                       {{"TABLA", Value("TR")}, {"TABLA1", Value("TR")}, {"KIF", Value("S(\"TRD\",'R1','C')")}}});
        const auto line = [](const char* id) { return Fields{{"AZONOSITO", Value(id)}}; };
        makeTableLike(work() + "/szlap", path2 + "/szlap", {line("ANYKR"), line("ANYKV"), line("OBR")});
    }
    std::vector<std::string> live(const char* table, const char* field) { return column(work() + "/" + table, field); }
};

TEST_F(FamilyConversions, EachConversionChangesItsFamilyOnly) {
    struct Case {
        const char* tool;
        std::vector<std::string> args;
        const char* table;
        const char* field;
        std::vector<std::string> after;
    };
    const std::string mixed = "TS('TR','R1','','C')+S('TV','V1','C')+S('','TRX','C')";
    for (const Case& c : std::vector<Case>{
             {"ATALAKIT", {"TR", "TG"}, "tablafej", "TABLA", {"TG", "TV", "MA"}},
             {"ATALAKIT", {"tr", "tg"}, "tabla", "TABLA", {"TG", "TGD", "TV", "MA"}},
             {"ATALAKIT", {"TR", "TG"}, "ellenorz", "KIF", {"TS('TG','R1','','C')+S('TV','V1','C')+S('','TRX','C')", "S(\"TGD\",'R1','C')"}},
             {"ATALAKIT", {"TR", "TG"}, "ellenorz", "HIBAJEL", {"TG TRANZIT", ""}},
             {"ATALAKIT", {"TR", "TG"}, "ellenorz", "TABLA1", {"", "TG"}},
             {"ATALAKIT", {"TR", "TG"}, "szlap", "AZONOSITO", {"ANYKG", "ANYKV", "OBR"}},
             {"ATALAKIT_KIVA", {"TR", "TG"}, "cellak", "TABLA", {"TG", "TV"}},
             {"ATALAKIT_KIVA", {"TR", "TG"}, "tablafej", "TABLA", {"TR", "TV", "MA"}},
             {"TV_TK", {}, "tablafej", "TABLA", {"TR", "TK", "MA"}},
             {"TV_TK", {}, "ellenorz", "KIF", {"TS('TR','R1','','C')+S('TK','V1','C')+S('','TRX','C')", "S(\"TRD\",'R1','C')"}},
             {"TV_TK", {}, "szlap", "AZONOSITO", {"ANYKR", "ANYKK", "OBR"}},
             {"LETREHOZ", {"TV", "TK"}, "tablafej", "TABLA", {"TR", "TV", "MA", "TK"}},
             {"LETREHOZ", {"TV", "TK"}, "tablafej", "TABLANEV", {"2571 TR lap", "25KIVA TV lap", "TRUE 2571", "26KIVA TV lap"}},
             {"LETREHOZ", {"TR", "TG"}, "tabla", "TABLA", {"TR", "TRD", "TV", "MA", "TG", "TGD"}},
             {"LETREHOZ", {"TR", "TG"}, "ellenorz", "KIF", {mixed, "S(\"TRD\",'R1','C')", "S(\"TGD\",'R1','C')"}},
             {"LETREHOZ", {"TV", "TK"}, "szlap", "AZONOSITO", {"ANYKR", "ANYKV", "OBR", "ANYKK"}},
             {"DEVIZAPAR_TABLA", {"TV"}, "tabla", "TABLA", {"TR", "TRD", "TV", "MA", "TVD"}},
             {"DEVIZAPAR_TABLA", {"TR"}, "tabla", "TABLA", {"TR", "TV", "MA", "TRD"}},
             {"DEVIZAPAR_TABLA", {"TV"}, "tablafej", "DNEM", {"", "", "", "???"}},
             {"DEVIZAPAR_TABLA", {"TV"}, "ellenorz", "KIF", {mixed, "S(\"TRD\",'R1','C')"}},
         }) {
        plant();
        const std::unique_ptr<ToolRun> r = run(c.tool, c.args);
        EXPECT_FALSE(r->failed()) << c.tool << ": " << closing(*r);
        EXPECT_THAT(live(c.table, c.field), ElementsAreArray(c.after)) << c.tool << " " << c.table << "." << c.field;
    }
}

TEST_F(FamilyConversions, RenamingThereAndBackLeavesTheTablesAsTheyWere) {
    plant();
    const std::vector<std::pair<const char*, const char*>> fields = {
        {"tablafej", "TABLA"}, {"tablafej", "TABLANEV"}, {"tabla", "TABLA"}, {"cellak", "TABLA"}, {"ellenorz", "TABLA"},
        {"ellenorz", "TABLA1"}, {"ellenorz", "KIF"},     {"ellenorz", "HIBAJEL"}, {"szlap", "AZONOSITO"}};
    std::vector<std::vector<std::string>> before;
    for (const auto& [table, field] : fields) before.push_back(live(table, field));
    EXPECT_FALSE(run("ATALAKIT", {"TR", "TG"})->failed());
    EXPECT_NE(live("tabla", "TABLA"), before[2]);
    EXPECT_FALSE(run("ATALAKIT", {"TG", "TR"})->failed());
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(live(fields[i].first, fields[i].second), before[i]) << fields[i].first << "." << fields[i].second;
}

TEST_F(FamilyConversions, WrongCodesAreRefusedBeforeAnythingChanges) {
    plant();
    for (const auto& [tool, args] : std::vector<std::pair<const char*, std::vector<std::string>>>{
             {"ATALAKIT", {"TR", "TR"}}, {"ATALAKIT", {"T/", "TG"}}, {"ATALAKIT_KIVA", {"TRX", "TG"}},
             {"LETREHOZ", {"TR", "TX"}}, {"DEVIZAPAR_TABLA", {"../x"}}}) {
        const std::unique_ptr<ToolRun> r = run(tool, args);
        EXPECT_TRUE(r->failed()) << tool;
    }
    EXPECT_THAT(live("tabla", "TABLA"), ElementsAreArray({"TR", "TRD", "TV", "MA"}));
    std::filesystem::remove(work() + "/tabla.dbf");
    EXPECT_THAT(closing(*run("ATALAKIT", {"TR", "TG"})), StartsWith("Kész")) << "a working table not there is passed over";
}

}  // namespace
}  // namespace vemo::tools
