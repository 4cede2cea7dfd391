#include "ui/uzenet.h"

#include "platform/runtime/memvars.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "platform/values/object.h"
#include "ui/ablak.h"
#include "ui/kepernyo_fixture.h"

namespace vemo {
namespace {

using namespace term;

using Uzenet = KepernyoTeszt;

TEST_F(Uzenet, DoubleFramedWindowWithTitleHasExactCells) {
    AblakParam p;
    p.top = 10;
    p.height = 3;
    p.width = 31;
    p.title = "Figyelem";
    p.colour = "W/R";
    p.titleColour = "R/W";
    p.saveBar = false;
    WINDOWSTATE w = WINDOWOPEN(p);
    EXPECT_EQ(screen().maxRow(), 4);
    EXPECT_EQ(screen().maxCol(), 32);
    EXPECT_EQ(term->text(10, 33, 35), " ╔[Figyelem]═════════════════════╗ ");
    EXPECT_EQ(term->text(12, 34, 33), "║                               ║");
    EXPECT_EQ(term->text(14, 34, 33), "╚═══════════════════════════════╝");
    const Attr white = *parseColor("W/R"), title = *parseColor("R/W");
    EXPECT_EQ(screen().grid().at(10, 34).attr, white);
    for (int c = 35; c <= 44; ++c) EXPECT_EQ(screen().grid().at(10, c).attr, title) << c;
    EXPECT_EQ(screen().grid().at(10, 45).attr, white);
    EXPECT_EQ(screen().grid().at(12, 50).attr, white);
    WINDOWCLOSE(w);
    EXPECT_EQ(term->find("Figyelem"), -1);
    EXPECT_EQ(screen().wSelected(), 0);
}

TEST_F(Uzenet, MessageLinesAndTheDefaultButton) {
    term->snapshotOnWait = true;
    term->key(K_ENTER);
    UzenetParam p;
    p.row = 10;
    W_UZENET("Els\x8B sor;;harmadik sor", p);  // "Első sor"
    ASSERT_EQ(term->snapshots.size(), 1u);
    const std::string& shown = term->snapshots[0];
    EXPECT_NE(shown.find("Első sor"), std::string::npos);
    EXPECT_NE(shown.find("harmadik sor"), std::string::npos);
    EXPECT_NE(shown.find("[Üssön le egy billentyűt]"), std::string::npos);
    EXPECT_EQ(term->bells, 1);
    EXPECT_EQ(term->find("harmadik"), -1);  // closed again
}

TEST_F(Uzenet, QuestionAnsweredByKeyboardAndByMouse) {
    term->key('i');
    EXPECT_EQ(W_KERDES(10, "Menti?").asText(), "I");

    term->snapshotOnWait = true;
    term->click(13, 55);  // on "[ Nem(N) ]"
    EXPECT_EQ(W_KERDES(10, "Menti?").asText(), "N");
    EXPECT_EQ(sor(term->snapshots.back(), 13), std::string(32, ' ') + "│     [ Igen(I) ]    [ Nem(N) ]     │");
    EXPECT_EQ(term->find("Menti?"), -1);
}

TEST_F(Uzenet, QuestionAtRowZeroSitsAboveTheBarAndShowsRepeatedLines) {
    term->snapshotOnWait = true;
    term->key('n');
    W_KERDES(0, "egy;kett\x8B;egy");  // "egy;kettő;egy"
    const std::string& shown = term->snapshots[0];
    EXPECT_NE(sor(shown, 42).find("└"), std::string::npos);  // bottom frame on MAXROW() - 2
    EXPECT_EQ(sor(shown, 43), "");
    EXPECT_NE(sor(shown, 37).find("egy"), std::string::npos);
    EXPECT_NE(sor(shown, 38).find("kettő"), std::string::npos);
    EXPECT_NE(sor(shown, 39).find("egy"), std::string::npos);
}

TEST_F(Uzenet, LongQuestionHasALeftBlockThenACentredOne) {
    term->snapshotOnWait = true;
    term->key('n');
    EXPECT_EQ(HOSSZUKERDES(10, "1. els\x8B;2. m\xA0sodik", "Folytatja?").asText(), "N");
    const std::string& shown = term->snapshots[0];
    const size_t left = sor(shown, 11).find("1. első");
    EXPECT_EQ(sor(shown, 12).find("2. második"), left);
    EXPECT_EQ(sor(shown, 13).find_first_not_of(" │"), std::string::npos);  // the empty row
    EXPECT_GT(sor(shown, 14).find("Folytatja?"), static_cast<size_t>(left) + 5);
    EXPECT_NE(sor(shown, 16).find("[ Igen(I) ]"), std::string::npos);
}

TEST_F(Uzenet, PassKeysComeBackUnchanged) {
    term->key(K_F2);
    EXPECT_EQ(W_KERDES(10, "Folytatja?", igenNem(), "", {K_F2}).asInt(), K_F2);
}

TEST_F(Uzenet, AltBOpensTheConsoleDialogFromANestedWindow) {
    screen().dispOutAt(30, 5, "alatta");
    const std::string before = term->dump(true);
    AblakParam p;
    p.top = 5;
    p.height = 20;
    p.width = 70;
    p.title = "Adatok";
    WINDOWSTATE outer = WINDOWOPEN(p);
    term->snapshotOnWait = true;
    term->keys({K_ALT_B, K_UP, K_RIGHT, K_ESC, 'n', 'i'});
    EXPECT_EQ(W_KERDES(10, "Menti?").asText(), "I");
    // The dialog was shown over the question, asked whether to keep the change, and the
    // question came back after it.
    ASSERT_EQ(term->snapshots.size(), 6u);
    EXPECT_NE(term->snapshots[1].find("Ablakméret beállítás => scroll(görgő) vagy ↑↓"), std::string::npos);
    EXPECT_NE(term->snapshots[1].find("Betűtípus: Lucida Console, 18 pont"), std::string::npos);
    EXPECT_NE(term->snapshots[3].find("19 pont, félkövér"), std::string::npos);
    EXPECT_NE(term->snapshots[4].find("Válasszon!"), std::string::npos);
    EXPECT_NE(term->snapshots[4].find("[Visszaáll az alap beállításra (A)]"), std::string::npos);
    EXPECT_EQ(term->snapshots[5].find("Ablakméret"), std::string::npos);
    EXPECT_NE(term->snapshots[5].find("Menti?"), std::string::npos);
    EXPECT_EQ(term->font.size, 19);
    EXPECT_TRUE(term->font.bold);
    WINDOWCLOSE(outer);
    EXPECT_EQ(term->dump(true), before);
}

// A long company name gives way on a full screen's title line: the screen's own title (a
// document with its detail level) is never cut, and the window-size label keeps its place.
TEST_F(Uzenet, AFullScreenTitleCutsTheCompanyNameNotTheTitle) {
    auto ca = std::make_shared<DynamicObject>("PARTNER_ADATOK");
    ca->addMember("NEV", Value(term::cp852("Hosszú Nevű Minta Kereskedelmi és Szolgáltató Kft.")));
    memvars().declarePublic("CA") = Value(std::static_pointer_cast<Object>(ca));
    const std::string title = "Kiegészítő melléklet - Egyszerű";
    KEPERNYO(1, term::cp852(title));
    const std::string top = sor(term->dump(), 0);
    EXPECT_NE(top.find("-" + title + "]"), std::string::npos) << top;
    EXPECT_NE(top.find("[Hosszú Nevű Minta"), std::string::npos) << top;
    EXPECT_NE(top.find("─[Ablakméret beállítás(Alt-B)]"), std::string::npos) << top;
    AblakParam p;
    p.title = term::cp852(title);
    WINDOWSTATE w = WINDOWOPEN(p);
    const std::string windowTop = sor(term->dump(), 0);
    EXPECT_NE(windowTop.find("-" + title + "]"), std::string::npos) << windowTop;
    WINDOWCLOSE(w);
    memvars().release("CA");
}

}  // namespace
}  // namespace vemo
