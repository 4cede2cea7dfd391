// The screens drawn headless and read as a user reads them: every box's frame is whole (its
// sides, its corners, its top and bottom lines with only titles, buttons and search marks on
// them), and every button of a bar is shown whole. The lists whose rows reach the right frame
// (company chooser, company list, table editor, document preview), a help text, the period
// window, the item forms with their pick lists and code fields, and a long title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "app/cegvalaszt.h"
#include "app/company_fixture.h"
#include "companies/atvetel.h"
#include "companies/ceg_screen.h"
#include "companies/cegetkiv.h"
#include "companies/cegrogz.h"
#include "documents/elokep.h"
#include "documents/lista_kep.h"
#include "domain/beszokv.h"
#include "domain/help_texts.h"
#include "platform/term/frame_check.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "shell/module_calls.h"
#include "tables/tablarogz.h"
#include "ui/ablak.h"
#include "ui/boxchar.h"

namespace vemo {
namespace {

using namespace term;
using namespace frame_check;

class ScreenFrames : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        term->snapshotOnWait = true;
        // Names as long as their fields: the rows reach the right frame.
        addPeriod("0001", "0001", std::string(40, 'R'),
                  {{"CEGNEV", Value(std::string(100, 'T'))}, {"BESZOK", Value("N")}, {"BEVIDO1", Value("20250101")},
                   {"BEVIDO2", Value("20251231")}, {"GF", Value("113")}, {"CEGBIR", Value("01")}, {"KONYV", Value("2")}});
    }
    // Every snapshot taken since the last call is whole.
    void expectWhole(const char* screenName) {
        ASSERT_FALSE(term->snapshots.empty()) << screenName;
        for (const std::string& shot : term->snapshots)
            EXPECT_EQ(joined(frameFaults(shot)), "") << screenName << ":\n" << shot;
        term->snapshots.clear();
    }
};

TEST(FrameCheck, FindsBrokenSidesLinesAndButtons) {
    // The last row of a screen is its bar's; these boxes stand above it.
    const std::string whole = "╔═[Cím]═╗\n║ szöveg║\n╚═[OK]══╝\n ";
    EXPECT_TRUE(frameFaults(whole).empty()) << joined(frameFaults(whole));
    EXPECT_EQ(frameFaults("╔═══════╗\n║ szöveg \n╚═══════╝\n ").size(), 1u);  // the right side missing
    EXPECT_EQ(frameFaults("╔═══════╗\n║ szöveg║\n╚  [OK] ╝\n ").size(), 1u);  // blanks on the bottom line
    EXPECT_EQ(frameFaults("[Kilépés(Esc)]  [Adatállomány(").size(), 1u);
}

TEST_F(ScreenFrames, ListsWhoseRowsReachTheRightFrame) {
    term->key(K_ESC);
    CEGVALASZT();
    expectWhole("company chooser");

    term->keys({K_ENTER, K_ESC, K_ESC});  // the company list, its period window, back
    CEG();
    expectWhole("company list and period window");

    setPublic("PATH1", Value(path0 + "/P0001"));
    callRegistered("PARTNER_FELTOLT", {Value("0001")});
    std::string start;
    screen().cls();  // the editor alone: the boxes it would cover are not its own
    term->key(K_ESC);
    TABLAROGZ("MA", {}, "LEK", TablaJogok{}, 1, start);
    expectWhole("table editor");

    for (int i = 0; i < 60; ++i) listaSor(std::string(kListaSzel, 'x'), 0);
    term->key(K_ESC);
    KINYOMTAT("K");
    expectWhole("document preview");
}

// The take-over chooser over last year's companies: the list, the rule between it and the
// periods, the period choice and the bars stay inside the window's frame.
TEST_F(ScreenFrames, TheTakeOverChooserAndItsPeriodChoice) {
    setPublic("_RVDELOZO", Value("RVD24"));
    const std::filesystem::path last = root_ / "RVD24";
    std::filesystem::create_directories(last);
    std::filesystem::copy_file(std::filesystem::path(path0) / "partner.dbf", last / "partner.dbf");
    table::WorkArea& p = use((last / "partner").string(), "LASTYEAR");
    for (const auto& [code, from, to] : {std::tuple{"0003", "20240101", "20240630"}, {"0004", "20240701", "20241231"}})
        addRow("LASTYEAR", {{"KOD", Value(code)}, {"APA", Value("0003")}, {"NEV", Value(std::string(60, 'H'))},
                            {"BEVIDO1", Value(from)}, {"BEVIDO2", Value(to)}, {"MEGJ", Value(std::string(60, 'M'))}});
    table::areas().close(p.number());
    ASSERT_TRUE(TAVALYICEGEK());

    term->keys({'H', K_ENTER, K_ESC, K_ESC});  // searched, its periods opened, back, left
    EXPECT_EQ(CEGETKIV(cp852("Tavalyi cégek"), {}, 1), "");
    // The rule under the companies (screen row 25) runs between the window's sides (columns
    // 5 and 94), the search text written on it.
    const std::string shot = term->snapshots.back();
    std::u32string rule;
    for (size_t at = 0, row = 0; at < shot.size(); ++row) {
        const size_t end = std::min(shot.find('\n', at), shot.size());
        if (row == 25) rule = decoded(shot.substr(at, end - at));
        at = end + 1;
    }
    EXPECT_NE(shot.find("│ Beszámolási időszak │         │"), std::string::npos) << "the periods' separators are box lines";
    EXPECT_EQ(shot.find("Ô"), std::string::npos) << shot;
    ASSERT_GE(rule.size(), 95u);
    EXPECT_EQ(rule.substr(5, 90), U"║─H" + std::u32string(86, U'─') + U"║");
    expectWhole("take-over chooser, mode 1");

    ATVETREKIJ("");
    term->keys({K_INS, K_DEL, K_ESC});
    CEGETKIV(cp852("Tavalyi cégek"), {}, 4);
    expectWhole("take-over chooser, mode 4");
    takeOverLists() = {};
}

TEST_F(ScreenFrames, AHelpTextUnderALongTitle) {
    KEPERNYO(1, cp852(std::string(80, 'C')));
    term->key(K_ESC);
    DSZOV(37);
    expectWhole("help text");
}

TEST_F(ScreenFrames, ItemFormsWithTheirListsAndCodes) {
    BESZOKV_OBRVALL();
    callRegistered("PARTNER_FELTOLT", {Value("0001")});
    Screen& s = screen();
    const int row = 30, col = 9, height = 10;
    const struct {
        const char* name;
        int code;
        std::initializer_list<int> keys;
    } items[] = {
        {"Beszámolókészítés oka", 1, {K_ESC}},              // the reasons' list in the value box
        {"Cégbíróság, cégjegyzékszám", 18, {K_ESC}},        // the court's code and name
        {"Adózási mód", 304, {K_SPACE, K_ESC, K_ESC}},      // a code list opened
    };
    for (const auto& item : items) {
        s.cls();
        s.dispBox(row, col - 1, row + height + 1, col + kValueBoxWidth, BOXCHAR(Value("double")), 0x17);
        term->keys(item.keys);
        ItemRow edited{cp852(item.name), item.code, 0, "", false, {}};
        CEGROGZ(edited, row, col, false, "2025", height);
        if (item.code == 18) {
            EXPECT_NE(term->snapshots.at(0).find("01         Fővárosi Törvényszék"), std::string::npos);
        }
        expectWhole(item.name);
    }
}

}  // namespace
}  // namespace vemo
