// GRAF: the charts defined for a printed table, drawn below it. Reads the chart definitions
// `graf` (order `tabla`), `grafsorok` and `graf_ert` of the standard folder and the loaded
// report table (rows, cells and header texts of the model). A chart without data, one whose
// series name a column the table lacks, a pie without a positive slice and a bar chart of more
// than 15 rows are not drawn, silently.
#include "output/graf.h"

#include <algorithm>

#include "domain/cella.h"
#include "domain/company_values.h"
#include "output/chart.h"
#include "output/printer_handle.h"
#include "output/tprinter.h"
#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

constexpr size_t kMostBars = 15;
constexpr const char* kGrafOwner = "GRAF";

struct ChartDefinition {
    int code = 0;
    std::string type, pair, title, group, selection, placement;
    int maxLabel = 0;
    double width = 0, height = 0;
};

struct Series {
    char column;
    std::string name;
};

struct ChartRow {
    std::string label;
    std::vector<double> values;
};

std::string field(table::WorkArea& a, const char* name) { return trimmed(a.getField(a.fieldPos(name)).asText()); }
double numberField(table::WorkArea& a, const char* name) { return a.getField(a.fieldPos(name)).asNumber(); }

}  // namespace

std::string NEVATALAKIT(const std::string& label, int longest) {
    std::string out = label;
    if (longest > 3 && out.size() > static_cast<size_t>(longest - 3)) out = out.substr(0, static_cast<size_t>(longest - 3)) + "...";
    const bool capital = !out.empty() && cp::upper(out.substr(0, 1)) == out.substr(0, 1) && cp::lower(out.substr(0, 1)) != out.substr(0, 1);
    out = cp::lower(out);
    if (capital) out = cp::upper(out.substr(0, 1)) + out.substr(1);
    return out;
}

namespace {

class ChartPrinter {
public:
    ChartPrinter(TPrinterBase& p, std::string table, std::string colourCode)
        : p_(p), table_(std::move(table)), colour_(std::move(colourCode)) {
        const std::string upper = cp::upper(table_);
        key_ = upper.starts_with("DKM") || upper.starts_with("DKE") ? upper.substr(0, 3) : upper;
        definitions_ = open_.open("graf", standardFolder(), "graf_def");
        rowsListed_ = open_.open("grafsorok", standardFolder(), "graf_sor");
        series_ = open_.open("graf_ert", standardFolder(), "graf_ert");
    }

    void run() {
        if (!definitions_) return;
        std::vector<ChartDefinition> defs;
        table::AreaSelection selected(definitions_->number());
        for (definitions_->goTop(); !definitions_->eof(); definitions_->skip(1)) {
            if (cp::upper(field(*definitions_, "TABLA")) != key_) continue;
            ChartDefinition d;
            d.code = static_cast<int>(numberField(*definitions_, "GRAFKOD"));
            d.type = cp::upper(field(*definitions_, "GRAFTIPUS"));
            d.pair = field(*definitions_, "GRAFPAR");
            d.title = field(*definitions_, "TITLE");
            d.group = cp::upper(field(*definitions_, "GROUP"));
            d.selection = cp::upper(field(*definitions_, "ALAPERTSOR"));
            d.maxLabel = static_cast<int>(numberField(*definitions_, "GRMAXHOSSZ"));
            d.placement = cp::upper(field(*definitions_, "ILLESZTES"));
            d.width = numberField(*definitions_, "X_MERET");
            d.height = numberField(*definitions_, "Y_MERET");
            defs.push_back(d);
            orders_.push_back(numberField(*definitions_, "SORREND"));
        }
        std::vector<size_t> order(defs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return orders_[a] < orders_[b]; });
        const int half = p_.GetCharHeight() / 2;
        for (size_t n = 0; n < order.size(); ++n) {
            const ChartDefinition& d = defs[order[n]];
            if (d.type == "O") {
                if (bars(d)) p_.PosY += half;
            } else if (d.type == "T" && d.pair.empty()) {
                if (pie(d, d.placement, std::nullopt)) p_.PosY += half;
            } else if (d.type == "T") {
                const ChartDefinition* partner = n + 1 < order.size() ? &defs[order[n + 1]] : nullptr;
                ++n;  // the partner row is consumed in every case
                const bool first = !collectPie(d).empty();
                const bool second = partner && !collectPie(*partner).empty();
                if (first && second) {
                    const int top = fitTop(std::max(d.height, partner->height));
                    pie(d, d.placement, top);
                    pie(*partner, partner->placement, top);
                    p_.PosY += half;
                } else if (!first && second && companyColumnCount() == 1) {
                    if (pie(*partner, "C", std::nullopt)) p_.PosY += half;
                }
            }
        }
    }

private:
    TPrinterBase& p_;
    std::string table_, colour_, key_;
    model::OpenTables open_{kGrafOwner};
    table::WorkArea *definitions_ = nullptr, *rowsListed_ = nullptr, *series_ = nullptr;
    std::vector<double> orders_;

    std::vector<Series> seriesOf(int code) {
        std::vector<std::pair<double, Series>> out;
        if (!series_) return {};
        table::AreaSelection selected(series_->number());
        for (series_->goTop(); !series_->eof(); series_->skip(1)) {
            if (static_cast<int>(numberField(*series_, "GRAFKOD")) != code) continue;
            const std::string column = cp::upper(field(*series_, "OSZLOP"));
            if (column.empty()) continue;
            out.push_back({numberField(*series_, "SORREND"),
                           {column[0], trimmed(TNEV(field(*series_, "NEV"), {}, true, model::dataFolder(tableKey(table_)), table_))}});
        }
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Series> plain;
        for (const auto& [_, s] : out) plain.push_back(s);
        return plain;
    }

    bool listed(const std::string& rowId, int code) {
        if (!rowsListed_) return false;
        table::AreaSelection selected(rowsListed_->number());
        for (rowsListed_->goTop(); !rowsListed_->eof(); rowsListed_->skip(1)) {
            if (cp::upper(field(*rowsListed_, "TABLA")) != key_ || field(*rowsListed_, "SORAZ") != rowId) continue;
            const std::string codes = "," + field(*rowsListed_, "GRAFKOD") + ",";
            if (codes.find("," + std::to_string(code) + ",") != std::string::npos) return true;
        }
        return false;
    }

    // SOROKFELVETELE: the rows of the chart with their label and one value per series.
    std::vector<ChartRow> collect(const ChartDefinition& d, std::vector<Series>& series) {
        series = seriesOf(d.code);
        const std::string types = trimmed(tfejItem(tableKey(table_), "TIPUS").asText());
        int highest = 0;
        for (const Series& s : series) highest = std::max(highest, OSZLOP_N(std::string(1, s.column)));
        if (series.empty() || static_cast<int>(types.size()) < highest) return {};
        const Hash* rows = tableHash(SOROK(), tableKey(table_));
        if (!rows) return {};
        std::vector<std::pair<double, std::string>> ids;
        for (const auto& r : *rows)
            if (r.value.isArray()) ids.push_back({r.value.arr()[sor::Sorrend].asNumber(), trimmed(r.key.asText())});
        std::stable_sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<ChartRow> out;
        const bool only = d.selection == "FELSOROLVA";
        for (const auto& [_, id] : ids) {
            if (ELVVONAL(id) || OSSZ_SOR(id)) continue;
            if (listed(id, d.code) != only) continue;
            ChartRow row;
            row.label = NEVATALAKIT(trimmed(HCELLAADAT(table_, Value(id), d.group.empty() ? 'B' : d.group[0]).asText()), d.maxLabel);
            for (const Series& s : series) row.values.push_back(HCELLAADAT(table_, Value(id), s.column).asNumber());
            out.push_back(row);
        }
        const bool any = std::any_of(out.begin(), out.end(), [](const ChartRow& r) {
            return std::any_of(r.values.begin(), r.values.end(), [](double v) { return v != 0; });
        });
        return any ? out : std::vector<ChartRow>{};
    }

    // TORTAVIZSGALAT: the rows whose first value is positive.
    std::vector<ChartRow> collectPie(const ChartDefinition& d) {
        std::vector<Series> series;
        std::vector<ChartRow> rows = collect(d, series);
        std::erase_if(rows, [](const ChartRow& r) { return r.values.empty() || r.values.front() <= 0; });
        return rows;
    }

    std::string titleOf(const ChartDefinition& d) {
        return d.title.empty() ? std::string() : trimmed(TNEV(d.title, {}, true, model::dataFolder(tableKey(table_)), table_));
    }

    // The top of a chart of the height: a new page when it does not fit above the bottom margin.
    int fitTop(double heightMm) {
        if (p_.PosY + p_.mm2y(heightMm) > p_.ClientBottom()) p_.NewPage();
        return p_.PosY;
    }

    // TORTANYOMTAT; top given: the second of a pair, beside the first.
    bool pie(const ChartDefinition& d, const std::string& placement, std::optional<int> top) {
        const std::vector<ChartRow> rows = collectPie(d);
        if (rows.empty()) return false;
        static const int kPalette[] = {9408444, 9234160, 6053069, 9419919, 2139610, 2970272};
        TPieChart chart;
        chart.title = titleOf(d);
        chart.titlefont = ChartFont{"Times New Roman", 9, true, false};
        chart.captionfont = ChartFont{"Times New Roman", 8, false, false};
        chart.legendfont = ChartFont{"Comic Sans MS", 8, false, true};
        for (size_t i = 0; i < rows.size(); ++i)
            chart.add(rows[i].values.front(), rows[i].label, TPen{0, 5, 0}, TBrush{0, kPalette[i % 6], 0}, i % 2 == 0 ? 0.99 : 1.01);
        p_.PosY = top ? *top : fitTop(d.height);
        chart.draw(p_, placement, d.width, d.height);
        return true;
    }

    // OSZLOPGRAFNYOMT.
    bool bars(const ChartDefinition& d) {
        std::vector<Series> series;
        const std::vector<ChartRow> rows = collect(d, series);
        if (rows.empty() || rows.size() > kMostBars) return false;
        const auto colours = [&]() -> std::pair<int, int> {
            if (colour_ == "2") return {9221330, 1993170};
            if (colour_ == "3") return {7059389, 9408444};
            return {9234160, 8421616};  // code "1", and the colours for any other code
        }();
        TBarChart chart;
        chart.title = titleOf(d);
        chart.titlefont = ChartFont{"Times New Roman", 10, true, false};
        chart.captionfont = ChartFont{"Times New Roman", rows.size() > 4 ? 6.0 : 8.0, true, false};
        chart.legendfont = ChartFont{"Comic Sans MS", 8, false, true};
        chart.axis_main = TPen{0, 10, 11119017};
        chart.background = TBrush{0, 16775408, 0};
        for (const ChartRow& r : rows) {
            TBarGroup& g = chart.group(r.label);
            for (size_t i = 0; i < r.values.size(); ++i) {
                const int c = i == 0 ? colours.first : colours.second;
                g.add(r.values[i], series[i].name, TPen{0, 10, c}, TBrush{0, c, 0});
            }
        }
        fitTop(d.height);
        chart.draw(p_, d.placement, d.width, d.height);
        return true;
    }
};

Value fnGraf(Args& a) {
    TPrinterBase* p = printerOf(a[0]);
    if (p) GRAF(*p, a.text(1), a.text(2));
    return Value();
}

}  // namespace

void GRAF(TPrinterBase& printer, const std::string& table, const std::string& colourCode) {
    ChartPrinter(printer, trimmed(table), trimmed(colourCode)).run();
}

VEMO_FUNCTIONS({{"GRAF", fnGraf, 2, 3, "printer, table, colour code"}});

}  // namespace vemo
