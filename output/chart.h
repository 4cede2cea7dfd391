// Pie and bar charts drawn on the page printer below a printed table: a frame with a title, a
// graph area and a legend of the distinct (text, colour) entries. Positions are device units of
// the printer; sizes are given in millimetres. Angles run counter-clockwise from 3 o'clock as
// the page device takes them, so a pie starts at 90 (12 o'clock) and sweeps negatively to run
// clockwise on the page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "output/print_objects.h"

namespace vemo {

class TPrinterBase;

// ROUNDUP: away from zero to a multiple of the step; ROUNDF: to the nearest multiple, halves
// away from zero.
double ROUNDUP(double value, double step);
double ROUNDF(double value, double step);
// The step of a bar chart's value axis for values from low to high (calc_grade).
double calcGrade(double low, double high);
// A bar chart's axis label: whole number grouped by three with blanks.
std::string axisLabel(double value);

struct ChartFont {
    std::string face;  // CP852
    double size = 8;
    bool bold = false;
    bool italic = false;
};

struct ChartItem {
    double value = 0;
    std::string legend;  // CP852
    TPen pen;
    TBrush brush;
    double sizeFactor = 1;  // pie slices: the radius factor
    // The legend identity: the text and the colours and styles of brush and pen.
    std::string getid() const;
};

class TChart {
public:
    virtual ~TChart() = default;

    std::string title;  // CP852
    std::optional<ChartFont> titlefont, captionfont, legendfont;
    std::optional<TPen> border;
    std::optional<TBrush> background;

    struct LegendEntry {
        std::string text;
        TPen pen;
        TBrush brush;
    };

    // Draws the chart at the printer's current line; placement "L", "R", "C" or a position in
    // millimetres from the page's left edge. Leaves the printer below the chart.
    void draw(TPrinterBase& p, const std::string& placement, double widthMm, double heightMm);

    // The areas of the last drawing, in device units.
    TRect full_rect, title_rect, graph_rect, legend_rect;
    std::vector<LegendEntry> legend;

protected:
    virtual std::vector<const ChartItem*> itemsInOrder() const = 0;
    virtual void draw_content(TPrinterBase& p) = 0;
    void populate_legend();
    void calc_graph(TPrinterBase& p);
    void calc_legend(TPrinterBase& p);
    void draw_legend(TPrinterBase& p);
    static void useFont(TPrinterBase& p, const std::optional<ChartFont>& font);
    int entryHeight(TPrinterBase& p) const;
    int legendWidth(TPrinterBase& p) const;

    int left_margin = 0, right_margin = 0;  // device units
    int y_margin = 0;                       // device units
};

class TPieChart : public TChart {
public:
    void add(double value, const std::string& legend, const TPen& pen, const TBrush& brush, double sizeFactor = 1);
    std::vector<ChartItem> items;

    // Where the slices went: start and sweep in degrees, per item, of the last drawing.
    struct Slice {
        double start, sweep;
        int cx, cy, radius;
    };
    std::vector<Slice> slices;

protected:
    std::vector<const ChartItem*> itemsInOrder() const override;
    void draw_content(TPrinterBase& p) override;
};

struct TBarGroup {
    std::string caption;
    std::vector<ChartItem> items;
    void add(double value, const std::string& legend, const TPen& pen, const TBrush& brush);
};

class TBarChart : public TChart {
public:
    TPen axis_main{0, 10, 0};
    TPen axis_aux{0, 2, 8421504};
    double min_bar_height = 0;  // percent of the graph width
    TBarGroup& group(const std::string& caption);
    std::vector<TBarGroup> groups;

    double y_grade = 1, y_min = 0, y_max = 100;

protected:
    std::vector<const ChartItem*> itemsInOrder() const override;
    void draw_content(TPrinterBase& p) override;
    void draw_axis(TPrinterBase& p, double yfactor);
    void draw_bars(TPrinterBase& p, double yfactor, double xGrade);
};

}  // namespace vemo
