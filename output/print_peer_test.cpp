// What the PDF printer writes, read by other programs: poppler's pdftotext finds every cell
// of a grid in its row, pdffonts sees the fonts embedded, and a page rendered by pdftoppm
// has the grid's frame lines where the grid put them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "foundation/numsep.h"
#include "output/tgrid.h"
#include "output/tprinter.h"
#include "platform/sys/process.h"
#include "platform/sys/test_support.h"
#include "platform/term/utf8.h"

namespace vemo {
namespace {

std::string run(const std::vector<std::string>& argv) {
    sys::RunOptions o;
    o.collectOutput = true;
    const sys::RunResult r = sys::runProgram(argv, o);
    EXPECT_EQ(r.exitCode, 0) << argv[0] << ": " << r.output;
    return r.output;
}

struct Row {
    const char* name;
    double amount;
};
constexpr Row kRows[] = {
    {"Őszi árvíztűrő tükörfúrógép", 1234567}, {"ŰRHAJÓ ÉS ŐRSÉG", -98765}, {"Követelések áruszállításból", 0},
    {"Pénzeszközök", 42000000},
};

class PdfPeers : public ::testing::Test {
protected:
    void SetUp() override {
        SETPDFPATH(Value(folder.path().string()));
        previousSeparators = SETNUMSEP(Value(","), Value(" "));
    }
    void TearDown() override {
        SETPDFPATH(Value(false));
        SETNUMSEP(previousSeparators.arr()[0], previousSeparators.arr()[1]);
    }

    // A two-column grid of the rows on one page; the printer stays for the caller to look at.
    std::unique_ptr<TPrinter> printGrid(const std::string& document) {
        auto p = TPrinter::New("PDF", document);
        EXPECT_TRUE(p);
        if (!p) return nullptr;
        p->SetFont({.face = "Arial", .size = 10});
        p->StartPage();
        grid = std::make_unique<TGrid>(p.get());
        grid->title = term::cp852("Mérleg tételei");
        grid->skipBlock = [n = 0](int step, TGrid&, TPrinterBase&) mutable { return (n += step) < 4; };
        TGridColumn& name = grid->addColumn([](TGridColumn&, int, int row, TGrid&) {
            return Value(term::cp852(kRows[row - 1].name));
        });
        name.width = p->mm2x(100);
        name.header->text = Value::array({Value(term::cp852("Megnevezés"))});
        TGridColumn& amount = grid->addColumn([](TGridColumn&, int, int row, TGrid&) {
            return Value::number(kRows[row - 1].amount, 12, 0);
        });
        amount.width = p->mm2x(40);
        amount.picture = "999,999,999";
        amount.header->text = Value::array({Value(term::cp852("Összeg (Ft)"))});
        EXPECT_TRUE(p->PrintGrid(*grid));
        return p;
    }

    testutil::TestFolder folder{"vemo_pdf_peer"};
    Value previousSeparators;
    std::unique_ptr<TGrid> grid;
};

TEST_F(PdfPeers, EveryCellStandsInItsRowAndTheFontsAreEmbedded) {
    auto p = printGrid("c:\\dok\\racs.txt");
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->EndDoc());
    const std::string pdf = (folder.path() / "racs.pdf").string();
    ASSERT_EQ(p->OutputName, pdf);
    const std::string text = run({"pdftotext", "-layout", pdf, "-"});
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto lineWith = [&](const std::string& t) {
        for (const std::string& l : lines)
            if (l.find(t) != std::string::npos) return l;
        return std::string();
    };
    EXPECT_NE(lineWith("Mérleg tételei"), "");
    const std::string header = lineWith("Megnevezés");
    EXPECT_NE(header.find("Összeg (Ft)"), std::string::npos) << text;
    const char* amounts[] = {"1 234 567", "-98 765", "0", "42 000 000"};
    for (size_t i = 0; i < 4; ++i) {
        const std::string line = lineWith(kRows[i].name);
        ASSERT_NE(line, "") << kRows[i].name << "\n" << text;
        // The amount is right-aligned after the name on the same line.
        EXPECT_GT(line.rfind(amounts[i]), line.find(kRows[i].name)) << line;
    }
    const std::string fonts = run({"pdffonts", pdf});
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    std::istringstream f(fonts);
    std::string line;
    std::getline(f, line), std::getline(f, line);  // heading and rule
    for (int n = 0; std::getline(f, line); ++n) EXPECT_NE(line.find(" yes yes "), std::string::npos) << line;
}

// The colour of a pixel of a binary PPM written by pdftoppm.
struct Picture {
    int width = 0, height = 0;
    std::string pixels;
    uint8_t red(int x, int y) const { return static_cast<uint8_t>(pixels[(static_cast<size_t>(y) * width + x) * 3]); }
    // Whether a pixel near (x, y) is inked: the thin grey inner lines come out light.
    bool inked(int x, int y, int around = 0) const {
        for (int dy = -around; dy <= around; ++dy)
            for (int dx = -around; dx <= around; ++dx)
                if (red(x + dx, y + dy) < 220) return true;
        return false;
    }
};

Picture readPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    Picture p;
    in >> magic >> p.width >> p.height >> max;
    in.get();
    p.pixels.assign(std::istreambuf_iterator<char>(in), {});
    return p;
}

TEST_F(PdfPeers, FrameLinesAreWhereTheGridPutThem) {
    auto p = printGrid("keret");
    ASSERT_TRUE(p);
    // Under the grid: y of the last frame line, and the edges of the columns.
    const int bottom = grid->lastY, left = grid->columns[0]->leftX, middle = grid->columns[1]->leftX,
              right = grid->columns[1]->rightX;
    const int inside = bottom - 2 * p->LineHeight;  // within the detail rows
    ASSERT_TRUE(p->EndDoc());
    const std::string stem = (folder.path() / "oldal").string();
    run({"pdftoppm", "-r", "100", "-f", "1", "-l", "1", (folder.path() / "keret.pdf").string(), stem});
    const Picture page = readPpm(stem + "-1.ppm");
    ASSERT_GT(page.width, 800);
    const auto px = [](int units) { return units * 100 / 600; };  // device units at 100 dpi
    const int y = px(inside);
    EXPECT_TRUE(page.inked(px(left), y, 1)) << "outer left edge";
    EXPECT_TRUE(page.inked(px(middle), y, 1)) << "inner edge";
    EXPECT_TRUE(page.inked(px(right), y, 1)) << "outer right edge";
    EXPECT_FALSE(page.inked((px(left) + px(middle)) / 2 - 40, px(bottom) + 20)) << "below the table";
    bool closed = false;  // the bottom line closes the frame
    for (int dy = -2; dy <= 2; ++dy) closed = closed || page.inked((px(middle) + px(right)) / 2, px(bottom) + dy);
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace vemo
