// The chart classes: the frame, title and legend of TChart, the slices of TPieChart and the
// axis and bars of TBarChart, drawn through the page printer.
#include "output/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/tprinter.h"
#include "platform/values/number.h"
#include "platform/values/transform.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kAlignRight = 2, kAlignCentre = 6, kAlignBaseline = 24;

FontArgs fontArgs(const ChartFont& f) {
    FontArgs a;
    a.face = f.face;
    a.size = f.size;
    a.bold = f.bold ? 700 : 400;
    a.italic = f.italic;
    return a;
}

// Keeps the printer's font, pen, brush and background mode while a chart draws.
class KeptDrawingState {
public:
    explicit KeptDrawingState(TPrinterBase& p) : p_(p), font_(p.GetFont()), pen_(p.getpen()), brush_(p.GetBrush()), mode_(p.GetBkMode()) {}
    ~KeptDrawingState() {
        p_.SetFont2(font_);
        p_.setpen(pen_);
        p_.SetBrush(brush_);
        p_.SetBkMode(mode_);
    }
    KeptDrawingState(const KeptDrawingState&) = delete;
    KeptDrawingState& operator=(const KeptDrawingState&) = delete;

private:
    TPrinterBase& p_;
    TFont font_;
    TPen pen_;
    TBrush brush_;
    int mode_;
};

constexpr int kTransparent = 1;
constexpr TPen kNullPen{5, 0, 0};

}  // namespace

double ROUNDUP(double value, double step) {
    if (step == 0) return value;
    return (value >= 0 ? std::ceil(value / step) : std::floor(value / step)) * step;
}

double ROUNDF(double value, double step) {
    if (step == 0) return value;
    return roundHalfAway(value / step, 0) * step;
}

double calcGrade(double low, double high) {
    const double lower = low > 0 ? 0 : low, upper = high;
    const double most = std::max(std::fabs(lower), upper);
    if (most <= 10) return 1;
    double grade = std::pow(10.0, std::floor(std::log10(most)));
    int halvings = 0;
    // Each pass halves or steps down a power of ten: a few dozen passes reach any double.
    for (int pass = 0; pass < 200 && grade > 0; ++pass) {
        const double steps = (ROUNDUP(upper, grade) + std::fabs(ROUNDUP(lower, grade))) / grade;
        if (steps >= 10) return steps > 15 ? grade * 2 : grade;
        if (halvings < 3) {
            grade /= 2;
            ++halvings;
        } else {
            grade = std::pow(10.0, std::floor(std::log10(grade)));
            halvings = 0;
        }
    }
    return 1;
}

std::string axisLabel(double value) {
    std::string text = trimmed(transform(Value(value), "999,999,999,999"));
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

std::string ChartItem::getid() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, ":%08X:%02d:%02d:%08X:%02d:%02d", static_cast<unsigned>(brush.color), brush.style, brush.hatch,
                  static_cast<unsigned>(pen.color), pen.style, pen.width);
    return legend + buf;
}

void TChart::useFont(TPrinterBase& p, const std::optional<ChartFont>& font) {
    if (font) p.SetFont(fontArgs(*font));
}

void TChart::populate_legend() {
    legend.clear();
    std::vector<std::string> seen;
    for (const ChartItem* item : itemsInOrder()) {
        const std::string id = item->getid();
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        legend.push_back({item->legend, item->pen, item->brush});
    }
}

int TChart::entryHeight(TPrinterBase& p) const { return p.GetTextHeight("X"); }

int TChart::legendWidth(TPrinterBase& p) const {
    int widest = 0;
    for (const LegendEntry& e : legend) widest = std::max(widest, p.GetTextWidth(e.text));
    return widest + p.GetTextWidth("   ") + entryHeight(p);
}

void TChart::calc_graph(TPrinterBase&) {
    graph_rect = {full_rect.x1 + left_margin, full_rect.y1 + y_margin, full_rect.x2 - right_margin, full_rect.y2 - y_margin};
}

void TChart::calc_legend(TPrinterBase& p) {
    populate_legend();
    const ChartFont italic{"Comic Sans MS", 8, false, true};
    useFont(p, legendfont ? legendfont : std::optional<ChartFont>(italic));
    const int h = entryHeight(p);
    const int width = legendWidth(p);
    const int height = legend.empty() ? 0 : static_cast<int>(legend.size()) * h + (static_cast<int>(legend.size()) - 1) * h / 2;
    graph_rect.x2 += right_margin / 2;
    const int middle = (graph_rect.y1 + graph_rect.y2) / 2;
    legend_rect = {graph_rect.x2 - width, middle - height / 2, graph_rect.x2, middle - height / 2 + height};
    graph_rect.x2 -= width + p.GetTextWidth("   ");
}

void TChart::draw_legend(TPrinterBase& p) {
    if (legendfont) useFont(p, legendfont);
    const int h = entryHeight(p), blank = p.GetTextWidth(" ");
    int y = legend_rect.y1;
    for (const LegendEntry& e : legend) {
        p.setpen(e.pen);
        p.SetBrush(e.brush);
        p.Box(legend_rect.x1, y, legend_rect.x1 + h, y + h);
        p.TextOutAt(legend_rect.x1 + h + blank, y + h, e.text, false, false, 0, kAlignBaseline);
        y += h * 3 / 2;
    }
}

void TChart::draw(TPrinterBase& p, const std::string& placement, double widthMm, double heightMm) {
    const int width = p.mm2x(widthMm), height = p.mm2y(heightMm);
    int x = p.LeftMargin;
    if (placement == "R") x = p.LeftMargin + p.ClientWidth() - width;
    else if (placement == "C") x = p.LeftMargin + (p.ClientWidth() - width) / 2;
    else if (!placement.empty() && placement != "L") x = p.mm2x(std::atof(placement.c_str()));
    left_margin = right_margin = width / 10;
    if (y_margin == 0) y_margin = height / 10;
    const int top = p.PosY;
    full_rect = {x, top, x + width, top + height};

    KeptDrawingState kept(p);
    p.SetBkMode(kTransparent);
    calc_graph(p);
    calc_legend(p);
    p.setpen(border ? *border : kNullPen);
    if (background) p.SetBrush(*background);
    p.Box(full_rect.x1, full_rect.y1, full_rect.x2, full_rect.y2);
    if (!title.empty()) {
        useFont(p, titlefont);
        const int titleHeight = p.GetTextHeight(title) * 115 / 100;
        p.TextOutAt((full_rect.x1 + full_rect.x2) / 2, top + titleHeight, title, false, false, kAlignCentre, kAlignBaseline);
        title_rect = {full_rect.x1, top, full_rect.x2, top + titleHeight * 115 / 100};
    } else {
        title_rect = {full_rect.x1, top, full_rect.x2, top};
    }
    if (captionfont) useFont(p, captionfont);
    draw_content(p);
    draw_legend(p);
    p.PosY = full_rect.y2;
    p.NewLine();
    p.PosY += p.GetCharHeight() / 2;
    p.PosX = p.LeftMargin;
}

void TPieChart::add(double value, const std::string& legendText, const TPen& pen, const TBrush& brush, double sizeFactor) {
    items.push_back({value, legendText, pen, brush, sizeFactor});
}

std::vector<const ChartItem*> TPieChart::itemsInOrder() const {
    std::vector<const ChartItem*> out;
    for (const ChartItem& i : items) out.push_back(&i);
    return out;
}

void TPieChart::draw_content(TPrinterBase& p) {
    double total = 0;
    for (const ChartItem& i : items) total += i.value;
    slices.clear();
    if (total <= 0) return;
    const int spacing = full_rect.width() / 20;
    const int topOffset = title.empty() ? full_rect.height() / 20 : title_rect.height();
    const int bottomOffset = title.empty() ? full_rect.height() / 20 : title_rect.height() / 2;
    const int side = full_rect.height() - topOffset - bottomOffset;
    const int lw = legend_rect.width(), lh = legend_rect.height();
    const int rowWidth = side + spacing + lw;
    const int rowLeft = full_rect.x1 + (full_rect.width() - rowWidth) / 2;
    graph_rect = {rowLeft, full_rect.y1 + topOffset, rowLeft + side, full_rect.y1 + topOffset + side};
    const int legendTop = (graph_rect.y1 + graph_rect.y2) / 2 - lh / 2;
    legend_rect = {rowLeft + rowWidth - lw, legendTop, rowLeft + rowWidth, legendTop + lh};

    const int cx = (graph_rect.x1 + graph_rect.x2) / 2, cy = (graph_rect.y1 + graph_rect.y2) / 2, radius = side / 2;
    double start = 90;
    for (const ChartItem& i : items) {
        const double sweep = i.value * 360 / total;
        const double middle = (start - sweep / 2) * kPi / 180;
        p.setpen(i.pen);
        p.Line(cx, cy, cx + static_cast<int>(std::lround(radius * std::cos(middle))), cy - static_cast<int>(std::lround(radius * std::sin(middle))));
        const int r = static_cast<int>(std::lround(radius * i.sizeFactor));
        p.beginpath();
        p.moveto(cx, cy);
        p.anglearc(cx, cy, r, start, -sweep);
        p.endpath();
        p.strokeandfillpath(i.pen.style, i.pen.width, i.pen.color, i.brush.style, i.brush.color, i.brush.hatch);
        slices.push_back({start, -sweep, cx, cy, r});
        start -= sweep;
    }
}

void TBarGroup::add(double value, const std::string& legendText, const TPen& pen, const TBrush& brush) {
    items.push_back({value, legendText, pen, brush, 1});
}

TBarGroup& TBarChart::group(const std::string& caption) {
    groups.push_back({caption, {}});
    return groups.back();
}

std::vector<const ChartItem*> TBarChart::itemsInOrder() const {
    std::vector<const ChartItem*> out;
    for (const TBarGroup& g : groups)
        for (const ChartItem& i : g.items) out.push_back(&i);
    return out;
}

void TBarChart::draw_content(TPrinterBase& p) {
    double low = 0, high = 0;
    int bars = 0;
    for (const TBarGroup& g : groups)
        for (const ChartItem& i : g.items) {
            low = std::min(low, i.value);
            high = std::max(high, i.value);
            ++bars;
        }
    y_min = low, y_max = high;
    const double units = 5 + 5.0 * static_cast<double>(groups.size()) + 3.0 * bars;
    // calc_margin: room on the left for the wider axis label.
    const int labels = std::max(p.GetTextWidth("0" + axisLabel(y_max)), p.GetTextWidth("0" + axisLabel(y_min)));
    left_margin = full_rect.width() / 20 + labels;
    graph_rect.x1 = full_rect.x1 + left_margin;
    const double xGrade = graph_rect.width() / units;
    y_grade = calcGrade(y_min, y_max);
    y_min = ROUNDUP(y_min, y_grade);
    y_max = ROUNDUP(y_max, y_grade);
    if (y_max == y_min) y_max = y_min + y_grade;
    const double yfactor = graph_rect.height() / (y_max - y_min);
    draw_axis(p, yfactor);
    draw_bars(p, yfactor, xGrade);
}

void TBarChart::draw_axis(TPrinterBase& p, double yfactor) {
    const int zeroWidth = p.GetTextWidth("0"), zeroHeight = p.GetTextHeight("0");
    const auto at = [&](double v) { return graph_rect.y2 - static_cast<int>(std::lround((v - y_min) * yfactor)); };
    const int steps = static_cast<int>(std::lround((y_max - y_min) / y_grade));
    for (int s = 0; s <= steps; ++s) {
        const double v = y_min + s * y_grade;
        const int y = at(v);
        p.setpen(v == 0 ? axis_main : axis_aux);
        p.Line(graph_rect.x1 - zeroWidth, y, graph_rect.x2, y);
        p.TextOutAt(graph_rect.x1 - 2 * zeroWidth, y + zeroHeight / 2, axisLabel(v), false, false, kAlignRight, kAlignBaseline);
    }
    p.setpen(axis_main);
    p.Line(graph_rect.x1, graph_rect.y1 - zeroHeight, graph_rect.x1, graph_rect.y2 + zeroHeight);
}

void TBarChart::draw_bars(TPrinterBase& p, double yfactor, double xGrade) {
    const int minHeight = static_cast<int>(std::ceil(graph_rect.width() * min_bar_height / 100));
    const int blankHeight = p.GetTextHeight(" ");
    const auto at = [&](double v) { return graph_rect.y2 - static_cast<int>(std::lround((v - y_min) * yfactor)); };
    const auto xAt = [&](double unit) { return graph_rect.x1 + static_cast<int>(std::lround(unit * xGrade)); };
    double pos = 0;
    for (const TBarGroup& g : groups) {
        pos += 5;
        const int captionTop = graph_rect.y2 + blankHeight / 2;
        p.DrawText(xAt(pos - 5.0 / 3), captionTop, xAt(pos + 3.0 * static_cast<double>(g.items.size()) + 10.0 / 3), captionTop + 2 * blankHeight,
                   g.caption);
        for (const ChartItem& i : g.items) {
            int top = at(std::max(i.value, 0.0)), bottom = at(std::min(i.value, 0.0));
            if (bottom - top < minHeight) {
                if (i.value > 0) top = bottom - minHeight;
                else bottom = top + minHeight;
            }
            p.setpen(i.pen);
            p.SetBrush(i.brush);
            p.Box(xAt(pos), top, xAt(pos + 3), bottom);
            pos += 3;
        }
    }
}

}  // namespace vemo
