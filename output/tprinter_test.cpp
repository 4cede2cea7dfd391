#include "output/tprinter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "output/print_fixture.h"
#include "output/tgrid.h"
#include "platform/term/utf8.h"
#include "platform/values/date.h"
#include "platform/values/datefmt.h"

namespace vemo {
namespace {

using testprint::Drawn;
using testprint::PrintTest;

class PagePrinter : public PrintTest {
protected:
    std::unique_ptr<TPrinter> open() {
        auto p = TPrinter::New("FAKE", "teszt");
        EXPECT_TRUE(p);
        p->SetFont({.face = "Arial", .size = 10});
        return p;
    }
    // A grid of `rows` detail rows, a one-line header and, when asked, a summary and a footer.
    std::unique_ptr<TGrid> grid(TPrinterBase& p, int rows, bool closingRows = true) {
        auto g = std::make_unique<TGrid>(&p);
        g->title = "Tabla";
        g->skipBlock = [rows, n = 0](int step, TGrid&, TPrinterBase&) mutable { return (n += step) < rows; };
        for (int c = 0; c < 2; ++c) {
            TGridColumn& col = g->addColumn([c](TGridColumn&, int, int row, TGrid&) {
                return Value("r" + std::to_string(row) + "c" + std::to_string(c));
            });
            col.width = p.mm2x(50);
            col.header->text = Value::array({Value("Fej" + std::to_string(c))});
            if (closingRows) col.summary->text = Value("Osszesen" + std::to_string(c));
            if (closingRows) col.footer->text = Value("Lab" + std::to_string(c));
        }
        return g;
    }
    std::vector<int> pagesOf(const std::string& text) const {
        std::vector<int> pages;
        for (const Drawn& d : recording->items)
            if (d.kind == Drawn::Text && d.text == text) pages.push_back(d.page);
        return pages;
    }
};

TEST_F(PagePrinter, GridRowsBreakPagesUnderARepeatedHeader) {
    auto p = open();
    p->StartPage();
    auto g = grid(*p, 200);
    ASSERT_TRUE(p->PrintGrid(*g));
    ASSERT_TRUE(p->EndDoc());
    const int pages = recording->pages;
    ASSERT_GE(pages, 3);
    std::vector<int> expected;
    for (int i = 1; i <= pages; ++i) expected.push_back(i);
    EXPECT_EQ(pagesOf("Fej0"), expected);  // the header on every page
    EXPECT_EQ(pagesOf("Lab0").size(), static_cast<size_t>(pages));  // the footer closes every page
    EXPECT_EQ(pagesOf("Osszesen1"), std::vector<int>{pages});
    EXPECT_EQ(pagesOf("Tabla"), std::vector<int>{1});
    // Every row once, in order, each below the header of its page and above the bottom margin.
    int lastPage = 1, lastY = 0;
    for (int row = 1; row <= 200; ++row) {
        const Drawn* d = recording->text("r" + std::to_string(row) + "c1");
        ASSERT_TRUE(d) << row;
        EXPECT_EQ(recording->count(d->text), 1);
        EXPECT_TRUE(d->page > lastPage || d->y1 > lastY) << row;
        EXPECT_LE(d->y1, p->BottomMargin);
        lastPage = d->page, lastY = d->y1;
    }
}

TEST_F(PagePrinter, ATableThatCannotStartWithARowGoesToTheNextPage) {
    auto p = open();
    p->StartPage();
    // Room for the title and the header but not for the first row as well.
    p->PosY = p->BottomMargin - 2 * p->LineHeight;
    auto g = grid(*p, 3);
    ASSERT_TRUE(p->PrintGrid(*g));
    EXPECT_EQ(pagesOf("Tabla"), std::vector<int>{2});
    EXPECT_EQ(pagesOf("Fej1"), std::vector<int>{2});
    EXPECT_EQ(pagesOf("r1c0"), std::vector<int>{2});
}

TEST_F(PagePrinter, AGridWithoutRowsHasNeitherSummaryNorFooter) {
    auto p = open();
    p->StartPage();
    auto g = grid(*p, 0);
    ASSERT_TRUE(p->PrintGrid(*g));
    EXPECT_TRUE(recording->text("Tabla"));
    EXPECT_TRUE(recording->text("Fej0"));
    EXPECT_FALSE(recording->text("Osszesen0"));
    EXPECT_FALSE(recording->text("Lab0"));
}

TEST_F(PagePrinter, CellsAreAnchoredByTheirAlignmentAndFramed) {
    auto p = open();
    p->StartPage();
    auto g = grid(*p, 1, false);
    g->columns[1]->block = [](TGridColumn&, int, int, TGrid&) { return Value::number(1234.5, 10, 2); };
    g->columns[1]->picture = "999,999.99";
    g->columns[0]->block = [](TGridColumn&, int, int, TGrid&) { return Value(Date{}); };
    ASSERT_TRUE(p->PrintGrid(*g));
    const TGridColumn& name = *g->columns[0];
    const TGridColumn& amount = *g->columns[1];
    const Drawn* number = recording->text("  1,234.50");  // as wide as the picture
    ASSERT_TRUE(number);
    EXPECT_EQ(number->x1, amount.left + amount.size);  // numbers stand on the right
    EXPECT_EQ(number->align & 6, 2);
    const Drawn* date = recording->text(std::string(dtoc(Date{}).size(), ' '));  // an empty date prints blanks
    ASSERT_TRUE(date);
    EXPECT_EQ(date->x1, name.left);
    const Drawn* header = recording->text("Fej0");
    EXPECT_EQ(header->x1, name.left + name.size / 2);  // header lines are centred
    // Vertical lines: outer at both ends, inner between the columns; the table centred.
    EXPECT_NEAR(name.leftX - p->LeftMargin, p->ClientWidth() - (amount.rightX - p->LeftMargin), 1);
    std::set<int> verticals;
    for (const Drawn& d : recording->items)
        if (d.kind == Drawn::Line && d.x1 == d.x2) verticals.insert(d.x1);
    EXPECT_EQ(verticals, (std::set<int>{name.leftX, amount.leftX, amount.rightX}));
    // The frame is closed under the last row: an outer line at its bottom.
    bool closed = false;
    for (const Drawn& d : recording->items)
        closed = closed || (d.kind == Drawn::Line && d.y1 == d.y2 && d.y1 == g->lastY && d.pen.width == 10);
    EXPECT_TRUE(closed);
}

TEST_F(PagePrinter, HeaderSpansAndEmptyHeaderLines) {
    auto p = open();
    p->StartPage();
    auto g = grid(*p, 1, false);
    g->addColumn().width = p->mm2x(30);
    // Line 2 is empty everywhere and goes; "Év" spans the second and third columns.
    g->columns[0]->header->text = Value::array({Value("Sor"), Value(""), Value("")});
    g->columns[1]->header->text = Value::array({Value(term::cp852("Év")), Value(" "), Value(term::cp852("Tárgy"))});
    g->columns[2]->header->text = Value::array({kNil, Value(""), Value(term::cp852("Előző"))});
    ASSERT_TRUE(p->PrintGrid(*g));
    EXPECT_EQ(g->columns[1]->header->text.arr().size(), 2u);
    const TGridColumn& owner = *g->columns[1]->header;
    EXPECT_TRUE(g->columns[2]->header->spanned);
    EXPECT_EQ(owner.spanSize[0], owner.size + g->columns[2]->width);
    EXPECT_EQ(owner.rightX, g->columns[2]->rightX);
    const Drawn* year = recording->text("Év");
    EXPECT_EQ(year->x1, owner.left + owner.spanSize[0] / 2);  // centred over both columns
    EXPECT_EQ(recording->text("Előző")->y1, year->y1 + p->LineHeight);

    // Headers of unequal length are left as they are.
    g->columns[2]->header->text = Value::array({Value("a")});
    g->columns[0]->header->text = Value::array({Value("a"), Value("")});
    g->CleanHeaders();
    EXPECT_EQ(g->columns[0]->header->text.arr().size(), 2u);
}

TEST_F(PagePrinter, ASpanWithoutOwnerStopsThePrint) {
    auto p = open();
    p->StartPage();
    p->TextOut("elotte");
    auto g = grid(*p, 3);
    g->columns[0]->header->text = Value::array({kNil});
    EXPECT_FALSE(p->PrintGrid(*g));
    EXPECT_EQ(alerts, std::vector<std::string>{term::cp852("hibás SPAN")});
    EXPECT_EQ(recording->aborted, 1);
    EXPECT_FALSE(recording->text("r1c0"));
    EXPECT_FALSE(p->EndDoc());
    EXPECT_EQ(recording->ended, 0);
}

TEST_F(PagePrinter, JustifiedParagraphs) {
    auto p = open();
    p->StartPage();
    const int x = p->LeftMargin, width = p->mm2x(60);
    const std::string text =
        "A társaság a tárgyévben az előző évinél magasabb árbevételt ért el, és az eredménye is nőtt. Vége.";
    const int startY = p->PosY;
    const int lines = p->ParagraphOut(term::cp852(text), x, width, 4);
    ASSERT_GE(lines, 3);
    EXPECT_EQ(p->PosY, startY + (lines - 1) * p->LineHeight);  // on the last line written
    std::map<int, std::vector<const Drawn*>> byLine;
    for (const Drawn* d : recording->texts()) byLine[d->y1].push_back(d);
    ASSERT_EQ(byLine.size(), static_cast<size_t>(lines));
    for (auto it = byLine.begin(); it != byLine.end(); ++it) {
        const auto& words = it->second;
        EXPECT_EQ(words.front()->x1, x);
        if (std::next(it) == byLine.end()) {
            ASSERT_EQ(words.size(), 1u);  // the last line: left-aligned, one text
            EXPECT_TRUE(words[0]->text.ends_with("Vége.")) << words[0]->text;
        } else {
            // The last word ends at the right edge (a final "," or "." may stand beyond it).
            const Drawn* last = words.back();
            std::string plain = last->text;
            if (plain.back() == ',' || plain.back() == '.') plain.pop_back();
            EXPECT_NEAR(last->x1 + p->font().textWidth(plain), x + width, 3) << last->text;
        }
    }

    // A word longer than the width stays alone at x; keeping the position moves below it.
    recording->items.clear();
    const int y = p->PosY;
    const std::string longWord(60, 'W');
    EXPECT_EQ(p->ParagraphOut("rovid " + longWord + " x", x, p->mm2x(20), 4, true), 3);
    ASSERT_TRUE(recording->text(longWord));
    EXPECT_EQ(recording->text(longWord)->x1, x);
    EXPECT_EQ(p->PosY, y + 3 * p->LineHeight);
}

TEST_F(PagePrinter, RightAndCentredParagraphsAndTitles) {
    auto p = open();
    p->StartPage();
    const int x = p->LeftMargin + 100, width = 3000;
    p->ParagraphOut("  jobb  szel", x, width, 2);
    p->ParagraphOut("kozep", x, width, 6);
    p->Title("Cim", 6);
    const Drawn* right = recording->text("   jobb szel");  // the leading blanks are kept, runs inside collapse
    ASSERT_TRUE(right);
    EXPECT_EQ(right->x1, x + width);
    EXPECT_EQ(right->align & 6, 2);
    EXPECT_EQ(recording->text("kozep")->x1, x + width / 2);
    EXPECT_EQ(recording->text("Cim")->x1, p->LeftMargin + p->ClientWidth() / 2);
}

TEST_F(PagePrinter, HeadersAndFootersOnEveryPageAndSections) {
    auto p = open();
    int measured = 0, printed = 0;
    std::vector<int> numbers;
    p->pageHeader = [&](TPrinterBase& pr, bool) { pr.TextOut("fejlec", true); };
    p->pageFooter = [&](TPrinterBase& pr, bool real) {
        ++(real ? printed : measured);
        if (real) numbers.push_back(pr.pageNumber);
        pr.TextOut("lablec", true);
        pr.TextOut("lablec2", true);
    };
    p->StartPage();
    EXPECT_EQ(p->footerHeight, 2 * p->LineHeight);
    EXPECT_EQ(p->BottomMargin, p->PageHeight - p->mm2y(10) + 1 - p->footerHeight);
    for (int i = 0; i < 200; ++i) p->ParagraphOut("sor " + std::to_string(i), p->LeftMargin, 2000, 0, true);
    const int pages = recording->pages;
    ASSERT_GE(pages, 3);
    for (const Drawn& d : recording->items) {
        if (d.kind == Drawn::Text && d.text.starts_with("sor ")) {
            EXPECT_LE(d.y1, p->BottomMargin) << d.text;
        }
    }
    p->NewSect();
    EXPECT_EQ(p->pageNumber, 1);
    // The first page of a section keeps room for its footer too.
    EXPECT_EQ(p->BottomMargin, p->PageHeight - p->mm2y(10) + 1 - p->footerHeight);
    p->TextOut("uj szakasz");
    ASSERT_TRUE(p->EndDoc());
    EXPECT_EQ(printed, pages + 1);
    EXPECT_EQ(measured, pages + 1);  // once per page on the measuring printer
    EXPECT_EQ(numbers.back(), 1);
    EXPECT_EQ(numbers[static_cast<size_t>(pages - 1)], pages);
    EXPECT_EQ(pagesOf("fejlec").size(), static_cast<size_t>(pages + 1));
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

TEST(Rectangles, MoveAlignAndPrint) {
    TRect r{10, 20, 110, 70};
    r.move(0, 0);
    EXPECT_EQ(r.x2, 100);
    EXPECT_EQ(r.y2, 50);
    const TRect page{0, 0, 1000, 500};
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"C", {450, 0}}, {"V", {0, 225}}, {"B", {0, 450}}, {"R", {900, 0}}, {"L", {0, 0}}, {"T", {0, 0}},
    };
    for (const auto& [mode, at] : cases) {
        TRect moved = r;
        moved.align(page, mode);
        EXPECT_EQ(std::make_pair(moved.left(), moved.top()), at) << mode;
        EXPECT_EQ(moved.width(), 100);
    }
    r.setWidth(30);
    EXPECT_EQ(r.right(), 30);
    EXPECT_EQ(r.print("keret"), "keret    =     0,    0:   30,   50");
}

TEST_F(PrintTest, AFrameLeavesThePrintersPenAndBrushAsTheyWere) {
    Win32Prn p("FAKE");
    ASSERT_TRUE(p.Create());
    p.SetPen(0, 7, 255);
    TRect{0, 0, 100, 100}.draw_frame(p);
    EXPECT_EQ(recording->items.back().kind, Drawn::Box);
    EXPECT_EQ(recording->items.back().pen.width, 1);
    EXPECT_EQ(p.PenWidth, 7);
    EXPECT_EQ(p.GetBrush(), (TBrush{0, 16777215, 0}));
}

}  // namespace
}  // namespace vemo
