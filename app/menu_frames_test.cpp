// The menus and the company list as the user sees them at every wait for a key: the menus'
// frames whole and exactly one item drawn in the cursor's colour, whatever moved the cursor
// (arrows, numbers, a sub-menu opened and left, the mouse, the way back from a command); the
// bar tells that an item's number only moves to it; and the company list after a restore
// shows every company, not only the restored one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/company_fixture.h"
#include "app/menus.h"
#include "app/shell_state.h"
#include "companies/backup_archive.h"
#include "companies/ceg_screen.h"
#include "companies/ment.h"
#include "platform/table/areas.h"
#include "platform/term/frame_check.h"
#include "platform/term/keys.h"
#include "platform/values/date.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

using namespace term;
using namespace frame_check;

// The rows of a dump taken with its colours: each row's text, then its cells' colour letters;
// the legend of the letters closes it.
struct ColouredDump {
    std::string plain;  // the rows' text, as a dump without colours has it
    std::vector<std::string> colours;
    std::string legend;

    explicit ColouredDump(const std::string& dump) {
        std::vector<std::string> lines;
        for (size_t at = 0; at < dump.size();) {
            const size_t end = std::min(dump.find('\n', at), dump.size());
            lines.push_back(dump.substr(at, end - at));
            at = end + 1;
        }
        for (size_t i = 0; i + 1 < lines.size(); i += 2) {
            plain += lines[i] + "\n";
            colours.push_back(lines[i + 1]);
        }
        if (lines.size() % 2) legend = " " + lines.back();
    }
    // Whether the cell is drawn in the colour (its name as the legend writes it).
    bool in(int row, int col, const std::string& colour) const {
        const size_t at = legend.find("=" + colour + " ");
        if (at == std::string::npos || row >= static_cast<int>(colours.size())) return false;
        return colours[static_cast<size_t>(row)].at(static_cast<size_t>(col)) == legend[at - 1];
    }
};

// The menu's list begins in column 7; an open sub-menu's, three columns into a box two
// columns right of the menu's, covers column 55 under both menus.
int itemsLit(const ColouredDump& d) {
    int lit = 0;
    for (int row = 9; row < 40; ++row)
        for (int col : {7, 55}) lit += d.in(row, col, "W/R");
    return lit;
}

class MenuScreens : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        term->snapshotOnWait = true;
        term->snapshotColours = true;
    }
    // Every wait since the last call showed whole frames and exactly one item lit.
    void expectOneItemLit(const std::string& what) {
        ASSERT_FALSE(term->snapshots.empty()) << what;
        for (size_t i = 0; i < term->snapshots.size(); ++i) {
            const ColouredDump d(term->snapshots[i]);
            EXPECT_EQ(itemsLit(d), 1) << what << ", wait " << i << ":\n" << d.plain;
            EXPECT_EQ(joined(frameFaults(d.plain)), "") << what << ", wait " << i << ":\n" << d.plain;
        }
        term->snapshots.clear();
    }
};

TEST_F(MenuScreens, OneItemIsLitAtEveryWait) {
    const struct {
        const char* kind;
        std::vector<int> keys;  // then Esc leaves the menu
        const char* what;
    } cases[] = {
        {"besz", {K_DOWN, K_DOWN, K_DOWN, K_UP, K_UP}, "arrows through items 1-4 and back"},
        {"besz", {'2', '3', '1', '8', '0', '9'}, "numbers, also past the separators"},
        {"besz", {'0', K_UP, K_UP, K_UP}, "up over the separators"},
        {"besz", {'3', K_ENTER, K_DOWN, K_DOWN, K_ESC, K_UP, K_UP}, "a sub-menu opened, moved in and left"},
        {"besz", {'3', K_RIGHT, '5', K_LEFT, '1'}, "a sub-menu opened with Right and left with Left"},
        {"fomenu", {'4', K_ENTER, K_DOWN, K_ESC, K_UP, K_UP, '3', K_ENTER, K_ESC, '1'}, "the main menu's sub-menus"},
    };
    for (const auto& c : cases) {
        for (int k : c.keys) term->key(k);
        term->key(K_ESC);
        FOMENU(c.kind);
        EXPECT_EQ(term->pending(), 0u) << c.what;
        expectOneItemLit(c.what);
    }

    // Clicks on items 1 to 3 of the company menu, then the hover that opens a preview.
    term->click(10, 20).click(11, 20).click(12, 20).move(15, 60).key(K_ESC).key(K_ESC);
    FOMENU("besz");
    expectOneItemLit("clicks through items 1-3");

    // Back from a command the company menu stands on the item that ran it.
    shellState().companyMenuItem = "szov";
    term->keys({K_UP, K_UP, K_DOWN, K_ESC});
    FOMENU("besz");
    expectOneItemLit("back from a command");
}

// A number only moves the cursor to its item, which the bar says; Enter starts the item.
TEST_F(MenuScreens, TheBarTellsThatANumberOnlyMovesToItsItem) {
    term->snapshotColours = false;
    term->keys({'2', K_ESC});
    FOMENU("fomenu");
    EXPECT_EQ(shellState().command, "kilep");
    ASSERT_EQ(term->snapshots.size(), 2u);
    for (const std::string& shot : term->snapshots) {
        const std::string bar = shot.substr(shot.rfind('\n', shot.size() - 2) + 1);
        EXPECT_NE(bar.find("[Menüpontra áll(sorszám)]"), std::string::npos) << bar;
        EXPECT_NE(bar.find("[Kiválaszt(Enter)]"), std::string::npos) << bar;
    }
    term->keys({'2', K_ENTER});
    FOMENU("fomenu");
    EXPECT_EQ(shellState().command, "besz");
}

// A company restored as a new one beside its original: the list shows both, the restored one
// under the cursor, without an Up to bring the first into view.
TEST_F(MenuScreens, TheCompanyListAfterARestoreShowsEveryCompany) {
    term->snapshotColours = false;
    static const Timestamp moment{fromYmd(2026, 1, 15), ((14 * 60 + 30) * 60 + 12) * 1000};
    setClockForTesting(&moment);
    const std::filesystem::path base = root_ / "mentesek";
    std::filesystem::create_directories(base / "RVD25MNT");
    setBackupBase(base.string());
    addPeriod("0001", "0001", "Alfa Kft.", {{"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")}, {"ADOIG", Value("12345678-2-41")}});
    DBOPEN("TESZT", "partner", programFolder());
    table::WorkArea& p = *table::areas().current();
    p.setOrder(p.findOrder("pkod"));
    p.seek(Value("0001"), false, false);
    term->keys({K_ENTER, K_ENTER});
    MENT("ment");
    DBCLOSE();
    term->snapshots.clear();

    term->keys({K_F8, K_ENTER, K_ENTER, K_INS, 'I', K_ESC});  // the archive taken in as a new company
    CEG();
    setClockForTesting(nullptr);
    EXPECT_EQ(term->pending(), 0u);
    const std::string& shot = term->snapshots.back();
    EXPECT_NE(shot.find("║Alfa Kft.       "), std::string::npos) << shot;
    EXPECT_NE(shot.find("║Alfa Kft. (2)   "), std::string::npos) << shot;
    EXPECT_EQ(joined(frameFaults(shot)), "") << shot;
}

}  // namespace
}  // namespace vemo
