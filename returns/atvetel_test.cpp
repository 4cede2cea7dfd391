#include "returns/atvetel.h"

#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "returns/return_fixture.h"

namespace vemo {
namespace {

using namespace term;

TEST_F(ReturnTest, TakeOverDirectionsNameTheAidAndWhereThePreviousPeriodLies) {
    struct Case {
        bool aids;
        const char *previous, *form;
        bool lastYear;
        const char* want;
    } cases[] = {
        {false, "", "MA", false, ""},
        {true, "", "MA", false, ",forintos,"},
        {true, "", "MAH", false, ""},  // an aid takes nothing from an aid
        {true, "0002", "MA", true, ",forintos,_tavalyi,"},
        {false, "0002", "E1", false, ",_idei,"},
        {false, "0002", "MAH", true, ",_tavalyi,"},
    };
    for (const Case& c : cases) {
        member("FT", Value(c.aids));
        member("ELOZOKOD", Value(c.previous));
        member("ELOZOEV", Value(c.lastYear));
        EXPECT_EQ(ATADOIRANY(c.form), c.want) << c.form << " " << c.previous;
    }
}

// This period's two-column balance sheet (C previous year, D current year) and last year's
// in the folder of a linked period, with a total, two lines and a user line.
class TakeOver : public ReturnTest {
protected:
    void SetUp() override {
        ReturnTest::SetUp();
        last = addCompany("C0", "Tavaly Kft");
        for (const char* t : {"tablafej", "tabla", "cellak"}) empty(last, t);
        setPublic("EPATH", Value(last));
        member("OSZLOPSZAM", Value(2));
        member("ELOZOKOD", Value("C0"));
        member("ELOZOEV", Value(false));
        member("ARF", Value(400.0));
        Value tavadat = Value::hash();
        tavadat.hashValue().set(Value("B"), Value(2));
        tavadat.hashValue().set(Value("BS"), Value("N"));
        setPublic("TAVADAT", tavadat);
        head("MA", "CCNN");
        lines(folder);
        lines(last);
        formula("MA", "K1", "*", "S('','K11','*')+S('','K12','*')", 1);
        rounding("MA", "K1", "K11");
        rounding("MA", "K1", "K12");
        precise("MA", "K1");
        stamp("MA", false);
    }
    void lines(const std::string& dir) {
        record(dir, "tabla", {{"TABLA", Value("MA")}, {"SORAZ", Value("K1")}, {"SORREND", Value(1)}, {"OSZLOP", Value("CD")},
                              {"SZAMOLT", Value("CD")}});
        record(dir, "tabla", {{"TABLA", Value("MA")}, {"SORAZ", Value("K11")}, {"SORREND", Value(2)}, {"OSZLOP", Value("CD")}});
        record(dir, "tabla", {{"TABLA", Value("MA")}, {"SORAZ", Value("K12")}, {"SORREND", Value(3)}, {"OSZLOP", Value("CD")}});
    }
    // Last year's figures of the current-year column D, in the given currency and unit.
    void lastYear(const std::string& currency, int unit, double k11, double k12) {
        record(last, "cellak", {{"TABLA", Value("MA")}, {"SORAZ", Value("K11")}, {"CELLA", Value("D")}, {"ERTEK", Value(k11)}});
        record(last, "cellak", {{"TABLA", Value("MA")}, {"SORAZ", Value("K12")}, {"CELLA", Value("D")}, {"ERTEK", Value(k12)}});
        record(last, "cellak", {{"TABLA", Value("MA")}, {"SORAZ", Value("K1")}, {"CELLA", Value("D")}, {"ERTEK", Value(k11 + k12)}});
        Value tavbev = Value::hash();
        tavbev.hashValue().set(Value("M"), Value::array({Value("MA      "), Value(currency), Value(unit), Value(true)}));
        setPublic("TAVBEV", tavbev);
    }
    void thisYear(const std::string& currency, int unit) {
        empty(folder, "tablafej");
        head("MA", "CCNN", 12, 14, {{"MEGYSEG", Value(unit)}, {"DNEM", Value(currency)}});
        member("DNEM", Value(currency));
        member("MEGYSEG", Value(unit));
    }
    double previousColumn(const char* id) {
        HASHTABLATOROL("osszes");
        FELTOLT("MA");
        return num(cellValue("MA", id, 'C'));
    }
    std::string last;
};

TEST_F(TakeOver, TheCurrencyMatrixDecidesBetweenCopyingConvertingAndRefusing) {
    struct Case {
        const char *lastCurrency, *thisCurrency;
        int lastUnit, thisUnit;
        std::initializer_list<int> keys;
        const char* told;
        double k11, k12, k1;  // this year's previous-year column afterwards
    } cases[] = {
        {"HUF", "HUF", 1, 1, {K_ENTER}, "Az összeállítás megtörtént.", 1080, 1080, 2160},
        {"EUR", "USD", 1, 1, {K_ENTER}, "Eltérő devizanemek miatt", 0, 0, 0},
        // HUF thousands into EUR thousands at the company's rate, no question: 2.7 rounds to 3
        // on each line, and the total keeps its own 5 (2160 / 400), a unit off the first line.
        {"HUF", "EUR", 1, 1, {K_ENTER, K_ENTER}, "kérem futtassa a belső ellenőrzést", 2, 3, 5},
        // EUR into HUF asks the rate (the company's 400 proposed and taken).
        {"EUR", "HUF", 1, 1, {K_ENTER, K_ENTER, K_ENTER}, "Alkalmazott árfolyam", 432000, 432000, 864000},
    };
    for (const Case& c : cases) {
        empty(last, "cellak");
        empty(folder, "cellak");
        member("ARF", Value(400.0));
        thisYear(c.thisCurrency, c.thisUnit);
        lastYear(c.lastCurrency, c.lastUnit, 1080, 1080);
        HASHTABLATOROL("osszes");
        term->snapshots.clear();
        term->snapshotOnWait = true;
        term->keys(c.keys);
        ADATATAD1("MA", false);
        bool told = false;
        for (const std::string& s : term->snapshots) told = told || s.find(c.told) != std::string::npos;
        EXPECT_TRUE(told) << c.lastCurrency << "->" << c.thisCurrency << "\n" << term->snapshots.back();
        EXPECT_EQ(term->pending(), 0u) << c.lastCurrency << "->" << c.thisCurrency;
        EXPECT_EQ(previousColumn("K11"), c.k11) << c.lastCurrency << "->" << c.thisCurrency;
        EXPECT_EQ(previousColumn("K12"), c.k12) << c.lastCurrency << "->" << c.thisCurrency;
        EXPECT_EQ(previousColumn("K1"), c.k1) << c.lastCurrency << "->" << c.thisCurrency;
    }
}

TEST_F(TakeOver, LastYearsUserRowsComeOnlyToAFormWithoutItsOwn) {
    lastYear("HUF", 0, 10, 20);
    record(last, "tabla", {{"TABLA", Value("MA")}, {"SORAZ", Value("20000001")}, {"SORREND", Value(4)},
                           {"OSZLOP", Value("ABCD")}, {"SAJAT", Value(true)}});
    record(last, "cellak", {{"TABLA", Value("MA")}, {"SORAZ", Value("20000001")}, {"CELLA", Value("B")},
                            {"SZM", Value(cp852("Saját sor"))}, {"SZA", Value("Own line")}});
    record(last, "cellak", {{"TABLA", Value("MA")}, {"SORAZ", Value("20000001")}, {"CELLA", Value("D")}, {"ERTEK", Value(7)}});
    EXPECT_TRUE(SIMAATVETEL("MA", "MA", 0, 0, "HUF", "HUF"));
    const FormRow taken = stored("MA", "20000001");
    EXPECT_TRUE(taken.user);
    EXPECT_EQ(taken.data, "ABCD");
    HASHTABLATOROL("osszes");
    FELTOLT("MA");
    EXPECT_EQ(num(cellValue("MA", "20000001", 'C')), 7);
    EXPECT_EQ(std::string(cellValue("MA", "20000001", 'B').asText()), cp852("Saját sor"));
    EXPECT_EQ(num(cellValue("MA", "K11", 'C')), 10);
    // The form now has its own user row: last year's are not taken again.
    record(last, "tabla", {{"TABLA", Value("MA")}, {"SORAZ", Value("20000002")}, {"SORREND", Value(5)},
                           {"OSZLOP", Value("ABCD")}, {"SAJAT", Value(true)}});
    EXPECT_FALSE(SIMAATVETEL("MA", "MA", 0, 0, "HUF", "HUF"));
    EXPECT_EQ(stored("MA", "20000002").id, "");
}

TEST_F(TakeOver, TheCurrentYearFromTheRoundingAidComesInTheFormsUnitWithItsTotalsKept) {
    thisYear("HUF", 1);
    head("MAH", "CCN", 12, 14, {{"MEGYSEG", Value(0)}});
    for (const char* id : {"K1", "K11", "K12"}) row("MAH", id, 1, "C");
    for (const auto& [id, ones] : {std::pair{"K1", 2800}, {"K11", 1400}, {"K12", 1400}}) cell("MAH", id, "C", Value(ones));
    term->snapshotOnWait = true;
    term->keys({K_ENTER});
    HUFATAD("MA");
    ASSERT_EQ(term->snapshots.size(), 1u);
    EXPECT_NE(term->snapshots[0].find("csak ellenőrzött adatokból"), std::string::npos) << "the aid was never checked";
    clean("MAH");
    term->keys({K_ENTER});
    HUFATAD("MA");
    HASHTABLATOROL("osszes");
    FELTOLT("MA");
    // 1.4 thousand rounds to 1 on both lines; the total keeps its 3 (2.8), the first line of
    // equal weight takes the unit.
    EXPECT_EQ(num(cellValue("MA", "K11", 'D')), 2);
    EXPECT_EQ(num(cellValue("MA", "K12", 'D')), 1);
    EXPECT_EQ(num(cellValue("MA", "K1", 'D')), 3);
    EXPECT_FALSE(MODKEZEL("MA", "mod").empty());
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(TakeOver, TheMicroEntityCoverLinesStay) {
    for (const std::string& dir : {folder, last})
        for (const char* id : {"01", "LVEG1", "K7"})
            record(dir, "tabla", {{"TABLA", Value("MM")}, {"SORAZ", Value(id)}, {"SORREND", Value(1)}, {"OSZLOP", Value("CD")}});
    for (const char* id : {"01", "LVEG1", "K7"})
        record(last, "cellak", {{"TABLA", Value("MM")}, {"SORAZ", Value(id)}, {"CELLA", Value("D")}, {"ERTEK", Value(3)}});
    head("MM", "CCNN");
    SIMAATVETEL("MM", "MM", 0, 0, "HUF", "HUF");
    FELTOLT("MM");
    EXPECT_EQ(num(cellValue("MM", "K7", 'C')), 3);
    EXPECT_EQ(num(cellValue("MM", "01", 'C')), 0);
    EXPECT_EQ(num(cellValue("MM", "LVEG1", 'C')), 0);
}

TEST_F(TakeOver, NothingComesFromAnEmptyOrAnotherKindOfForm) {
    struct Case {
        const char* code;
        bool filled;
        const char* told;
    } cases[] = {
        {"MA      ", false, "nincs kitöltve"},
        {"MC      ", true, "nem ezt a nyomtatvány típust"},
    };
    for (const Case& c : cases) {
        Value tavbev = Value::hash();
        tavbev.hashValue().set(Value("M"), Value::array({Value(c.code), Value("HUF"), Value(0), Value(c.filled)}));
        setPublic("TAVBEV", tavbev);
        term->snapshots.clear();
        term->snapshotOnWait = true;
        term->keys({K_ENTER});
        ADATATAD1("MA", false);
        ASSERT_EQ(term->snapshots.size(), 1u);
        EXPECT_NE(term->snapshots[0].find(c.told), std::string::npos) << term->snapshots[0];
        EXPECT_EQ(MODKEZEL("MA", "mod"), "");
    }
}

}  // namespace
}  // namespace vemo
