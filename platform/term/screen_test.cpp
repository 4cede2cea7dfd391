#include "platform/term/screen.h"

#include <gtest/gtest.h>

#include "platform/term/frames.h"
#include "platform/term/headless.h"

namespace vemo::term {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        term = &useHeadless();
        screen().setColor("W/N");
    }
    Headless* term = nullptr;
    Screen& s = screen();
};

TEST_F(ScreenTest, DoubleBoxWithTitleHasExactCells) {
    s.dispBox(2, 10, 6, 30, doubleFrame() + " ", *parseColor("W+/B"));
    s.dispOutAt(2, 12, "[C\x82g]", *parseColor("GR+/B"));  // [Cég]
    EXPECT_EQ(term->text(2, 10, 22), "╔═[Cég]═════════════╗ ");
    EXPECT_EQ(term->text(4, 10, 21), "║                   ║");
    EXPECT_EQ(term->text(6, 10, 21), "╚═══════════════════╝");
    EXPECT_EQ(s.cellAt(2, 10).ch, 0xC9);
    EXPECT_EQ(s.cellAt(2, 13).attr, 0x1E);
    EXPECT_EQ(s.cellAt(4, 20).attr, 0x1F);
    EXPECT_EQ(s.cellAt(1, 10).attr, 0x07);  // nothing outside the box
}

TEST_F(ScreenTest, WindowsClipDrawAndRestoreWhatTheyCover) {
    s.dispOutAt(5, 5, "alatta");
    std::string before = term->dump(true);
    int w = s.wOpen(4, 3, 8, 12, true);
    EXPECT_EQ(s.maxRow(), 4);
    EXPECT_EQ(s.maxCol(), 9);
    s.dispOutAt(1, 0, "0123456789ABCDEF");  // cut at the window's right edge
    EXPECT_EQ(term->text(5, 0, 16), "   0123456789   ");
    s.setPos(2, 1);
    s.dispOut("x");
    EXPECT_EQ(s.row(), 2);
    EXPECT_EQ(s.col(), 2);
    int inner = s.wOpen(0, 0, 44, 99, false);
    EXPECT_EQ(s.wClose(), w);
    EXPECT_NE(inner, w);
    EXPECT_EQ(s.wClose(), 0);
    EXPECT_EQ(term->dump(true), before);
    EXPECT_EQ(s.wClose(), 0);  // the screen itself stays
}

TEST_F(ScreenTest, ScrollSaveRestoreAndPaint) {
    for (int r = 0; r < 4; ++r) s.dispOutAt(r, 0, std::string(1, static_cast<char>('a' + r)) + "bc");
    std::string saved = s.save(0, 0, 3, 2);
    s.scroll(0, 0, 3, 2, 1, 0);
    EXPECT_EQ(term->text(0, 0, 3), "bbc");
    EXPECT_EQ(term->text(3, 0, 3), "   ");
    s.scroll(0, 0, 3, 2, 0, -1);  // contents move right
    EXPECT_EQ(term->text(0, 0, 3), " bb");
    s.restore(0, 0, 3, 2, saved);
    EXPECT_EQ(term->text(2, 0, 3), "cbc");
    s.paint(0, 1, 0, 1, 0x4E);
    EXPECT_EQ(s.cellAt(0, 1).ch, 'b');
    EXPECT_EQ(s.cellAt(0, 1).attr, 0x4E);
    s.cls();
    EXPECT_EQ(term->find("bc"), -1);
}

TEST_F(ScreenTest, BatchingFlushesOnceAtTheOutermostEnd) {
    s.flush();
    int presents = term->presents;
    {
        DispBatch outer;
        s.dispOutAt(0, 0, "a");
        DispBatch inner;
        s.dispOutAt(0, 1, "b");
    }
    EXPECT_EQ(term->presents, presents + 1);
    s.flush();  // nothing changed since
    EXPECT_EQ(term->presents, presents + 1);
}

TEST_F(ScreenTest, NulShowsAsBlankAndWindowsOffTheScreenAreClipped) {
    s.dispOutAt(0, 0, std::string("a\0b", 3));
    EXPECT_EQ(term->text(0, 0, 3), "a b");
    s.wOpen(40, 90, 60, 120, true);
    EXPECT_EQ(s.maxRow(), 4);
    EXPECT_EQ(s.maxCol(), 9);
    s.wCloseAll();
}

}  // namespace
}  // namespace vemo::term
