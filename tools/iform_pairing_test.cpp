// The iFORM map paired with the statement cells through a test filling: the value cells
// numbered, the map rows carrying those numbers told their cell, the numbers found twice or
// not at all reported, and the rows of other chapters left alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/maintenance_test_fixture.h"

namespace vemo::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class IformPairingTools : public WorkingCopyTest {
protected:
    // The row id and column letter of the cell holding the test number.
    std::pair<std::string, std::string> cellOf(const std::string& period, int number) {
        const std::vector<std::string> values = column(period + "/cellak", "ERTEK"), rows = column(period + "/cellak", "SORAZ"),
                                       letters = column(period + "/cellak", "CELLA"), tables = column(period + "/cellak", "TABLA");
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i] == std::to_string(number) && (tables[i] == "MA" || tables[i] == "E1")) return {rows[i], letters[i]};
        return {};
    }
};

TEST_F(IformPairingTools, NumberedCellsAreFoundByTheMapValues) {
    setPublic("PATH1", Value(std::string()));
    EXPECT_TRUE(run("IFORMSZAMOZ", {"MAE1"})->failed()) << "no company open";
    const std::string period = addPeriod("0001", "0001", "Teszt Kft.");
    setPublic("PATH1", Value(period));
    EXPECT_TRUE(run("IFORMSZAMOZ", {"MA/E"})->failed());
    const std::unique_ptr<ToolRun> numbered = run("IFORMSZAMOZ", {"mae1"});
    ASSERT_FALSE(numbered->failed()) << closing(*numbered);
    const auto [firstRow, firstLetter] = cellOf(period, 1);
    ASSERT_FALSE(firstRow.empty());

    const auto item = [](const char* chapter, const char* key, const char* value) {
        return Fields{{"CHAPTER", Value(chapter)}, {"KEY", Value(key)}, {"VALUE", Value(value)}};
    };
    const auto plantMap = [&] {
        makeTableLike(path0 + "/munka/i1143", path2 + "/iform",
                      {item("chapter2", "a_EL", "1"), item("chapter3", "b_ELHE", "2"), item("chapter2", "c_T", "999999"),
                       item("chapter4", "d_T", "1"), item("chapter1", "e_T", "2")});
    };
    plantMap();
    std::unique_ptr<ToolRun> r = run("ZIFORM_PAROSIT");
    EXPECT_EQ(closing(*r), "Kész: 2 párosítva");
    std::vector<std::string> lines;
    for (const std::string& l : r->lines()) lines.push_back(term::toUtf8(l));
    EXPECT_THAT(lines, ElementsAre(StartsWith("nincs ilyen érték 999999"), StartsWith("dupla 1")));
    const std::string map = path0 + "/munka/i1143";
    EXPECT_EQ(column(map, "SORAZ")[0], firstRow);
    EXPECT_EQ(column(map, "SORAZ")[4], "") << "another chapter";
    EXPECT_EQ(column(map, "VEGREHAJT")[0], "MA");
    const std::string expected = firstLetter == "C" ? "EO" : firstLetter == "D" ? "KO" : "TO";
    EXPECT_EQ(column(map, "OSZLOP")[0], expected);

    // By the key's ending instead of the cell's column.
    plantMap();
    EXPECT_EQ(closing(*run("IFORM_PAROSIT")), "Kész: 2 párosítva");
    EXPECT_THAT(column(map, "OSZLOP"), ElementsAre("EO", "KO", "", "", ""));

    std::filesystem::remove(map + ".dbf");
    EXPECT_THAT(closing(*run("ZIFORM_PAROSIT")), StartsWith("Nem találom a táblát"));
}

}  // namespace
}  // namespace vemo::tools
