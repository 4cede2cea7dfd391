// The entry forms drawn headless and read as a user reads them: the fields, prompts and
// drop-down lists of an item form stay inside the value box's frame whatever the answers
// (the IFRS switch date, the sender's filing role), a help box leaves the screen's button bar
// as it was, and the cells of the tax return's editor are drawn inside their width.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/company_fixture.h"
#include "companies/cegrogz.h"
#include "companies/company_object.h"
#include "domain/beszokv.h"
#include "domain/help_texts.h"
#include "platform/term/frame_check.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "shell/module_calls.h"
#include "tables/tablarogz.h"
#include "ui/boxchar.h"
#include "ui/menugomb.h"

namespace vemo {
namespace {

using namespace term;
using namespace frame_check;

// One row of a screen dump, as decoded characters.
std::u32string rowOf(const std::string& dump, int row) {
    size_t from = 0;
    for (int r = 0; r < row && from != std::string::npos; ++r) from = dump.find('\n', from) + 1;
    return decoded(dump.substr(from, dump.find('\n', from) - from));
}

class FormFrames : public CompanyTest {
protected:
    static constexpr int kRow = 20, kCol = 9;

    void SetUp() override {
        CompanyTest::SetUp();
        term->snapshotOnWait = true;
        period_ = addPeriod("0001", "0001", "Minta", {{"CEGNEV", Value("Minta Kft.")}, {"BESZOK", Value("N")},
                                                      {"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")},
                                                      {"GF", Value("113")}, {"KONYV", Value("2")}});
        setPublic("PATH1", Value(period_));
        BESZOKV_OBRVALL();
        callRegistered("PARTNER_FELTOLT", {Value("0001")});
    }
    static CompanyObject ca() { return *CompanyObject::of(); }
    // An item's form in the value box of its group's height, as the company data screen draws
    // it; every screen the form showed, and the one it left, are whole.
    void editInTheBox(const char* name, int code, int height) {
        Screen& s = screen();
        s.cls();
        s.dispBox(kRow, kCol - 1, kRow + height + 1, kCol + kValueBoxWidth, BOXCHAR(Value("double")), 0x17);
        ItemRow item{cp852(name), code, 0, "", false, {}};
        CEGROGZ(item, kRow, kCol, false, "2025", height);
        term->snapshots.push_back(term->dump());
        for (const std::string& shot : term->snapshots) EXPECT_EQ(joined(frameFaults(shot)), "") << name << ":\n" << shot;
        term->snapshots.clear();
        EXPECT_EQ(term->pending(), 0u) << name;
    }
    std::string period_;
};

// The prompt of the IFRS switch date is cleared for a company not applying IFRS, and shown
// with its date for one that does: both inside the box.
TEST_F(FormFrames, TheIfrsDateAndItsPromptStayInsideTheBox) {
    for (const char* name : {"TFERAR", "ADOHITEL", "CEGERTEK"}) ca().set(name, Value("N"));
    for (const char* name : {"ATRKOD", "ATAKOD"}) ca().set(name, Value(" "));
    for (const char* ifrs : {"N", "I"}) {
        ca().set("IFRS", Value(ifrs));
        ca().set("IFRS_DATUM", Value("20250101"));
        for (int i = 0; i < 6; ++i) term->key(K_ENTER);  // the five answers and IFRS
        if (*ifrs == 'I') term->key(K_ENTER);              // the date, asked only then
        editInTheBox("Adatszolgáltatások, választások", 105, 10);
    }
}

// The sender's filing role is a drop-down list: closed, opened and closed again, it and the
// fields after it stay inside the box.
TEST_F(FormFrames, TheSendersFilingRoleListStaysInsideTheBox) {
    ca().set("KAPU", Value("H"));
    term->keys({K_SPACE, K_DOWN, K_ESC, K_ESC});  // the list opened, moved in, closed; the form left
    editInTheBox("Beküldő", 530, 16);  // a cover item: the cover group's box
}

// The other forms of the address records, each in its group's box, left with Esc.
TEST_F(FormFrames, TheAddressFormsStayInsideTheBox) {
    int escapes = 0;
    term->onExhausted = [&escapes](Headless& t) {
        if (++escapes < 10) t.key(K_ESC);
    };
    for (const auto& [name, code, height] : {std::tuple{"Székhely", 10, 12}, {"Beküldő szervezet", 531, 16},
                                              {"Könyvvizsgáló", 560, 16}, {"Könyvelő", 565, 12},
                                              {"Fedőlap keltezése", 580, 16}}) {
        escapes = 0;
        editInTheBox(name, code, height);
    }
}

// A help text over a screen: the bar at the bottom stays as the screen drew it while the help
// is shown, and after it.
TEST_F(FormFrames, AHelpBoxLeavesTheButtonBarAsItWas) {
    Screen& s = screen();
    s.dispBox(0, 0, s.maxRow(), s.maxCol(), BOXCHAR(Value("single")), 0x17);
    GombLista bar{{cp852("[Segít(F2)]"), Value(K_F2)}, {cp852("[Kilépés(Esc)]"), Value(K_ESC)}};
    MENUSOR(bar);
    const std::string before = term->rowText(s.maxRow());
    ASSERT_NE(before.find("[Segít(F2)]"), std::string::npos);
    term->key(K_ESC);
    DSZOV(37);
    ASSERT_EQ(term->snapshots.size(), 1u);
    const std::string shown = term->snapshots.front();
    EXPECT_NE(shown.find("╔"), std::string::npos) << "the help box is shown:\n" << shown;
    EXPECT_EQ(rowOf(shown, s.maxRow()), decoded(before.substr(0, before.find_last_not_of(' ') + 1))) << shown;
    EXPECT_EQ(term->rowText(s.maxRow()), before);
}

// The tax return's first page: an amount wider than its cell and one typed with a decimal
// comma are drawn inside the cell, as typed and as stored, nothing past the cell but the blanks
// before the box's side; an amount that its separators would make too wide shows its digits
// whole, never cut at the left.
TEST_F(FormFrames, TaxReturnCellsAreDrawnInsideTheirWidth) {
    screen().cls();
    const std::vector<std::vector<int>> steps = {
        {K_ENTER},                                                              // into line 01's amount
        {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', K_ENTER},  // on to line 04
        {'1', '1', ',', '0', K_ENTER},
    };
    size_t step = 0;
    term->onExhausted = [&](Headless& t) {
        if (step < steps.size()) {
            for (int k : steps[step]) t.key(k);
        } else {
            t.key(t.find("Nyugtázza az adatfelvételt?") >= 0 ? int{'N'} : int{K_ESC});
        }
        ++step;
    };
    TablaJogok rights;
    rights.irhat = true;
    std::string start;
    TABLAROGZ("TZ", {2, 0, screen().maxRow() - 4, 0}, "FOLY", rights, 1, start);
    ASSERT_GT(step, steps.size());
    // Line │ text │ C │ D │ amount, then blanks and the box's side.
    std::map<std::u32string, std::u32string> amounts;  // by line number, as last drawn
    for (const std::string& shot : term->snapshots) {
        EXPECT_EQ(joined(frameFaults(shot)), "") << shot;
        for (int r = 0; r < 45; ++r) {
            const std::u32string line = rowOf(shot, r);
            std::vector<size_t> bars;
            for (size_t c = 0; c < line.size(); ++c)
                if (line[c] == U'│') bars.push_back(c);
            if (bars.size() != 4 || line.find(U'║') > bars[0]) continue;
            const std::u32string rest = line.substr(bars[3] + 1 + 13);
            EXPECT_EQ(rest.find_first_not_of(U' '), rest.size() - 1) << "row " << r << ":\n" << shot;
            const size_t number = line.find(U'║') + 1;
            amounts[line.substr(number, line.find(U' ', number) - number)] = line.substr(bars[3] + 1, 13);
        }
    }
    EXPECT_EQ(amounts[U"01."], U" 123456789012");
    EXPECT_EQ(amounts[U"04."], U"          110");
}

}  // namespace
}  // namespace vemo
