// The full check of a narrative document against evaluating the same compiled check
// expressions in a plain loop, measured in one run and printed as a ratio: notes of 400
// answered questions, each answer with a stored check on the balance sheet, and a balance
// sheet of 401 rows.
#include <benchmark/benchmark.h>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "documents/dokumentum.h"
#include "documents/kiegell.h"
#include "domain/dokmod.h"
#include "platform/expr/expression.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/test_support.h"
#include "platform/table/areas.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "shell/reindex.h"
#include "tables/formula_engine.h"
#include "tables/report_model.h"
#include "tables/szabaly_kiertekelo.h"

namespace {

using namespace vemo;

constexpr int kQuestions = 400;

Value statementCode(Args& a) { return Value(a[0].asText().substr(0, 1) == "M" ? "MA" : ""); }

void emptied(const std::string& path) {
    table::UseOptions o;
    o.file = path;
    o.newArea = true;
    o.exclusive = true;
    table::areas().use(o);
    table::areas().current()->zap();
    table::areas().close(table::areas().current()->number());
}

// A program folder with one period whose notes have kQuestions answered questions, each
// answer with one stored check comparing two lines of the balance sheet MA.
struct Installation : BenchPeriod {
    std::vector<std::string> checks;
    Installation() : BenchPeriod("dokcheckbench", "P0001") {
        declareBenchCompany({{"KIEGRESZL", Value("T")}});
        memvars().declarePublic("MIEZ") = Value("K");
        functions().add({"TIPUSKERES", statementCode, 1, 2, "kind"});
        for (const char* t : {"tablafej", "tabla", "cellak", "dokk", "valasz"}) emptied(period + "/" + t);
        emptied(program + "/standard/val_ell");
        appendBalanceSheet(period, kQuestions + 1);
        MODKEZEL("MA", "MOD", "2026.01.01 10:00");
        for (int q = 1; q <= kQuestions; ++q) {
            const int vazon = 1000 + q;
            appendRecord(period + "/dokk", {{"FEJEZET", Value(1 + q / 50)}, {"TEMA", Value(1 + q % 50)}, {"KAZON", Value(q)},
                                            {"VAZON", Value(vazon)}, {"SZURO", Value("T")}, {"NEV", Value("Kerdes")}});
            appendRecord(period + "/valasz", {{"KAZON", Value(q)}, {"VAZON", Value(vazon)}, {"NEV", Value("Valasz")},
                                              {"SZOVEG", Value("A valasz szovege.")}});
            const std::string check = "CELLA('M','K" + std::to_string(q) + "','TO') > CELLA('M','K" + std::to_string(q + 1) + "','TO')";
            appendRecord(program + "/standard/val_ell", {{"VAZON", Value(vazon)}, {"MIEZ", Value("K")}, {"HIBA_KIF", Value(check)},
                                                         {"HIBAJEL", Value("Sorrend")}, {"KAZON1", Value(q)}});
            checks.push_back(check);
        }
        INDEXEK(-1);
        // The tables as they stand long before the notes are checked: reads kept under their
        // stamps count only once the stamps have settled.
        testutil::dateFilesBack(root, std::chrono::hours(1));
        // The tables the chapter editor has open when F4 runs the check.
        DOKSINYIT("BENCH", "K", "A");
        openAnswerFiles("BENCH");
        DBOPEN("BENCH", "val_ell", program + "/standard");
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void Document_FullCheck(benchmark::State& state) {
    installation();
    for (auto _ : state) {
        const CheckRun run = runDocumentCheck("K", true);
        if (!run.findings.empty()) state.SkipWithError("the checks found something");
        benchmark::DoNotOptimize(run.errors);
    }
}

void Document_PlainLoop(benchmark::State& state) {
    std::vector<expr::ExpressionRef> compiled;
    for (const std::string& c : installation().checks) compiled.push_back(expr::compile(c));
    for (auto _ : state) {
        EvalScope scope;
        RuleEvaluation evaluation;
        int found = 0;
        for (const expr::ExpressionRef& e : compiled) found += evaluation.eval(e).asLogical(false) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(Document_FullCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(Document_PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv,
                                      {{"full check of 400-question notes / its checks in a plain loop", "Document_FullCheck",
                                        "Document_PlainLoop", 2.0}});
}
