// Printing a table to PDF: a grid of 40 rows by 6 columns a page (a Hungarian item name and
// five amounts with thousands separators), 10 pages through TPrinterBase::PrintGrid with its
// measuring, pagination, repeated header and frame, against drawing the same texts at fixed
// positions straight with cairo and Pango into a PDF in the same run. That the grid grows
// linearly with the pages is checked the same way at 100 pages: the direct drawing is linear
// by construction, so the grid within the same bound of it at 100 pages as at 10 has no cost
// that grows faster than the pages. How 100 pages compare with 10 is still printed for the
// grid and for the direct drawing, without a target: the direct drawing itself grows less
// than tenfold, as its fixed costs weigh on the 10 pages.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "foundation/numsep.h"
#include "foundation/ticonv.h"
#include "output/tgrid.h"
#include "output/tprinter.h"
#include "platform/term/utf8.h"

namespace {

using namespace vemo;

constexpr int kRowsPerPage = 40;
constexpr int kColumns = 6;

struct Table {
    std::string folder;
    std::vector<std::string> names;  // CP852
    std::vector<std::array<double, kColumns - 1>> amounts;

    Table() {
        folder = (std::filesystem::temp_directory_path() / ("vemo_print_bench_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        SETPDFPATH(Value(folder));
        SETNUMSEP(Value(","), Value(" "));
        const char* items[] = {"Immateriális javak", "Tárgyi eszközök", "Befektetett pénzügyi eszközök", "Készletek",
                               "Követelések áruszállításból és szolgáltatásból", "Értékpapírok", "Pénzeszközök",
                               "Aktív időbeli elhatárolások", "Jegyzett tőke", "Eredménytartalék"};
        for (int i = 0; i < 100 * kRowsPerPage; ++i) {
            names.push_back(term::cp852(std::string(items[i % 10]) + " " + std::to_string(i + 1) + ". sor"));
            std::array<double, kColumns - 1> row;
            for (int c = 0; c < kColumns - 1; ++c) row[static_cast<size_t>(c)] = (i + 1) * 1234567.0 / (c + 1) - 50000 * c;
            amounts.push_back(row);
        }
    }
    ~Table() { std::filesystem::remove_all(folder); }
    std::string amountText(int row, int column) const {
        return XTRANSFORM(Value::number(amounts[static_cast<size_t>(row)][static_cast<size_t>(column)], 15, 0),
                          "999,999,999,999");
    }
};

const Table& table() {
    static const Table t;
    return t;
}

void printGrid(int pages) {
    const Table& t = table();
    auto p = TPrinter::New("PDF", "racs");
    p->SetFont({.face = "Arial", .size = 8});
    p->StartPage();
    TGrid g(p.get());
    g.title = term::cp852("Mérleg tételei");
    const int rows = pages * kRowsPerPage;
    g.skipBlock = [rows, n = 0](int step, TGrid& grid, TPrinterBase&) mutable {
        n += step;
        if (n > 0 && n % kRowsPerPage == 0) grid.forcedNewPage = true;
        return n < rows;
    };
    TGridColumn& name = g.addColumn([&t](TGridColumn&, int, int row, TGrid&) { return Value(t.names[static_cast<size_t>(row - 1)]); });
    name.width = p->mm2x(70);
    name.header->text = Value::array({Value(term::cp852("Megnevezés"))});
    for (int c = 0; c < kColumns - 1; ++c) {
        TGridColumn& amount = g.addColumn([&t, c](TGridColumn&, int, int row, TGrid&) {
            return Value::number(t.amounts[static_cast<size_t>(row - 1)][static_cast<size_t>(c)], 15, 0);
        });
        amount.width = p->mm2x(22);
        amount.picture = "999,999,999,999";
        amount.header->text = Value::array({Value(std::to_string(c + 1) + ". oszlop")});
    }
    p->PrintGrid(g);
    if (!p->EndDoc()) std::abort();
}

// The same texts at fixed positions, drawn straight with cairo and Pango: one layout, its text
// replaced for each cell.
void drawDirectly(int pages) {
    const Table& t = table();
    const std::string file = t.folder + "/kozvetlen.pdf";
    const double scale = 72.0 / 600;
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 4961 * scale, 7016 * scale);
    cairo_t* cr = cairo_create(surface);
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    pango_cairo_context_set_resolution(context, 600);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans 8");
    pango_layout_set_font_description(layout, font);
    const auto show = [&](double x, double y, const std::string& utf8) {
        pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
    };
    for (int page = 0; page < pages; ++page) {
        cairo_identity_matrix(cr);
        cairo_scale(cr, scale, scale);
        show(354, 200, "Mérleg tételei");
        show(400, 300, "Megnevezés");
        for (int c = 0; c < kColumns - 1; ++c) show(2050.0 + 520 * c, 300, std::to_string(c + 1) + ". oszlop");
        for (int r = 0; r < kRowsPerPage; ++r) {
            const int row = page * kRowsPerPage + r;
            const double y = 400 + 100 * r;
            show(400, y, OEMTOUTF8(t.names[static_cast<size_t>(row)]));
            for (int c = 0; c < kColumns - 1; ++c) show(2050.0 + 520 * c, y, OEMTOUTF8(t.amountText(row, c)));
        }
        cairo_show_page(cr);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(map);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The argument is the number of pages.
void BM_PrintGrid(benchmark::State& state) {
    table();
    for (auto _ : state) printGrid(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PrintGrid)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_CairoPango(benchmark::State& state) {
    table();
    for (auto _ : state) drawDirectly(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CairoPango)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(
        argc, argv,
        {{"grid, 10 pages / cairo+Pango directly", "BM_PrintGrid/10", "BM_CairoPango/10", 2.0},
         {"grid, 100 pages / cairo+Pango directly", "BM_PrintGrid/100", "BM_CairoPango/100", 2.0},
         {"grid, 100 pages / 10 pages", "BM_PrintGrid/100", "BM_PrintGrid/10"},
         {"cairo+Pango directly, 100 pages / 10 pages", "BM_CairoPango/100", "BM_CairoPango/10"}});
}
