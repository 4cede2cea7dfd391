#include "tables/megtekinto.h"

#include "tables/report_model.h"

#include "platform/table/areas.h"
#include "platform/term/keys.h"
#include "shell/dbopen.h"
#include "shell/program_folder_fixture.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

using term::K_DEL;
using term::K_ENTER;
using term::K_ESC;
using term::K_F10;
using term::K_INS;

// The rows of a company's balance sheet in the viewer, the balance sheet the current form.
class RecordViewer : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        setPublic("PATH1", Value(addCompany("0001", "Minta Kft.")));
        DBOPEN("test", "bevallas", periodFolder());
        addRow("BEVALLAS", {{"TABLA", Value("MA")}});
        DBOPEN("test", "tabla", periodFolder());
    }
    void TearDown() override {
        DBCLOSE("test");
        ProgramFolderTest::TearDown();
    }
    // The marks of the rows of a table: how many rows, how many marked.
    static std::pair<int, int> marks(const std::string& code) {
        table::WorkArea& rows = *table::areas().area(table::areas().aliasArea("TABLA"));
        std::pair<int, int> n{0, 0};
        for (rows.goTop(); !rows.eof(); rows.skip(1))
            if (trimmed(fieldText(rows, "TABLA")) == code) {
                ++n.first;
                if (trimmed(fieldText(rows, "JELOLES")) == "*") ++n.second;
            }
        return n;
    }
    static const inline std::vector<MegtekintoOszlop> kColumns = {
        {"Tábla", "TABLA", 8}, {"Sor", "SORAZ", 10}, {"", "TABLA->JELOLES", 1}};
};

TEST_F(RecordViewer, ShowsTheRecordsAndTellsWhetherTheUserChose) {
    term->snapshotOnWait = true;
    term->key(K_F10);
    EXPECT_TRUE(MEGTEKINTO({5, 5, 20, 60}, {}, "", kColumns, 0, "Sorok"));
    ASSERT_FALSE(term->snapshots.empty());
    EXPECT_NE(term->snapshots[0].find("Sorok"), std::string::npos);
    EXPECT_NE(term->snapshots[0].find("│"), std::string::npos) << "columns apart";

    term->key(K_ENTER).key(K_ESC);
    EXPECT_FALSE(MEGTEKINTO({5, 5, 20, 60}, {}, "", kColumns, 0)) << "Enter only views";
    term->key(K_ENTER);
    EXPECT_TRUE(MEGTEKINTO({5, 5, 20, 60}, {}, "", kColumns, 3)) << "Enter chooses";
    EXPECT_EQ(marks("MA").second, 0) << "no mode but marking writes";
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(RecordViewer, MarkingModeMarksTheCurrentFormsRows) {
    const auto [rows, none] = marks("MA");
    ASSERT_GT(rows, 1);
    ASSERT_EQ(none, 0);
    term->keys({K_INS, K_ESC});
    EXPECT_FALSE(MEGTEKINTO({5, 5, 20, 60}, {}, "", kColumns, 1));
    EXPECT_EQ(marks("MA").second, rows) << "Ins marks every row of the form's table";
    EXPECT_EQ(marks("MB").second, 0) << "and no other";

    term->keys({K_DEL, K_ENTER, K_ESC});  // all unmarked, then the first row of the area marked
    MEGTEKINTO({5, 5, 20, 60}, {}, "", kColumns, 1);
    table::WorkArea& area = *table::areas().area(table::areas().aliasArea("TABLA"));
    int marked = 0;
    for (area.goTop(); !area.eof(); area.skip(1)) marked += trimmed(fieldText(area, "JELOLES")) == "*";
    EXPECT_EQ(marked, 1) << "Del unmarked the form's rows, Enter marked the highlighted one";
    area.goTop();
    EXPECT_EQ(trimmed(fieldText(area, "JELOLES")), "*");
    EXPECT_EQ(term->pending(), 0u);
}

}  // namespace
}  // namespace vemo
