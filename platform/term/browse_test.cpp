// The browse's partial drawing: after any mix of moves and changed rows, stabilize() leaves
// the same screen as a full redraw, while rows nobody marked are left alone.
#include "platform/term/browse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/term/headless.h"
#include "platform/term/screen.h"

namespace vemo::term {
namespace {

class BrowseTest : public ::testing::Test {
public:
    void SetUp() override {
        term = &useHeadless();
        screen().setColor("W/N");
        for (int i = 1; i <= 40; ++i) rows.push_back("sor " + std::to_string(i));
        b.colorSpec = "W/B,N/W,GR+/B";
        b.colSep = "|";
        b.columns.push_back({"", [this] { return rows[static_cast<size_t>(current)]; }, 10});
        b.columns.push_back({"", [this] { return std::to_string(current * 10); }, 6,
                             [this] { return std::pair{current % 3 == 0 ? 3 : 1, 2}; }});
        b.skip = [this](int n) {
            const int to = std::clamp(current + n, 0, static_cast<int>(rows.size()) - 1);
            const int moved = to - current;
            current = to;
            return moved;
        };
    }
    // The screen a full redraw of the same state gives (the state itself is kept).
    std::string fullRedraw() {
        const std::string partial = term->dump(true);
        b.forceStable();
        std::string full = term->dump(true);
        EXPECT_EQ(partial, full);
        return full;
    }

    Headless* term = nullptr;
    std::vector<std::string> rows;
    int current = 0;
    Browse b{2, 5, 11, 30};  // ten rows
};

TEST_F(BrowseTest, PartialDrawingEndsWhereAFullRedrawWould) {
    b.forceStable();
    struct Step {
        const char* what;
        void (*act)(BrowseTest&);
    };
    const Step steps[] = {
        {"down within the rows", [](BrowseTest& t) { t.b.down(); t.b.down(); }},
        {"another column", [](BrowseTest& t) { t.b.right(); }},
        {"a marked row changed", [](BrowseTest& t) { t.rows[4] = "masik"; t.b.refreshRow(5); }},
        {"down past the last row (scrolls)", [](BrowseTest& t) { for (int i = 0; i < 9; ++i) t.b.down(); }},
        {"a marked row, then one line up past the last row", [](BrowseTest& t) {
             t.rows[static_cast<size_t>(t.current - t.b.rowPos + 3)] = "jelolt";
             t.b.refreshRow(3);
             t.b.down();
         }},
        {"a marked row, then one line down past the first row", [](BrowseTest& t) {
             t.rows[static_cast<size_t>(t.current - t.b.rowPos + 5)] = "jelolt 2";
             t.b.refreshRow(5);
             for (int i = t.b.rowPos; i >= 1; --i) t.b.up();
         }},
        {"two lines down past the first row", [](BrowseTest& t) { for (int i = t.b.rowPos; i >= 0; --i) t.b.up(); }},
        {"page up", [](BrowseTest& t) { t.b.pageUp(); }},
        {"to the bottom", [](BrowseTest& t) { t.b.goBottom(); }},
        {"records gone below the cursor", [](BrowseTest& t) {
             t.rows.resize(36);
             t.current = 33;
             t.b.rowPos = 4;
         }},
        {"the cursor set near the first record", [](BrowseTest& t) {
             t.current = 1;
             t.b.rowPos = 6;
         }},
        {"down again", [](BrowseTest& t) { t.b.down(); }},
        {"up at the top edge of the rows", [](BrowseTest& t) { for (int i = 0; i < 8; ++i) t.b.up(); }},
        {"the cursor row changed, unmarked", [](BrowseTest& t) { t.rows[static_cast<size_t>(t.current)] = "kurzor"; }},
        {"the box moved", [](BrowseTest& t) { t.b.nLeft = 7; }},
        {"to the top", [](BrowseTest& t) { t.b.goTop(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        b.stabilize();
        const int at = current;
        fullRedraw();
        EXPECT_EQ(current, at);  // the redraw found the same record under the cursor
    }
}

TEST_F(BrowseTest, RowsThatNeitherMovedNorWereMarkedAreNotDrawnAgain) {
    b.forceStable();
    const int row = term->find("sor 7");
    ASSERT_GT(row, 0);
    rows[6] = "csendes";
    rows[7] = "valtozott";
    b.refreshRow(8);
    b.down();
    b.stabilize();
    EXPECT_EQ(term->find("sor 7"), row);  // still the old text: nobody said it changed
    EXPECT_EQ(term->find("valtozott"), row + 1);
    b.forceStable();
    EXPECT_EQ(term->find("sor 7"), -1);
}

TEST_F(BrowseTest, ScrolledRowsMoveWithTheirRecordsWithoutBeingDrawnAgain) {
    b.forceStable();
    const int row = term->find("sor 7");
    ASSERT_GT(row, 0);
    rows[6] = "csendes";
    for (int i = 0; i < 10; ++i) b.down();  // from the first row past the last: one line up
    b.stabilize();
    EXPECT_EQ(term->find("sor 7"), row - 1);
    EXPECT_EQ(term->find("sor 11"), row + 3);
    EXPECT_EQ(term->find("sor 1 "), -1);  // scrolled out
    b.forceStable();
    EXPECT_EQ(term->find("sor 7"), -1);
}

}  // namespace
}  // namespace vemo::term
