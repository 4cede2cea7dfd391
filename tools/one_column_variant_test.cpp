// The one-column variant of an answer: the answer, its checks, quick-fill and take-over
// rules and its table copied into the new working copies under a fresh id and the table
// code + "E"; what belongs to another answer stays behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/maintenance_test_fixture.h"

namespace vemo::tools {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class OneColumnVariant : public WorkingCopyTest {
protected:
    void plant(const std::string& folder) {
        const auto answer = [](int question, int id) { return Fields{{"KAZON", Value(question)}, {"VAZON", Value(id)}}; };
        makeTableLike(folder + "/valasz", etalon + "/valasz", {answer(3, 5002), answer(3, 5003)});
        makeTableLike(folder + "/val_ell", path2 + "/val_ell",
                      {{{"VAZON", Value(5002)}, {"HIBAJEL", Value("Hiba")}}, {{"VAZON", Value(5003)}, {"HIBAJEL", Value("Masik")}}});
        makeTableLike(folder + "/gyors", path2 + "/gyors",
                      {{{"KAZON", Value(3)}, {"FELTETEL", Value("5002")}}, {{"KAZON", Value(3)}, {"FELTETEL", Value("5003")}}});
        makeTableLike(folder + "/tablak", etalon + "/tablak", {{{"VAZON", Value(5002)}, {"TABLA", Value("D36")}}});
        makeTableLike(folder + "/atadas", path2 + "/atadas", {{{"FOGADT", Value("D36")}}, {{"FOGADT", Value("D37")}}});
        const Fields d36 = {{"TABLA", Value("D36")}}, d37 = {{"TABLA", Value("D37")}};
        makeTableLike(folder + "/tablafej", etalon + "/tablafej", {d36, d37});
        makeTableLike(folder + "/tabfej", etalon + "/tabfej", {d36});
        makeTableLike(folder + "/tabla", etalon + "/tabla", {d36, d36, d37});
        makeTableLike(folder + "/cellak", etalon + "/cellak", {d36});
    }
    std::vector<std::string> copied(const char* table, const char* field) { return column(work() + "/uj/" + table, field); }
};

TEST_F(OneColumnVariant, TheAnswerWithItsRulesAndTableIsCopiedUnderNewIds) {
    plant(work());
    plant(work() + "/uj");
    makeTableLike(work() + "/uj/valasz", etalon + "/valasz", {{{"KAZON", Value(9)}, {"VAZON", Value(7491)}}});
    const std::unique_ptr<ToolRun> r = run("EGYOSZLOP", {"3", "5002"});
    EXPECT_EQ(closing(*r), "Kész");
    EXPECT_THAT(copied("valasz", "VAZON"), ElementsAre("7491", "7492"));
    EXPECT_EQ(copied("valasz", "VEGREHAJT").back(), ";EGYOSZLOPOS");
    EXPECT_THAT(copied("val_ell", "HIBAJEL"), ElementsAre("Hiba", "Masik", "Hiba-E"));
    EXPECT_THAT(copied("gyors", "FELTETEL"), ElementsAre("5002", "5003", "7492"));
    EXPECT_THAT(copied("tablak", "TABLA"), ElementsAre("D36", "D36E"));
    EXPECT_THAT(copied("atadas", "FOGADT"), ElementsAre("D36", "D37", "D36E"));
    EXPECT_THAT(copied("tabla", "TABLA"), ElementsAre("D36", "D36", "D37", "D36E", "D36E"));
    EXPECT_THAT(copied("tablafej", "TABLA"), ElementsAre("D36", "D37", "D36E"));
    EXPECT_THAT(column(work() + "/tabla", "TABLA"), ElementsAre("D36", "D36", "D37")) << "the source stays as it was";

    EXPECT_THAT(closing(*run("EGYOSZLOP", {"3", "5999"})), StartsWith("Nincs ilyen válasz"));
    EXPECT_TRUE(run("EGYOSZLOP", {"x", "5002"})->failed());
}

}  // namespace
}  // namespace vemo::tools
