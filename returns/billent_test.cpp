#include "returns/billent.h"

#include "companies/company_object.h"
#include "platform/term/keys.h"
#include "returns/return_fixture.h"

namespace vemo {
namespace {

using namespace term;

TEST(RowSwitch, EachActionChangesTheLayoutAsItSays) {
    struct Case {
        RowLayout before;
        const char *action, *column;
        RowLayout after;
    } cases[] = {
        {{"CDE", "E"}, "RK", "E", {"CD", ""}},    // data off takes the computed one with it
        {{"CDE", "E"}, "RK", "*", {"", ""}},      // every column
        {{"CDE", "E"}, "RK", "", {"", ""}},
        {{"CD", ""}, "RB", "E", {"CDE", ""}},      // data on
        {{"CE", ""}, "RB", "D", {"CDE", ""}},      // kept in column order
        {{"CDE", "DE"}, "SK", "E", {"CDE", "D"}},  // computed off leaves the data column
        {{"CDE", "DE"}, "SK", "*", {"CDE", ""}},
        {{"C", ""}, "SB", "E", {"CE", "E"}},       // computed on: data and computed
        {{"CE", "E"}, "SB", "E", {"CE", "E"}},     // already so
        {{"CE", "E"}, "XX", "E", {"CE", "E"}},     // an unknown action changes nothing
    };
    for (const Case& c : cases) {
        const RowLayout got = switched(c.before, c.action, c.column);
        EXPECT_EQ(got.data, c.after.data) << c.action << " " << c.column << " on " << c.before.data;
        EXPECT_EQ(got.computed, c.after.computed) << c.action << " " << c.column << " on " << c.before.data;
    }
}

// A tax sheet and its currency version laid out as the template says, a typed amount in a
// column a rule takes away, and the company's data changed since the last run.
class RowSwitches : public ReturnTest {
protected:
    void SetUp() override {
        ReturnTest::SetUp();
        kind("T", "TZ");
        member("BILLENT", Value(true));
        for (const char* sheet : {"TZ", "TZD"}) {
            head(sheet, "CCNNNNNNNNNNNNN");
            int order = 0;
            for (const char* id : {"0101", "0102", "0103", "0104", "0105"}) {
                templateRow(sheet, id, ++order, "EI");
                row(sheet, id, order, "EI");
            }
        }
        cell("TZ", "0101", "E", Value(5));
        cell("TZ", "0101", "I", Value(7));  // a column past J keeps nothing when it stops holding data
        cell("TZ", "0103", "E", Value(9));
    }
};

TEST_F(RowSwitches, RulesChangeTheTemplateLayoutAndTheDroppedCellsGo) {
    switchRule("TZ", "0101", "*", "RK", ".T.");
    switchRule("TZ", "0102", "E", "SK", ".F.");                          // does not hold: template layout
    switchRule("TZ", "", "D", "SB", "KAPCSOL('0102','0103',.T.)");        // a range
    switchRule("TZ", "", "I", "RK", "KAPCSOL('0104','0105',.F.)");        // a range whose condition fails
    term->snapshotOnWait = true;
    term->keys({K_ENTER});  // the rows that lost typed values
    BILLENT({"TZ"}, false, false);
    EXPECT_EQ(stored("TZ", "0101").data, "");
    EXPECT_EQ(stored("TZD", "0101").data, "") << "the currency version follows its sheet";
    EXPECT_EQ(stored("TZ", "0102").data, "DEI");
    EXPECT_EQ(stored("TZ", "0102").computed, "D");
    EXPECT_EQ(stored("TZ", "0103").data, "DEI");
    EXPECT_EQ(stored("TZ", "0104").data, "EI");
    ASSERT_EQ(term->snapshots.size(), 1u);
    EXPECT_NE(term->snapshots[0].find("TZ 0101"), std::string::npos) << term->snapshots[0];
    EXPECT_EQ(term->snapshots[0].find("0103"), std::string::npos) << "0103 kept its amount";
    EXPECT_FALSE(caMember("BILLENT").asLogical());
    HASHTABLATOROL("osszes");
    ASSERT_TRUE(FELTOLT("TZ"));
    EXPECT_EQ(num(cellValue("TZ", "0101", 'E')), 0);
    EXPECT_EQ(num(cellValue("TZ", "0101", 'I')), 0);
    EXPECT_EQ(num(cellValue("TZ", "0103", 'E')), 9);
    EXPECT_EQ(liveRecords("cellak"), 1) << "the cells of the switched-off row are deleted";
}

TEST_F(RowSwitches, ARunWithoutACompanyChangeDoesNothingAndTheFormListRestampsWhatItRecalculated) {
    switchRule("TZ", "0102", "E", "RK", ".T.");
    stamp("TZ");
    MODKEZEL("TZ", "ell", "1");
    term->snapshotOnWait = true;
    term->keys({K_ENTER});  // the sheets had to be recalculated
    BILLENT({"TZ"}, true, false);
    EXPECT_EQ(stored("TZ", "0102").data, "I");
    EXPECT_NE(MODKEZEL("TZ", "mod"), "2025.05.31 10:00");
    EXPECT_EQ(MODKEZEL("TZ", "ell"), "") << "checked again after the recalculation";
    ASSERT_EQ(term->snapshots.size(), 1u);
    EXPECT_NE(term->snapshots[0].find("Ta. és/vagy Kalkulációs táblát újra kellett számolni"), std::string::npos);
    // Again, with the company's data unchanged: nothing happens.
    MODKEZEL("TZ", "ell", "1");
    BILLENT({"TZ"}, true, false);
    EXPECT_EQ(MODKEZEL("TZ", "ell"), "1");
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(RowSwitches, AfterAnEntryOnlyTheEntryRulesOfTheFormApply) {
    company->setMember("BILLENT", Value(false));
    switchRule("TZ", "0104", "E", "RK", ".T.", true);
    switchRule("TZ", "0105", "E", "RK", ".T.");
    BILLENT({"TZ"}, false, true);
    EXPECT_EQ(stored("TZ", "0104").data, "I");
    EXPECT_EQ(stored("TZ", "0105").data, "EI");
}

}  // namespace
}  // namespace vemo
