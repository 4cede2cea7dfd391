#include "platform/term/keys.h"
#include "returns/atvetel.h"
#include "returns/return_fixture.h"

namespace vemo {
namespace {

using namespace term;

// A company reporting in EUR thousands: its return kept in EUR thousands (TZD, checked clean)
// and the fileable HUF return TZ, whose first page is in HUF thousands and second in HUF
// millions. Another sheet's page, listed before them, is in ones.
class HufReturn : public ReturnTest {
protected:
    void SetUp() override {
        ReturnTest::SetUp();
        kind("T", "TZ");
        member("DNEM", Value("EUR"));
        member("MEGYSEG", Value(1));
        member("ARF", Value(400.0));
        for (const char* sheet : {"TZ", "TZD"}) {
            head(sheet, "CCNNN", 12, 14, {{"MEGYSEG", Value(1)}, {"DNEM", Value(sheet[2] ? "EUR" : "HUF")}});
            row(sheet, "0101", 10, "E");
            row(sheet, "0102", 20, "E");
            row(sheet, "0103", 30, "E", "E");
            row(sheet, "800001", 35, "");
            row(sheet, "0201", 40, "E");
            row(sheet, "0203", 45, "E");
            row(sheet, "0202", 50, "E", "E");
            row(sheet, "800002", 60, "");
            formula(sheet, "0103", "E", "S('','0101','E')+S('','0102','E')", 1);
            formula(sheet, "0202", "E", "S('','0201','E')+S('','0203','E')", 1);
        }
        page("TA", 1, "TA1", "Más lap", 1, 100, 0);
        page("TZ", 1, "TZ1", "01. lap", 10, 35, 1);
        page("TZ", 2, "TZ2", "02. lap", 40, 60, 2);
        for (const auto& [id, v] : {std::pair{"0101", 1234}, {"0102", 10}, {"0201", 4}, {"0203", 4}})
            cell("TZD", id, "E", Value(v));
        cell("TZD", "0103", "E", Value(1244));
        cell("TZD", "0202", "E", Value(8));
        stamp("TZD");
        MODKEZEL("TZD", "ell", "1");
        precise("TZ", "0103");
        precise("TZ", "0202");
    }
    void page(const char* sheet, int order, const char* code, const char* name, int first, int last, int unit) {
        record(folder, "lapok", {{"TABLA", Value(sheet)}, {"SORREND", Value(order)}, {"LAP", Value(code)},
                                 {"LAPNEV", Value(term::cp852(name))}, {"ELSO", Value(first)}, {"UTOLSO", Value(last)}});
        head(code, "CCNNN", 12, 14, {{"MEGYSEG", Value(unit)}});
    }
    double huf(const char* id) {
        HASHTABLATOROL("osszes");
        FELTOLT("TZ");
        return num(cellValue("TZ", id, 'E'));
    }
};

TEST_F(HufReturn, EachRowTakesTheUnitOfItsOwnSheetsPageAndTheDifferingMainRowsAreListed) {
    term->snapshotOnWait = true;
    term->keys({K_ENTER});  // the list of differing rows
    EXPECT_TRUE(TA_DEV_HUF("TZ", false));
    EXPECT_EQ(huf("0101"), 493600) << "EUR thousands into HUF thousands";
    EXPECT_EQ(huf("0103"), 497600) << "recalculated";
    EXPECT_EQ(huf("0201"), 2) << "1.6 million HUF, in the millions of its page";
    EXPECT_EQ(huf("0202"), 4) << "the total of the rounded lines";
    ASSERT_EQ(term->snapshots.size(), 1u);
    const std::string& memo = term->snapshots[0];
    EXPECT_NE(memo.find("kritikus fősorok"), std::string::npos) << memo;
    EXPECT_NE(memo.find("[02. lap]"), std::string::npos) << "0202 was 3.2 million converted";
    EXPECT_EQ(memo.find("[01. lap]"), std::string::npos) << "0103 kept its converted value";
    EXPECT_FALSE(MODKEZEL("TZ", "mod").empty());
}

TEST_F(HufReturn, AnUncheckedVersionIsRefusedOrPassedOverAndFilledDataAreOnlyOverwrittenWhenAsked) {
    MODKEZEL("TZD", "ell", "3");
    term->snapshotOnWait = true;
    EXPECT_FALSE(TA_DEV_HUF("TZ", true)) << "offered on entry: nothing said";
    EXPECT_TRUE(term->snapshots.empty());
    term->keys({K_ENTER});
    EXPECT_FALSE(TA_DEV_HUF("TZ", false));
    ASSERT_EQ(term->snapshots.size(), 1u);
    EXPECT_NE(term->snapshots[0].find("Az átszámítás csak ellenőrzött adatokból történhet!"), std::string::npos);
    MODKEZEL("TZD", "ell", "1");
    cell("TZ", "0101", "E", Value(1));
    term->keys({'N'});
    EXPECT_FALSE(TA_DEV_HUF("TZ", false));
    EXPECT_EQ(huf("0101"), 1);
    EXPECT_EQ(term->pending(), 0u);
}

}  // namespace
}  // namespace vemo
