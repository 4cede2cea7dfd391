// The correction screen opened with "Javít" from the finding list: its frame keeps its title
// on the top line, the rule between the editor and the finding's message runs inside the
// frame, and every box and bar of each step is whole.
#include "platform/term/frame_check.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "tables/editor_fixture.h"
#include "tables/ellenorzes.h"
#include "tables/hibakez.h"
#include "ui/ablak.h"

namespace vemo {
namespace {

using namespace term;
using namespace frame_check;

class CorrectionScreen : public TablaSzerkeszto {};

TEST_F(CorrectionScreen, KeepsItsTitleAndItsFramesWhole) {
    balanceSheet();
    CheckRun run;
    run.findings.push_back({0, "Teszt", false, "MA", "K1", "", "", "Egy sor."});
    term->snapshotOnWait = true;
    term->key(K_ESC);
    JAVIT(run, "JAVIT1", 1);
    ASSERT_FALSE(term->snapshots.empty());
    for (const std::string& shot : term->snapshots) {
        const std::string top = shot.substr(0, shot.find('\n'));
        EXPECT_NE(top.find("Ellenőrzés]"), std::string::npos) << shot;
        EXPECT_EQ(joined(frameFaults(shot)), "") << shot;
    }
    // The rule stands over the message's box (the last row less 15).
    const std::string& shot = term->snapshots.front();
    size_t at = 0;
    for (int row = 0; row < screen().maxRow() - 15; ++row) at = shot.find('\n', at) + 1;
    EXPECT_EQ(shot.substr(at, shot.find('\n', at) - at), "│" + [] {
        std::string rule;
        for (int i = 0; i < 98; ++i) rule += "═";
        return rule;
    }() + "│");
}

// The frame's split rule only ever runs inside it: a split row on its top or bottom line
// leaves the title and the bottom line as they are.
TEST_F(CorrectionScreen, ASplitRowOnTheFramesOwnLinesDrawsNoRule) {
    for (const int split : {0, screen().maxRow()}) {
        screen().cls();
        KEPERNYO(3, cp852("Cím"), {}, 0, split);
        EXPECT_NE(term->rowText(0).find("[Cím]"), std::string::npos) << split;
        EXPECT_EQ(term->find("═"), -1) << split;
    }
}

}  // namespace
}  // namespace vemo
