// The tax-return compilation and the rounding correction, each against a plain reference in the
// same run, printed as ratios:
// - the compilation of the demo company's return (the shipped rules read, their conditions
//   decided, the marks written, the sheet recalculated and stored) against evaluating the same
//   compiled rule expressions, writing the same cells through the model and the same
//   recalculation and store, in a plain loop;
// - the rounding correction of a 300-row form with 20 totals one unit off (five rounds that run
//   out) against the same seven recalculations and stores alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "domain/szabalyszoveg.h"
#include "platform/expr/expression.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/process.h"
#include "platform/table/areas.h"
#include "returns/megold.h"
#include "returns/taoosszeallitas.h"
#include "returns/urlaplista.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "shell/reindex.h"
#include "tables/formula_engine.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tools/demo_company.h"
#include "tools/program_folder.h"

namespace {

using namespace vemo;
namespace fs = std::filesystem;

constexpr int kTotals = 20, kDetails = 14;

std::string id(int total, int detail) { return "R" + std::to_string(total * 100 + detail); }

// A rule of the compilation as the plain loop runs it.
struct Rule {
    std::string row;
    char column = 0;
    expr::ExpressionRef value, review;
};

// The demo program folder as make-demo makes it, and a 300-row form "MQ" of 20 totals each
// over 14 lines, with its precision and rounding rules.
struct Installation {
    std::string root, program, period;
    std::vector<Rule> rules;
    Installation() {
        root = (fs::temp_directory_path() / ("vemo_taxbench_" + std::to_string(::getpid()))).string();
        program = root + "/RVD25";
        const std::string texts = root + "/texts", scripts = std::string(VEMO_DATA_DIR) + "/../scripts";
        buildProgramFolder(VEMO_DATA_DIR, program);
        for (const std::vector<std::string>& argv : {std::vector<std::string>{"python3", scripts + "/demo_company.py", VEMO_DATA_DIR, texts},
                                                     {"python3", scripts + "/tax_forms.py", "--demo", texts}})
            if (sys::runProgram(argv, {{}, {}, true}).exitCode != 0) throw std::runtime_error("demo texts");
        createPublicState();
        const std::string code = enterDemoCompany(program, texts);
        period = program + "/P" + code;
        memvars().declarePublic("PATH1") = Value(period);
        mqForm();
        INDEXEK(-1);
        plainRules();
    }
    ~Installation() {
        DBCLOSE();
        table::areas().closeAll();
        fs::remove_all(root);
    }

    void mqForm() {
        const std::string standard = program + "/standard";
        appendRecord(period + "/tablafej", {{"TABLA", Value("MQ")}, {"TIPUS", Value("CCN")}, {"HOSSZ", Value("010060015")},
                                      {"MERET", Value("010060015")}, {"TIZEDES", Value("000")}, {"DNEM", Value("HUF")}});
        int order = 0;
        for (int t = 1; t <= kTotals; ++t) {
            std::string sum;
            for (int d = 1; d <= kDetails; ++d) {
                appendRecord(period + "/tabla", {{"TABLA", Value("MQ")}, {"SORAZ", Value(id(t, d))}, {"SORREND", Value(++order)},
                                           {"OSZLOP", Value("C")}});
                sum += (sum.empty() ? "" : "+") + std::string("S('','") + id(t, d) + "','C')";
                appendRecord(standard + "/kerekit", {{"TABLA", Value("MQ")}, {"SORAZ", Value(id(t, 0))}, {"SORAZ1", Value(id(t, d))},
                                               {"FELTETEL1", Value(true)}});
            }
            appendRecord(period + "/tabla", {{"TABLA", Value("MQ")}, {"SORAZ", Value(id(t, 0))}, {"SORREND", Value(++order)},
                                       {"OSZLOP", Value("C")}, {"SZAMOLT", Value("C")}});
            appendRecord(standard + "/ellenorz", {{"TABLA", Value("MQ")}, {"SORAZ", Value(id(t, 0))}, {"ELL", Value("B")},
                                            {"SZO", Value("C")}, {"SZKIF", Value(sum)}, {"CIKLUS", Value(1)}});
            appendRecord(standard + "/pontos", {{"TABLA", Value("MQ")}, {"SORAZ", Value(id(t, 0))}});
        }
        reset();
    }

    // Every line 10, every total 10 * 14.
    void reset() {
        HASHTABLATOROL("osszes");
        FELTOLT("MQ", "S");
        for (int t = 1; t <= kTotals; ++t)
            for (int d = 1; d <= kDetails; ++d) ADATBEIR("MQ", id(t, d), 'C', Value(10.0));
        TABLAKISZAMOL("MQ", true);
    }

    // The rules of kind "T" onto TZ that the demo company's compilation runs, compiled once.
    void plainRules() {
        model::OpenTables open("TAXBENCH");
        table::WorkArea& a = *open.open("valtas", program + "/standard", "BENCHVALTAS");
        for (a.goTop(); !a.eof(); a.skip(1)) {
            if (fieldText(a, "AZON") != "T" || fieldText(a, "FOGAD_T") != "Z") continue;
            const std::string source = fieldText(a, "ATADO_T");
            if (!source.empty() && source != "1" && source != "A") continue;  // the demo's forms: E1 and MA
            Rule r;
            r.row = fieldText(a, "FOGAD_S");
            const std::string column = fieldText(a, "FOGAD_O");
            // TS('', ...) reads the rule's source form: named here, as the compilation knows it.
            std::string kif = ruleExpression(a.fieldTextCopy(a.fieldPos("KIF")));
            if (!source.empty())
                for (size_t at = kif.find("TS(''"); at != std::string::npos; at = kif.find("TS(''", at))
                    kif.replace(at + 3, 2, "'" + TIPUSTABLA(source) + "'");
            r.column = column.empty() ? 0 : column[0];
            if (!trimmed(kif).empty() && kif.find("AKTAMLAP") == std::string::npos) r.value = expr::compile(kif);
            if (const std::string kiert = ruleExpression(a.fieldTextCopy(a.fieldPos("KIERT"))); !trimmed(kiert).empty())
                r.review = expr::compile(kiert);
            rules.push_back(std::move(r));
        }
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void Tax_Compilation(benchmark::State& state) {
    installation();
    for (auto _ : state) benchmark::DoNotOptimize(compileTaxSheet("TZ"));
}

void Tax_PlainLoop(benchmark::State& state) {
    Installation& i = installation();
    for (auto _ : state) {
        {
            CurrentTable current(tableKey("TZ"));
            for (const Rule& r : i.rules) {
                EvalScope scope;
                if (r.value && r.column) {
                    const Value v = r.value->eval();
                    if (!v.isNil()) ADATBEIR("TZ", r.row, r.column, v);
                }
                if (r.review) benchmark::DoNotOptimize(r.review->eval());
            }
        }
        TABLAKISZAMOL("TZ", true);
    }
}

ReferenceValues offByOne() {
    ReferenceValues refs;
    for (int t = 1; t <= kTotals; ++t) {
        refs[id(t, 0)] = {10.0 * kDetails + 1, 10.0 * kDetails + 1};
        for (int d = 1; d <= kDetails; ++d) refs[id(t, d)] = {10.0, 10.0 + d};
    }
    return refs;
}

void Rounding_Megold(benchmark::State& state) {
    Installation& i = installation();
    const ReferenceValues refs = offByOne();
    for (auto _ : state) {
        state.PauseTiming();
        i.reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(MEGOLD("MQ", 'C', refs));
    }
}

void Rounding_RecalculationsAlone(benchmark::State& state) {
    Installation& i = installation();
    for (auto _ : state) {
        state.PauseTiming();
        i.reset();
        state.ResumeTiming();
        for (int n = 0; n < 6; ++n) TABLAKISZAMOL("MQ", true);
        HASHTABLATOROL(tableKey("MQ"));
        TABLAKISZAMOL("MQ", true);
    }
}

BENCHMARK(Tax_Compilation)->Unit(benchmark::kMillisecond);
BENCHMARK(Tax_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Rounding_Megold)->Unit(benchmark::kMillisecond);
BENCHMARK(Rounding_RecalculationsAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(
        argc, argv,
        {{"tax return compilation / rules in a plain loop", "Tax_Compilation", "Tax_PlainLoop", 2.0},
         {"rounding, 20 totals off / its recalculations", "Rounding_Megold", "Rounding_RecalculationsAlone", 3.0}});
}
