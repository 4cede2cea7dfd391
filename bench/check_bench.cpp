// The internal check of a report table against evaluating the same compiled check
// expressions in a plain loop, measured in one run and printed as a ratio: a balance sheet
// of 300 rows, each with its own check and a sign rule lookup, plus table-level checks.
#include <benchmark/benchmark.h>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "domain/cella.h"
#include "platform/expr/expression.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/test_support.h"
#include "platform/table/areas.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "shell/reindex.h"
#include "tables/ellenorzes.h"
#include "tables/formula_engine.h"
#include "tables/report_model.h"

namespace {

using namespace vemo;

constexpr int kRows = 300;

Value balanceSheetCode(Args& a) { return Value(a[0].asText().substr(0, 1) == "M" ? "MA" : ""); }

// A program folder with one period whose balance sheet MA has kRows rows and checks.
struct Installation : BenchPeriod {
    std::vector<std::string> checks;
    Installation() : BenchPeriod("checkbench", "P0001", Publics::Created) {
        declareBenchCompany();
        functions().add({"TIPUSKERES", balanceSheetCode, 1, 2, "kind"});
        appendBalanceSheet(period, kRows);
        for (int i = 1; i <= kRows; ++i) {
            const std::string id = "K" + std::to_string(i);
            const std::string check = "S('','" + id + "','TO')>=0 .AND. S('','" + id + "','TO')<=S('','K" + std::to_string(kRows) + "','TO')";
            appendRecord(program + "/standard/ellenorz", {{"TABLA", Value("MA")}, {"SORAZ", Value(id)}, {"ELL", Value("B")}, {"KIF", Value(check)}});
            checks.push_back(check);
        }
        for (const char* level : {"MX", "MA"}) {
            const std::string check = "S('','K1','TO')+S('','K2','TO')>0";
            appendRecord(program + "/standard/ellenorz", {{"TABLA", Value(level)}, {"ELL", Value("B")}, {"KIF", Value(check)}});
            checks.push_back(check);
        }
        INDEXEK(-1);
        FELTOLT("MA", "S");
        testutil::dateFilesBack(program, std::chrono::hours(1));
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void Check_InternalCheck(benchmark::State& state) {
    installation();
    CurrentTable current("MA");
    for (auto _ : state) benchmark::DoNotOptimize(runInternalCheck(true).errors);
}

void Check_PlainLoop(benchmark::State& state) {
    std::vector<expr::ExpressionRef> compiled;
    for (const std::string& c : installation().checks) compiled.push_back(expr::compile(OSZLOPKODCSERE(c, "MA")));
    CurrentTable current("MA");
    EvalScope scope;
    for (auto _ : state) {
        int failed = 0;
        for (const expr::ExpressionRef& e : compiled) {
            EvalScope::clearReadUnits();
            failed += e->eval().asLogical(true) ? 0 : 1;
        }
        benchmark::DoNotOptimize(failed);
    }
}

BENCHMARK(Check_InternalCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(Check_PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv, {{"internal check of a table / its checks in a plain loop", "Check_InternalCheck", "Check_PlainLoop", 2.0}});
}
