// The balance-sheet type change on small forms: which rows take the source's figures, which a
// conversion rule fills, and which are left for the user.
#include "returns/tipusvaltas.h"

#include <gtest/gtest.h>

#include "domain/other_workstation.h"
#include "platform/term/keys.h"
#include "returns/return_fixture.h"
#include "returns/tabla_foglalas.h"
#include "tables/tablafoglalas.h"
#include "returns/urlaplista.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

class TypeChange : public ReturnTest {
protected:
    void SetUp() override {
        ReturnTest::SetUp();
        member("OSZLOPSZAM", Value(2));
        listed("MA", 1);
        listed("MB", 2);
        for (const char* form : {"MA", "MB"}) {
            head(form, "CCNN");
            row(form, "K1", 1, "ABCD");           // shared, entered
            row(form, "K2", 2, "ABCD");           // a rule's row on MB
            row(form, "K9", 9, "ABCD", "CD");     // a total
        }
        row("MB", "K5", 5, "ABCD");               // only the "B" layout has it
        row("MB", "K6", 6, "AB");                 // a heading
        for (const auto& [id, c, d] : {std::tuple{"K1", 10, 11}, {"K2", 20, 22}, {"K9", 30, 33}}) {
            cell("MA", id, "C", Value(c));
            cell("MA", id, "D", Value(d));
        }
        cell("MB", "K5", "C", Value(99));  // from an earlier life of the "B" form
    }
    void conversion(const std::string& row, const std::string& kif) {
        record(path2, "valtas", {{"AZON", Value("V")}, {"ATADO_T", Value("A")}, {"FOGAD_T", Value("B")},
                                 {"FOGAD_S", Value(row)}, {"KIF", Value(kif)}});
    }
    double mb(const std::string& id, char column) {
        HASHTABLATOROL("MB");
        FELTOLT("MB");
        return num(cellValue("MB", id, column));
    }
};

TEST(TypeLetters, EachBalanceSheetTypeHasItsCounterpart) {
    const std::pair<const char*, const char*> cases[] = {{"MA", "B"}, {"MB", "A"}, {"mc", "D"}, {"MD", "C"},
                                                         {"MAH", "B"}, {"MM", ""}, {"E1", ""}, {"", ""}};
    for (const auto& [form, letter] : cases) EXPECT_EQ(MIREVALT(form), letter) << form;
}

TEST_F(TypeChange, SharedRowsMoveRulesOverrideAndRowsTheSourceLacksAreListed) {
    conversion("K2", "KS('K1')+KS('K2')");
    const auto untouched = TIPVALT0('A', 'B');
    ASSERT_TRUE(untouched);
    EXPECT_EQ(mb("K1", 'C'), 10);
    EXPECT_EQ(mb("K1", 'D'), 11);
    EXPECT_EQ(mb("K2", 'C'), 30) << "the rule's value only, evaluated per column";
    EXPECT_EQ(mb("K2", 'D'), 33);
    EXPECT_EQ(mb("K5", 'C'), 0) << "the counterpart's old figures go";
    ASSERT_EQ(untouched->size(), 1u) << "a total or a heading is never listed";
    EXPECT_EQ((*untouched)[0].id, "K5");
    EXPECT_EQ(stored("MB", "K9").leftOut, true);
    EXPECT_EQ(stored("MA", "K1").leftOut, false) << "the source is not touched";
    EXPECT_EQ(num(cellValue("MA", "K1", 'C')), 10);
}

TEST_F(TypeChange, AnEmptySourceWritesNothingAndAnotherTypeIsNotConverted) {
    LEURIT("MA");
    EXPECT_FALSE(TIPVALT0('A', 'B'));
    EXPECT_FALSE(TIPVALT0('C', 'D')) << "no simplified balance sheet in the list";
    EXPECT_EQ(num(KS("K1")), 0) << "outside a conversion";
}

TEST_F(TypeChange, AFormEditedOnAnotherWorkstationStopsTheChangeBeforeAnythingIsWritten) {
    installFormReservations();
    const pid_t other = testing::otherWorkstation([] { return (new TablaFoglalas("MB"))->held(); });
    term->key('I');              // "Indítja a típusváltást?"
    term->key(term::K_ENTER);    // the reservation's refusal
    EXPECT_EQ(TIPVALT("MA"), "");
    testing::killWorkstation(other);
    setFoglalasKezelo({});
    EXPECT_EQ(mb("K5", 'C'), 99) << "the other workstation's form is untouched";
    EXPECT_EQ(mb("K1", 'C'), 0);
}

}  // namespace
}  // namespace vemo
