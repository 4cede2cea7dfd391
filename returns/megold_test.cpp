#include "returns/megold.h"

#include "returns/masik_devizanem.h"
#include "returns/return_fixture.h"
#include "tables/formula_engine.h"
#include "tables/tablamasol.h"

namespace vemo {
namespace {

// A total K1 = K11 + K12 - K13 that must keep its converted value, with the three lines that
// may absorb a difference.
class Rounding : public ReturnTest {
protected:
    void SetUp() override {
        ReturnTest::SetUp();
        head("MA", "CCN");
        row("MA", "K1", 1, "C", "C");
        row("MA", "K11", 2, "C");
        row("MA", "K12", 3, "C");
        row("MA", "K13", 4, "C");
        formula("MA", "K1", "C", "S('','K11','C')+S('','K12','C')-S('','K13','C')", 1);
        precise("MA", "K1");
        rounding("MA", "K1", "K11");
        rounding("MA", "K1", "K12");
        rounding("MA", "K1", "K13", false);
    }
    void values(double k11, double k12, double k13) {
        for (const auto& [id, v] : {std::pair{"K11", k11}, {"K12", k12}, {"K13", k13}})
            if (v != 0) cell("MA", id, "C", Value(v));
    }
    double at(const char* id) {
        HASHTABLATOROL("osszes");
        FELTOLT("MA");
        return num(cellValue("MA", id, 'C'));
    }
};

TEST_F(Rounding, UnitsMoveOntoTheEligibleLineUntilTheTotalHolds) {
    struct Case {
        const char* what;
        double k11, k12, k13;      // stored lines
        double total;              // the value K1 must keep
        double w11, w12, w13;      // weights
        const char* result;
        double want11, want12, want13;
    } cases[] = {
        {"off by one: the greatest weight", 50, 50, 0, 101, 50, 60, 0, "", 50, 51, 0},
        {"off by two: the same line twice", 50, 50, 0, 102, 50, 60, 0, "", 50, 52, 0},
        {"a subtracted line moves the other way", 50, 50, 10, 89, 0, 0, 10, "", 50, 50, 11},
        {"equal candidates: the first in rule order", 50, 50, 0, 101, 60, 60, 0, "", 51, 50, 0},
        {"five units close in five rounds", 50, 50, 0, 105, 50, 60, 0, "", 50, 55, 0},
        {"a sixth unit does not", 50, 50, 0, 106, 50, 60, 0, "X", 50, 55, 0},
        {"never below zero", 1, 0, 0, -1, 5, 5, 0, "X", 0, 0, 0},
        {"weight 0 never absorbs", 50, 50, 0, 101, 0, 0, 0, "X", 50, 50, 0},
    };
    for (const Case& c : cases) {
        empty(folder, "cellak");
        HASHTABLATOROL("osszes");
        values(c.k11, c.k12, c.k13);
        const ReferenceValues refs{{"K1", {c.total, c.total}}, {"K11", {c.k11, c.w11}}, {"K12", {c.k12, c.w12}},
                                   {"K13", {c.k13, c.w13}}};
        EXPECT_EQ(MEGOLD("MA", 'C', refs), c.result) << c.what;
        EXPECT_EQ(at("K11"), c.want11) << c.what;
        EXPECT_EQ(at("K12"), c.want12) << c.what;
        EXPECT_EQ(at("K13"), c.want13) << c.what;
        EXPECT_EQ(at("K1"), c.want11 + c.want12 - c.want13) << c.what << ": the total recalculated and stored";
    }
}

TEST_F(Rounding, ALineWithASignRuleMayGoBelowZero) {
    record(path2, "elojel", {{"TABLA", Value("MA")}, {"SORAZ", Value("K12")}, {"FELTETEL", Value("LEHET-")}});
    values(1, 0, 0);
    const ReferenceValues refs{{"K1", {-1, -1}}, {"K11", {1, 5}}, {"K12", {0, 4}}};
    EXPECT_EQ(MEGOLD("MA", 'C', refs), "");
    EXPECT_EQ(at("K11"), 0);
    EXPECT_EQ(at("K12"), -1);
}

TEST_F(Rounding, APrecisionRuleThatDoesNotApplyIsLeftAlone) {
    values(50, 50, 0);
    const ReferenceValues refs{{"K1", {101, 101}}, {"K11", {50, 50}}, {"K12", {50, 60}}};
    empty(path2, "pontos");
    record(path2, "pontos", {{"TABLA", Value("MA")}, {"SORAZ", Value("K1")}, {"KIMARAD", Value("EGYOSZLOPOS")}});
    EXPECT_EQ(MEGOLD("MA", 'C', refs), "") << "omitted for a one-column company";
    EXPECT_EQ(at("K12"), 50);
    empty(path2, "pontos");
    record(path2, "pontos", {{"TABLA", Value("MA")}, {"SORAZ", Value("K1")}, {"FELTETEL", Value("KFELT('K1')>200")}});
    EXPECT_EQ(MEGOLD("MA", 'C', refs), "") << "its condition reads the reference value";
    EXPECT_EQ(at("K12"), 50);
}

// The print in another currency: 1,449 and 1,449 forints are one thousand each, their total
// 2,898 is three; the copy shows three on lines that add up to it.
TEST_F(Rounding, TheCopyInAnotherUnitClosesItsTotals) {
    values(1449, 1449, 0);
    TABLAKISZAMOL("MA", true);
    ASSERT_TRUE(TABLAMASOL("MA", "MASEG", "AB"));
    EXPECT_TRUE(devizasErtekek("MA", "MASEG", MasikDevizanem{"EUR", 1, 1.0}));
    HASHTABLATOROL("osszes");
    FELTOLT("MASEG");
    EXPECT_EQ(num(cellValue("MASEG", "K1", 'C')), 3);
    EXPECT_EQ(num(cellValue("MASEG", "K11", 'C')) + num(cellValue("MASEG", "K12", 'C')), 3);
    EXPECT_EQ(at("K1"), 2898) << "the form itself unchanged";
}

}  // namespace
}  // namespace vemo
