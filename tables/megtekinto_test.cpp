#include "tables/megtekinto.h"

#include <map>

#include "tables/report_model.h"

#include "platform/table/areas.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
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
    EXPECT_TRUE(MEGTEKINTO({5, 5, 20, 60}, false, {}, "", kColumns, 0, "Sorok"));
    ASSERT_FALSE(term->snapshots.empty());
    EXPECT_NE(term->snapshots[0].find("Sorok"), std::string::npos);
    EXPECT_NE(term->snapshots[0].find("│"), std::string::npos) << "columns apart";

    term->key(K_ENTER).key(K_ESC);
    EXPECT_FALSE(MEGTEKINTO({5, 5, 20, 60}, false, {}, "", kColumns, 0)) << "Enter only views";
    term->key(K_ENTER);
    EXPECT_TRUE(MEGTEKINTO({5, 5, 20, 60}, false, {}, "", kColumns, 3)) << "Enter chooses";
    EXPECT_EQ(marks("MA").second, 0) << "no mode but marking writes";
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(RecordViewer, MarkingModeMarksTheCurrentFormsRows) {
    const auto [rows, none] = marks("MA");
    ASSERT_GT(rows, 1);
    ASSERT_EQ(none, 0);
    term->keys({K_INS, K_ESC});
    EXPECT_FALSE(MEGTEKINTO({5, 5, 20, 60}, false, {}, "", kColumns, 1));
    EXPECT_EQ(marks("MA").second, rows) << "Ins marks every row of the form's table";
    EXPECT_EQ(marks("MB").second, 0) << "and no other";

    term->keys({K_DEL, K_ENTER, K_ESC});  // all unmarked, then the first row of the area marked
    MEGTEKINTO({5, 5, 20, 60}, false, {}, "", kColumns, 1);
    table::WorkArea& area = *table::areas().area(table::areas().aliasArea("TABLA"));
    int marked = 0;
    for (area.goTop(); !area.eof(); area.skip(1)) marked += trimmed(fieldText(area, "JELOLES")) == "*";
    EXPECT_EQ(marked, 1) << "Del unmarked the form's rows, Enter marked the highlighted one";
    area.goTop();
    EXPECT_EQ(trimmed(fieldText(area, "JELOLES")), "*");
    EXPECT_EQ(term->pending(), 0u);
}

// The screen row of the scroll bar's thumb in a colour dump: the one cell between the arrows
// in a colour of its own; -1 without a bar. The bar's column is that of the lower arrow.
int thumbRow(const std::string& dump) {
    std::vector<std::u32string> text;
    std::vector<std::string> attrs;
    for (size_t at = 0, end, r = 0; (end = dump.find('\n', at)) != std::string::npos; at = end + 1, ++r) {
        const std::string line = dump.substr(at, end - at);
        if (r % 2) {
            attrs.push_back(line);
            continue;
        }
        std::u32string cells;
        for (size_t i = 0; i < line.size(); i += std::max<size_t>(term::decodeUtf8(std::string_view(line).substr(i)).length, 1))
            cells.push_back(term::decodeUtf8(std::string_view(line).substr(i)).cp);
        text.push_back(cells);
    }
    int up = -1, down = -1;
    size_t col = 0;
    for (size_t r = 0; r < text.size(); ++r) {
        if (text[r].find(U'\u25B2') != std::u32string::npos) up = static_cast<int>(r);
        if (const size_t c = text[r].find(U'\u25BC'); c != std::u32string::npos) {
            down = static_cast<int>(r);
            col = c;
        }
    }
    if (up < 0 || down <= up + 2 || static_cast<size_t>(down) >= attrs.size()) return -1;
    std::map<char, int> uses;
    for (int r = up + 1; r < down; ++r) ++uses[attrs[static_cast<size_t>(r)][col]];
    for (int r = up + 1; r < down; ++r)
        if (uses[attrs[static_cast<size_t>(r)][col]] == 1) return r;
    return -1;
}

TEST_F(RecordViewer, CountedTheScrollBarFollowsTheHighlightAndTheAreaStaysOnIt) {
    table::WorkArea& rows = *table::areas().area(table::areas().aliasArea("TABLA"));
    table::AreaSelection here(rows.number());
    int count = 0;
    uint32_t last = 0;
    for (rows.goTop(); !rows.eof(); rows.skip(1), ++count) last = rows.recno();
    ASSERT_GT(count, 16) << "more rows than the window shows";
    rows.goTop();
    rows.skip(2);
    const uint32_t third = rows.recno();

    term->snapshotOnWait = true;
    term->snapshotColours = true;
    term->keys({term::K_END, K_F10});
    const GombLista bar = {{"[Vissza(Esc)]", Value(K_ESC), true, false, -1}};
    EXPECT_TRUE(MEGTEKINTO({5, 5, 20, 60}, true, bar, "", kColumns, 0));
    ASSERT_GE(term->snapshots.size(), 2u);
    const int top = thumbRow(term->snapshots[0]), bottom = thumbRow(term->snapshots.back());
    EXPECT_GT(top, 5) << "a bar in the window";
    EXPECT_LE(top, 8) << "the third of many rows: near the top";
    EXPECT_GT(bottom, top) << "the thumb went down with the highlight";
    EXPECT_NE(term->snapshots[0].find("[Vissza(Esc)]"), std::string::npos) << "the buttons drawn";
    EXPECT_EQ(rows.recno(), last) << "left on the highlighted record";

    // It starts on the current record, and uncounted it shows no bar.
    rows.goTo(third);
    term->snapshots.clear();
    term->key(K_F10);
    EXPECT_TRUE(MEGTEKINTO({5, 5, 20, 60}, false, {}, "", kColumns, 0));
    EXPECT_EQ(rows.recno(), third);
    EXPECT_EQ(thumbRow(term->snapshots[0]), -1);
    EXPECT_EQ(term->pending(), 0u);
}

}  // namespace
}  // namespace vemo
