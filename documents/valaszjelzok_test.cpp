#include "documents/valaszjelzok.h"

#include <gtest/gtest.h>

#include "documents/doksi_fixture.h"
#include "domain/cegpar.h"
#include "domain/dokmod.h"
#include "platform/runtime/stand_in.h"
#include "shell/locks.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

class AnswerPasses : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        testing::openCompany({{"KIEGRESZL", Value("T")}, {"BEVFORM", Value("1")}});
        // Chapter 1 heading, questions 1.01 .. 1.05 with their answers.
        questions({{1, 0, 0, 0, 0}, {1, 0, 1, 901, 9011}, {1, 0, 2, 902, 9021}, {1, 0, 3, 903, 9031}, {1, 0, 4, 904, 9999},
                   {1, 0, 5, 905, 0}});
        answer(901, 9011, "Marad.");
        answer(902, 9021, "Kimarad.", "BFORM-R");  // omitted for a full report
        answer(905, 9051, "Fel nem vett.");
        // 903's answer 9031 is not among the prepared answers at all.
    }
};

TEST_F(AnswerPasses, ValidityPassDropsAnswersNoLongerOfferedAndNamesTheirChapters) {
    ASSERT_TRUE(DOKSINYIT("TESZT", "K"));
    MODKEZEL("K", "ELL", "1");
    EXPECT_EQ(validityPass("K"), (std::vector<std::string>{"1.02.", "1.03."}));
    EXPECT_EQ(states(), (std::vector<int>{0, 9011, 0, 0, 9999, 0}));
    EXPECT_EQ(MODKEZEL("K", "ELL"), "");
    EXPECT_TRUE(validityPass("K").empty());  // nothing left to drop
    DOKSIZAR("TESZT");
}

TEST_F(AnswerPasses, RemovalPassRunsOnceAfterTheCompanyDataChanged) {
    ASSERT_TRUE(DOKSINYIT("TESZT", "K"));
    MODKEZEL("K", "ELL", "1");
    MODKEZEL("K", "LEZ", "2026.01.02 10:00");
    EXPECT_TRUE(VALASZ_SZURES_CHECK("K").empty());  // not asked for
    EXPECT_EQ(states()[2], 9021);

    NYPMOD("valasz_szures", "run", "dok-k");
    EXPECT_EQ(VALASZ_SZURES_CHECK("K"), (std::vector<std::string>{"1.02."}));
    EXPECT_EQ(states(), (std::vector<int>{0, 9011, 0, 9031, 9999, 0}));  // a missing answer is not an omitted one
    EXPECT_EQ(MODKEZEL("K", "ELL"), "");
    EXPECT_EQ(MODKEZEL("K", "LEZ"), "");
    EXPECT_EQ(NYPKIVESZ("valasz_szures", "dok-k"), "");

    NYPMOD("valasz_szures", "run", "dok-r");  // never for the analysis
    EXPECT_TRUE(VALASZ_SZURES_CHECK("R").empty());
    DOKSIZAR("TESZT");
}

TEST_F(AnswerPasses, ComparisonWithTheRecommendedTextsMarksTheFourthPlace) {
    questions({{1, 0, 0, 0, 0}, {1, 0, 1, 911, 9111}, {1, 0, 2, 912, 9121}, {1, 0, 3, 913, 9131}, {1, 0, 4, 914, 9999}});
    answer(911, 9111, "<szekhely> a  szekhely", {}, true);  // equal once blanks and case are ignored
    answer(912, 9121, "Mostantol ..........", {}, true);
    answer(913, 9131, "Ajanlott", {}, true);
    answer(912, 9121, "Mostantol 2026");
    answer(913, 9131, "Sajat");
    testing::openCompany({{"KIEGRESZL", Value("T")}});
    ASSERT_TRUE(DOKSINYIT("TESZT", "K"));
    answer(911, 9111, "BUDAPEST A szekhely");  // the period's text, the placeholder put in
    const Helyettesitok list = {{"<szekhely>", "Budapest"}};
    EXPECT_TRUE(HEKKELTVALASZ(true, false, list));
    std::vector<std::string> m = marks();
    EXPECT_EQ(m[2].substr(3), "1");
    EXPECT_EQ(m[3].substr(3), "2");
    EXPECT_EQ(m[0][3], ' ');
    EXPECT_EQ(m[4][3], ' ');
    goToLine(1);  // just this line, without the company's values
    EXPECT_TRUE(HEKKELTVALASZ(false, false, {}));
    m = marks();
    EXPECT_EQ(m[1][3], '2');
    EXPECT_EQ(m[4][3], ' ');
    EXPECT_FALSE(HEKKELTVALASZ(true, true, list));
    for (const std::string& line : marks()) EXPECT_EQ(line[3], ' ');
    DOKSIZAR("TESZT");
}

TEST_F(AnswerPasses, ExpectedAnswerPassMarksCompanyValuesMissingFromTheText) {
    questions({{1, 0, 0, 0, 0}, {1, 0, 1, 911, 9111}, {1, 0, 2, 912, 9121}, {1, 0, 3, 913, 9131}, {3, 0, 0, 330, 9141}});
    answer(911, 9111, "Szekhely: <szekhely>, <cegnev>", {}, true);
    answer(912, 9121, "Szekhely: <SZEKHELY>", {}, true);
    answer(913, 9131, "<cegnev> neve", {}, true);
    answer(330, 9141, "<szekhely>", {}, true);
    answer(911, 9111, "Szekhely: Budapest,  Vaci utca");
    answer(912, 9121, "Szekhely: Debrecen");
    answer(913, 9131, "Masik neve");
    answer(330, 9141, "semmi");
    const Helyettesitok list = {{"<cegnev>", "Teszt Kft"}, {"<szekhely>", "Budapest, Vaci utca"}};
    ASSERT_TRUE(DOKSINYIT("TESZT", "K"));
    goToLine(1);
    setMark(mark::kTableDiffers, '!');
    ELVART_VALASZ(true, false, list);
    const std::vector<std::string> m = marks();
    EXPECT_EQ(m[1].substr(0, 2), "  ");  // the value stands in the text, blanks aside
    EXPECT_EQ(m[2].substr(0, 2), " ?");
    EXPECT_EQ(m[3].substr(0, 2), "  ");  // the company name is not looked for
    EXPECT_EQ(m[4].substr(0, 2), "  ");  // nor anything in the analysis question
    goToLine(2);
    ELVART_VALASZ(false, true, list);
    EXPECT_EQ(marks()[2], "    ");

    EXPECT_FALSE(expectedAnswersDue("K"));
    NYPMOD("elvart_valasz", "run", "dok-k");
    EXPECT_TRUE(expectedAnswersDue("K"));
    EXPECT_FALSE(expectedAnswersDue("K"));  // once
    DOKSIZAR("TESZT");
}

// The statements' value a this-year take-over rule reads, and the tables it notes it read.
Value takeOverCell(Args&) {
    memvars().assign("FORRASTABLA", Value("M"));
    return Value(100);
}

TEST_F(AnswerPasses, ATableAnswerOtherThanTheStatementsIsMarked) {
    StandIn kk("KK", takeOverCell);
    auto add = [&](const std::string& table, const std::vector<std::pair<std::string, Value>>& fields, const std::string& in) {
        table::WorkArea& a = use(in + "/" + table, "FIX_" + table);
        addRow("FIX_" + table, fields);
        table::areas().close(a.number());
    };
    add("tablak", {{"VAZON", Value(9011)}, {"NYOMTSOR", Value(1)}, {"TABLA", Value("D950")}}, folder);
    add("tablafej", {{"TABLA", Value("D950")}, {"TIPUS", Value("CN")}, {"HOSSZ", Value("010012")}, {"MERET", Value("010012")},
                     {"TIZEDES", Value("00")}}, folder);
    add("tabla", {{"TABLA", Value("D950")}, {"SORAZ", Value("10")}, {"SORREND", Value(10)}, {"OSZLOP", Value("B")}}, folder);
    add("cellak", {{"TABLA", Value("D950")}, {"SORAZ", Value("10")}, {"CELLA", Value("B")}, {"ERTEK", Value(90)}}, folder);
    table::WorkArea& rules = use(path2 + "/atadas", "FIX_atadas", true);
    rules.zap();
    addRow("FIX_atadas", {{"TIPUS", Value("T")}, {"FOGADT", Value("D950")}, {"FOGADS", Value("10")}, {"FOGADO", Value("B")},
                          {"KIF", Value("KK('M', 'K7', 'TO')")}});
    table::areas().close(rules.number());
    // The answer's table has 90 where the statements give 100; the other lines have no table.
    ASSERT_TRUE(DOKSINYIT("TESZT", "K"));
    openAnswerFiles("TESZT");
    ELVART_VALASZ(true, false, {});
    EXPECT_EQ(marks(), (std::vector<std::string>{"    ", "!   ", "    ", "    ", "    ", "    "}));
    HASHTABLATOROL("osszes");
    {
        table::WorkArea& c = use(folder + "/cellak", "JAVIT");
        for (c.goTop(); !c.eof(); c.skip(1)) {
            REC_LOCK();
            c.putField(c.fieldPos("ERTEK"), Value(100));
            c.unlockRecord(c.recno());
        }
        table::areas().close(c.number());
    }
    ELVART_VALASZ(true, false, {});
    EXPECT_EQ(marks()[1], "    ") << "the same figure: no mark";
    DOKSIZAR("TESZT");
    DBCLOSE("TESZT");
}

}  // namespace
}  // namespace vemo
