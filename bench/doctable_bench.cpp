// The take-over of the notes' document tables, against a plain reference in the same run,
// printed as a ratio: the full take-over of the demo company's tables that fill from its
// statements (the rules read from `atadas`, their conditions decided, the cells written and the
// tables recalculated and stored) against evaluating the same compiled rule expressions,
// writing the same cells through the model and the same recalculations in a plain loop.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench/bench_demo.h"
#include "bench/ratio_reporter.h"
#include "documents/tabla_atvetel.h"
#include "domain/szabalyszoveg.h"
#include "platform/expr/expression.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/formula_engine.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace {

using namespace vemo;

const char* const kTables[] = {"D44", "D36", "D37", "D38", "D39", "D46", "D99"};

struct Rule {
    std::string table, row;
    char column = 0;
    expr::ExpressionRef value;
};

// The demo company, and the this-year rules of its tables.
struct Installation : BenchDemo {
    std::vector<Rule> rules;
    Installation() : BenchDemo("docbench") {
        model::OpenTables open("DOCBENCH");
        table::WorkArea& a = *open.open("atadas", program + "/standard", "BENCHATADAS");
        // The this-year rules in their tag's order, as the take-over reads them (the table opens
        // on the previous-period tag, which holds none of them).
        a.setOrder(a.findOrder("idei"));
        for (a.goTop(); !a.eof(); a.skip(1)) {
            if (fieldText(a, "TIPUS") != "T") continue;
            Rule r;
            r.table = fieldText(a, "FOGADT");
            if (std::ranges::find(kTables, r.table) == std::end(kTables)) continue;
            r.row = fieldText(a, "FOGADS");
            r.column = fieldText(a, "FOGADO")[0];
            r.value = expr::compile(ruleExpression(a.fieldTextCopy(a.fieldPos("KIF"))));
            rules.push_back(std::move(r));
        }
        if (rules.empty()) throw std::runtime_error("no this-year take-over rules for the benchmark's tables");
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void DocTables_TakeOver(benchmark::State& state) {
    installation();
    for (auto _ : state)
        for (const char* t : kTables) TABLA_ADATATVETEL(t, "idei");
}

void DocTables_PlainLoop(benchmark::State& state) {
    Installation& i = installation();
    for (auto _ : state) {
        for (const char* t : kTables) {
            HASHTABLATOROL(tableKey(t));
            FELTOLT(t);
            for (const Rule& r : i.rules) {
                if (r.table != t) continue;
                PrivateFrame frame;
                memvars().declarePrivate("ATVETHIB", Value(false));
                memvars().declarePrivate("FORRASTABLA", Value(std::string()));
                EvalScope scope;
                const Value v = r.value->eval();
                if (!v.isNil()) ADATBEIR(t, r.row, r.column, v);
            }
            TABLAKISZAMOL(t, true);
        }
    }
}

BENCHMARK(DocTables_TakeOver)->Unit(benchmark::kMillisecond);
BENCHMARK(DocTables_PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(
        argc, argv, {{"notes tables take-over / rules in a plain loop", "DocTables_TakeOver", "DocTables_PlainLoop", 2.0}});
}
