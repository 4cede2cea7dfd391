// The report model against the work it wraps, measured in one run and printed as ratios:
// FELTOLT of a 400-row, 3-column form with 1,000 filled cells against reading the same
// records with the table engine directly; a full KISZAMOL of that form with 600 formulas
// against evaluating the same 600 compiled expressions in a plain loop; and recalculation
// at 1x, 4x and 16x the formulas.
// Linearity is judged against the plain loop of the same formulas at each size, which grows
// linearly by construction: a recalculation whose cost grew faster than its formulas would
// show a higher ratio at 16x than at 1x. The raw growth figures (16x / 1x and so on) are
// printed for information only: at 16x the tables no longer fit the processor's cache, so
// the formulas alone grow more than 16x and no recalculation can grow less than the work
// it wraps.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/values/object.h"
#include "platform/values/settings.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "tables/formula_engine.h"
#include "tables/formula_support.h"
#include "tables/report_model.h"
#include "tools/program_folder.h"

namespace {

using namespace vemo;
using Fields = std::vector<std::pair<const char*, Value>>;

const char* kTables[] = {"tablafej", "tabla", "cellak", "lapok", "tabfej"};

struct Installation : BenchPeriod {
    std::string standard = program + "/standard";

    Installation() : BenchPeriod("model_bench") {
        // The form of the first two measurements and the forms of the growth measurement.
        form("DB", 400, 1000, 200, 3);
        for (int scale : {1, 4, 16}) form("DG" + std::to_string(scale), 200 * scale, 100 * scale, 100 * scale, 1);
        // The program keeps the tables of the model open while it works.
        for (const char* t : kTables) DBOPEN("MAIN", t, period);
        DBOPEN("MAIN", "kistabla", standard);
        DBOPEN("MAIN", "ellenorz", standard);
    }
    static void append(const char* table, const Fields& fields) {
        table::WorkArea& a = *table::areas().area(table::areas().aliasArea(cp(table)));
        a.append();
        for (const auto& [name, value] : fields) a.putField(a.fieldPos(name), value);
        a.unlockRecord(0);
    }
    static std::string cp(const char* t) {
        std::string s(t);
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    // rows rows with 3 amount columns, cells filled cells, the last formulaRows rows computed
    // with formulaColumns formulas each (summing two cells of earlier rows).
    void form(const std::string& code, int rows, int cells, int formulaRows, int formulaColumns) {
        DBOPEN("BUILD", "tablafej", period);
        DBOPEN("BUILD", "tabla", period);
        DBOPEN("BUILD", "cellak", period);
        DBOPEN("BUILD", "ellenorz", standard);
        append("tablafej", {{"TABLA", Value(code)}, {"TIPUS", Value("NNN")}, {"HOSSZ", Value("012012012")},
                                    {"MERET", Value("014014014")}, {"TIZEDES", Value("000")}});
        const std::string letters = "ABC";
        for (int r = 1; r <= rows; ++r) {
            const bool computed = r > rows - formulaRows;
            append("tabla", {{"TABLA", Value(code)}, {"SORAZ", Value(std::to_string(r))}, {"SORREND", Value(r)},
                                     {"OSZLOP", Value("ABC")}, {"SZAMOLT", Value(computed ? letters.substr(0, formulaColumns) : "")}});
            if (!computed) continue;
            for (int c = 0; c < formulaColumns; ++c) {
                const std::string a = std::to_string(1 + (r * 7 + c) % (rows - formulaRows > 0 ? rows - formulaRows : r));
                const std::string b = std::to_string(1 + (r * 13 + c) % (rows - formulaRows > 0 ? rows - formulaRows : r));
                const std::string col(1, letters[c]);
                append("ellenorz", {{"TABLA", Value(code)}, {"SORAZ", Value(std::to_string(r))}, {"ELL", Value("B")},
                                              {"SZO", Value(col)}, {"SZKIF", Value("s('','" + a + "','" + col + "')+s('','" + b + "','" + col + "')*2")}});
            }
        }
        for (int i = 0; i < cells; ++i)
            append("cellak", {{"TABLA", Value(code)}, {"SORAZ", Value(std::to_string(1 + i % rows))},
                                      {"CELLA", Value(std::string(1, letters[(i / rows) % 3]))}, {"ERTEK", Value(1000.25 + i)}});
        DBCLOSE("BUILD");
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void BM_Feltolt(benchmark::State& state) {
    installation();
    for (auto _ : state) {
        HASHTABLATOROL("DB");
        benchmark::DoNotOptimize(FELTOLT("DB"));
    }
}
BENCHMARK(BM_Feltolt);

// The same records read with the table engine: the header, the rows in order, the cells.
void BM_DirectRead(benchmark::State& state) {
    installation();
    for (auto _ : state) {
        const std::string code = tableKey("DB");
        double sum = 0;
        for (const char* t : {"tablafej", "tabla", "cellak"}) {
            DBOPEN("DIRECT", t, installation().period);
            table::WorkArea& a = *table::areas().current();
            table::AreaSelection selected(a.number());
            a.setOrder(a.findOrder(std::string(t) == "tabla" ? "sorrend" : std::string(t) == "cellak" ? "tabla" : "tablafej"));
            for (a.seek(Value(code), false, false); !a.eof() && a.getField(a.fieldPos("TABLA")).asText() == code; a.skip(1)) {
                for (int f = 0; f < a.fieldCount() && f < 10; ++f) benchmark::DoNotOptimize(a.getField(f));
                sum += 1;
            }
        }
        DBCLOSE("DIRECT");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DirectRead);

void BM_Kiszamol(benchmark::State& state) {
    installation();
    FELTOLT("DB", "S");
    for (auto _ : state) KISZAMOL("DB", true);
}
BENCHMARK(BM_Kiszamol);

// The 600 compiled formulas of the same form evaluated in a plain loop.
void BM_PlainLoop(benchmark::State& state) {
    installation();
    FELTOLT("DB", "S");
    const Array formulas = *tableArray(SZAMOLASOK(), "DB");
    EvalScope scope;
    CurrentTable current("DB");
    for (auto _ : state)
        for (const Value& f : formulas) benchmark::DoNotOptimize(runFormula(f.arr()[szamolas::Forditott]));
    state.counters["formulas"] = static_cast<double>(formulas.size());
}
BENCHMARK(BM_PlainLoop);

void BM_Growth(benchmark::State& state) {
    installation();
    const std::string code = "DG" + std::to_string(state.range(0));
    FELTOLT(code, "S");
    for (auto _ : state) KISZAMOL(code, true);
}
BENCHMARK(BM_Growth)->Arg(1)->Arg(4)->Arg(16);

// The formulas of the same forms in a plain loop: how much of the growth is the evaluator's.
void BM_GrowthPlain(benchmark::State& state) {
    installation();
    const std::string code = "DG" + std::to_string(state.range(0));
    FELTOLT(code, "S");
    const Array formulas = *tableArray(SZAMOLASOK(), code);
    EvalScope scope;
    CurrentTable current(code);
    for (auto _ : state)
        for (const Value& f : formulas) benchmark::DoNotOptimize(runFormula(f.arr()[szamolas::Forditott]));
}
BENCHMARK(BM_GrowthPlain)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv,
                                      {{"FELTOLT / direct table reads", "BM_Feltolt", "BM_DirectRead", 2},
                                       {"KISZAMOL / plain loop of its formulas", "BM_Kiszamol", "BM_PlainLoop", 1.5},
                                       {"KISZAMOL / plain loop at 1x", "BM_Growth/1", "BM_GrowthPlain/1", 1.5},
                                       {"KISZAMOL / plain loop at 4x", "BM_Growth/4", "BM_GrowthPlain/4", 1.5},
                                       {"KISZAMOL / plain loop at 16x", "BM_Growth/16", "BM_GrowthPlain/16", 1.5},
                                       {"recalculation 4x formulas / 1x", "BM_Growth/4", "BM_Growth/1"},
                                       {"recalculation 16x formulas / 1x", "BM_Growth/16", "BM_Growth/1"},
                                       {"plain loop 16x formulas / 1x", "BM_GrowthPlain/16", "BM_GrowthPlain/1"}});
}
