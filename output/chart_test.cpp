// Charts on a recording page device: the slices' angles, the legend's entries, the bar
// chart's axis steps, and the labels of the chart printer.
#include "output/chart.h"

#include <gtest/gtest.h>

#include "output/graf.h"
#include "output/print_fixture.h"
#include "platform/term/utf8.h"

namespace vemo {
namespace {

using testprint::Drawn;
using testprint::PrintTest;
using testprint::Recording;
using testprint::RecordingDevice;

struct Arc {
    int x, y, radius;
    double start, sweep;
};

// The recording device that also keeps the arcs of the paths.
class ArcDevice : public RecordingDevice {
public:
    ArcDevice(std::shared_ptr<Recording> r, std::shared_ptr<std::vector<Arc>> arcs) : RecordingDevice(std::move(r), 0, 0), arcs_(std::move(arcs)) {}
    void angleArc(int x, int y, int radius, double start, double sweep) override { arcs_->push_back({x, y, radius, start, sweep}); }

private:
    std::shared_ptr<std::vector<Arc>> arcs_;
};

class Charts : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        print::installDevice("FAKEARC", [r = recording, a = arcs] { return std::make_unique<ArcDevice>(r, a); });
        printer = TPrinter::New("FAKEARC", "grafikon");
        ASSERT_TRUE(printer);
        printer->SetFont({.face = "Arial", .size = 10});
        printer->StartPage();
    }
    void TearDown() override {
        printer.reset();
        print::removeDevice("FAKEARC");
        PrintTest::TearDown();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Drawn* d : recording->texts()) out.push_back(d->text);
        return out;
    }
    std::shared_ptr<std::vector<Arc>> arcs = std::make_shared<std::vector<Arc>>();
    std::unique_ptr<TPrinter> printer;
};

TEST(ChartScale, GradesOfTheValueAxis) {
    struct Case {
        double low, high, grade, axisLow, axisHigh;
    };
    const Case cases[] = {{-250, 1700, 250, -250, 1750}, {0, 95, 10, 0, 100}, {0, 1700, 125, 0, 1750}, {0, 8, 1, 0, 8},
                          {5, 95, 10, 10, 100}, {-30, 400, 50, -50, 400}};
    for (const Case& c : cases) {
        const double grade = calcGrade(c.low, c.high);
        EXPECT_EQ(grade, c.grade) << c.low << ".." << c.high;
        EXPECT_EQ(ROUNDUP(c.low, grade), c.axisLow) << c.low << ".." << c.high;
        EXPECT_EQ(ROUNDUP(c.high, grade), c.axisHigh) << c.low << ".." << c.high;
    }
    EXPECT_EQ(ROUNDF(125, 50), 150);
    EXPECT_EQ(ROUNDF(-125, 50), -150);
    EXPECT_EQ(axisLabel(1750), "1 750");
    EXPECT_EQ(axisLabel(-1250000), "-1 250 000");
}

TEST_F(Charts, PieSlicesRunClockwiseFromTwelveOClock) {
    TPieChart pie;
    pie.title = "Eszközök";
    const TPen pen{0, 5, 0};
    pie.add(1, "Befektetett", pen, TBrush{0, 9408444, 0}, 0.99);
    pie.add(1, "Forgó", pen, TBrush{0, 9234160, 0}, 1.01);
    pie.add(2, "Egyéb", pen, TBrush{0, 6053069, 0}, 0.99);
    pie.draw(*printer, "C", 100, 60);
    ASSERT_EQ(arcs->size(), 3u);
    const double starts[] = {90, 0, -90}, sweeps[] = {-90, -90, -180};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ((*arcs)[i].start, starts[i]) << i;
        EXPECT_DOUBLE_EQ((*arcs)[i].sweep, sweeps[i]) << i;
    }
    // The slices share the centre of a square graph area, their radii alternate around it.
    const TRect g = pie.graph_rect;
    EXPECT_EQ(g.width(), g.height());
    EXPECT_EQ((*arcs)[0].x, (g.x1 + g.x2) / 2);
    EXPECT_LT((*arcs)[0].radius, (*arcs)[1].radius);
    // Centred on the page, and the printer below the chart afterwards.
    EXPECT_NEAR(pie.full_rect.x1 - printer->LeftMargin, printer->LeftMargin + printer->ClientWidth() - pie.full_rect.x2, 1);
    EXPECT_GT(printer->PosY, pie.full_rect.y2);
    // The legend stands right of the graph.
    EXPECT_GE(pie.legend_rect.x1, g.x2);
}

TEST_F(Charts, TheLegendListsEachTextAndColourOnceInOrder) {
    TBarChart bars;
    const TPen red{0, 10, 9234160}, rose{0, 10, 8421616};
    TBarGroup& first = bars.group("Tárgyév");
    first.add(100, term::cp852("Előző év"), red, TBrush{0, 9234160, 0});
    first.add(120, term::cp852("Tárgyév"), rose, TBrush{0, 8421616, 0});
    TBarGroup& second = bars.group("Másik");
    second.add(80, term::cp852("Előző év"), red, TBrush{0, 9234160, 0});
    second.add(90, term::cp852("Tárgyév"), rose, TBrush{0, 8421616, 0});
    second.add(95, term::cp852("Tárgyév"), red, TBrush{0, 9234160, 0});  // same text, other colour: its own entry
    bars.draw(*printer, "L", 120, 70);
    ASSERT_EQ(bars.legend.size(), 3u);
    EXPECT_EQ(bars.legend[0].text, term::cp852("Előző év"));
    EXPECT_EQ(bars.legend[1].text, term::cp852("Tárgyév"));
    EXPECT_EQ(bars.legend[1].brush.color, 8421616);
    EXPECT_EQ(bars.legend[2].brush.color, 9234160);
    const std::vector<std::string> drawn = texts();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Előző év"), 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Tárgyév"), 2);
}

TEST_F(Charts, BarsStandOnTheZeroLineOfTheirAxis) {
    TBarChart bars;
    const TPen pen{0, 10, 9234160};
    const TBrush brush{0, 9234160, 0};
    bars.group("A").add(-250, "x", pen, brush);
    bars.group("B").add(1700, "x", pen, brush);
    bars.draw(*printer, "L", 150, 80);
    EXPECT_EQ(bars.y_grade, 250);
    EXPECT_EQ(bars.y_min, -250);
    EXPECT_EQ(bars.y_max, 1750);
    const std::vector<std::string> drawn = texts();
    for (const char* label : {"-250", "0", "250", "1 750"}) EXPECT_NE(std::find(drawn.begin(), drawn.end(), label), drawn.end()) << label;
    // The two bars: one below the zero line, one above it, meeting it.
    std::vector<const Drawn*> boxes;
    for (const Drawn& d : recording->items)
        if (d.kind == Drawn::Box && d.pen.color == 9234160 && d.x2 <= bars.graph_rect.x2) boxes.push_back(&d);  // not the legend's
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->y1, boxes[1]->y2) << "the negative bar hangs from the zero line the positive one stands on";
    EXPECT_GT(boxes[1]->y2 - boxes[1]->y1, boxes[0]->y2 - boxes[0]->y1);
}

TEST(ChartLabels, ShortenedAndRecased) {
    const auto label = [](const char* utf8, int longest) { return term::toUtf8(NEVATALAKIT(term::cp852(utf8), longest)); };
    EXPECT_EQ(label("BEFEKTETETT ESZKÖZÖK", 15), "Befektetett ...");
    EXPECT_EQ(label("készletek", 15), "készletek");
    EXPECT_EQ(label("Pénzeszközök", 0), "Pénzeszközök");
    EXPECT_EQ(label("ÉRTÉKPAPÍROK", 0), "Értékpapírok");
}

}  // namespace
}  // namespace vemo
