// The PK rows of the profit-and-loss statements: added from their definitions (made from row
// K2015 of each statement and its rounding aid, with their cells) when the company files on a
// PK form with the matching basis, left alone when already there, removed with their cells
// when no longer wanted.
#include <gtest/gtest.h>

#include "companies/company_object.h"
#include "platform/runtime/stand_in.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/module_calls.h"
#include "tables/model_fixture.h"

namespace vemo {
namespace {

Value pkFilingForm(Args&) { return Value("PK-1143"); }

class PkRows : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (const char* t : {"pktabla", "pkcellak"}) empty(path2, t);
        record(path2, "pktabla", {{"TABLA", Value("E1")}, {"SORAZ", Value("PKB")}, {"SORREND", Value(205)}, {"OSZLOP", Value("CD")}});
        record(path2, "pktabla", {{"TABLA", Value("E1")}, {"SORAZ", Value("PK1")}, {"SORREND", Value(206)}});
        record(path2, "pkcellak", {{"TABLA", Value("E1")}, {"SORAZ", Value("PKB")}, {"CELLA", Value("B")}, {"SZM", Value("PK sor")}});
        for (const char* code : {"E1", "E1H"}) {
            head(code, "CCNN");
            row(code, "K2015", 200, "CD", "D");
            cell(code, "K2015", "C", Value(15));
        }
        company->addMember("BESZALAP", Value("1"));
    }
    // The live cell records of a row, as "column=text" or "column=value".
    std::vector<std::string> storedCells(const std::string& code, const std::string& id) {
        table::WorkArea& a = use(folder + "/cellak", "PKTEST_CELLAK");
        std::vector<std::string> out;
        for (a.goTop(); !a.eof(); a.skip(1)) {
            if (a.deleted() || trimmed(fieldText(a, "TABLA")) != code || trimmed(fieldText(a, "SORAZ")) != id) continue;
            const std::string text = trimmed(fieldText(a, "SZM"));
            out.push_back(trimmed(fieldText(a, "CELLA")) + "=" +
                          (text.empty() ? std::to_string(a.getField(a.fieldPos("ERTEK")).asInt()) : text));
        }
        table::areas().close(a.number());
        return out;
    }
    StandIn form_{"MILYENURLAP", pkFilingForm};
};

TEST_F(PkRows, AddedOnceWhenWantedAndRemovedWithTheirCellsWhenNot) {
    const int rows = liveRecords("tabla"), cells = liveRecords("cellak");
    for (int run = 0; run < 2; ++run) {
        callRegistered("PK_EREKIM_MOD");
        EXPECT_EQ(liveRecords("tabla"), rows + 4) << "two rows in E1 and in E1H; E3 has no K2015 (run " << run << ")";
        EXPECT_EQ(liveRecords("cellak"), cells + 2);
    }
    EXPECT_EQ(storedCells("E1H", "PKB"), std::vector<std::string>{"B=PK sor"});
    member("BESZALAP", Value("2"));
    callRegistered("PK_EREKIM_MOD");
    EXPECT_EQ(liveRecords("tabla"), rows);
    EXPECT_EQ(liveRecords("cellak"), cells);
    EXPECT_EQ(storedCells("E1", "K2015"), std::vector<std::string>{"C=15"}) << "the model row and its cells stay";
}

}  // namespace
}  // namespace vemo
