// The internal check of a report table against evaluating the same compiled check
// expressions in a plain loop, measured in one run and printed as a ratio: a balance sheet
// of 300 rows, each with its own check and a sign rule lookup, plus table-level checks.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "domain/cella.h"
#include "platform/expr/expression.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/values/object.h"
#include "platform/values/settings.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "shell/reindex.h"
#include "tables/ellenorzes.h"
#include "tables/formula_engine.h"
#include "tables/report_model.h"
#include "tools/program_folder.h"

namespace {

using namespace vemo;

constexpr int kRows = 300;

Value balanceSheetCode(Args& a) { return Value(a[0].asText().substr(0, 1) == "M" ? "MA" : ""); }

// A program folder with one period whose balance sheet MA has kRows rows and checks.
struct Installation {
    std::string root, period;
    std::vector<std::string> checks;
    Installation() {
        root = (std::filesystem::temp_directory_path() / ("vemo_checkbench_" + std::to_string(::getpid()))).string();
        const std::string folder = root + "/RVD25";
        buildProgramFolder(VEMO_DATA_DIR, folder);
        createPublicState();
        period = folder + "/P0001";
        std::filesystem::create_directories(period);
        for (const auto& e : std::filesystem::directory_iterator(folder + "/etalon"))
            std::filesystem::copy(e.path(), period + "/" + e.path().filename().string());
        memvars().declarePublic("PATH0") = Value(folder);
        memvars().declarePublic("PATH1") = Value(period);
        memvars().declarePublic("PATH2") = Value(folder + "/standard");
        settings().deleted = true;
        settings().exclusive = false;
        settings().autorder = 1;
        settings().exact = true;
        ILISTA();
        auto ca = std::make_shared<DynamicObject>("CEG");
        for (const auto& [name, value] : std::vector<std::pair<const char*, Value>>{
                 {"DNEM", Value("HUF")}, {"MEGYSEG", Value(0)}, {"OSZLOPSZAM", Value(1)}, {"SOKOSZL", Value("N")}, {"KONYV", Value("2")}})
            ca->addMember(name, value);
        memvars().declarePublic("CA") = Value(ObjectRef(ca));
        functions().add({"TIPUSKERES", balanceSheetCode, 1, 2, "kind"});
        appendRecord(period + "/tablafej", {{"TABLA", Value("MA")}, {"TIPUS", Value("CCN")}, {"HOSSZ", Value("010060015")},
                                      {"MERET", Value("010060015")}, {"TIZEDES", Value("000")}, {"DNEM", Value("HUF")}});
        for (int i = 1; i <= kRows; ++i) {
            const std::string id = "K" + std::to_string(i);
            appendRecord(period + "/tabla", {{"TABLA", Value("MA")}, {"SORAZ", Value(id)}, {"SORREND", Value(i)}, {"OSZLOP", Value("ABC")}});
            appendRecord(period + "/cellak", {{"TABLA", Value("MA")}, {"SORAZ", Value(id)}, {"CELLA", Value("C")}, {"ERTEK", Value(i * 10.0)}});
            const std::string check = "S('','" + id + "','TO')>=0 .AND. S('','" + id + "','TO')<=S('','K" + std::to_string(kRows) + "','TO')";
            appendRecord(folder + "/standard/ellenorz", {{"TABLA", Value("MA")}, {"SORAZ", Value(id)}, {"ELL", Value("B")}, {"KIF", Value(check)}});
            checks.push_back(check);
        }
        for (const char* level : {"MX", "MA"}) {
            const std::string check = "S('','K1','TO')+S('','K2','TO')>0";
            appendRecord(folder + "/standard/ellenorz", {{"TABLA", Value(level)}, {"ELL", Value("B")}, {"KIF", Value(check)}});
            checks.push_back(check);
        }
        INDEXEK(-1);
        FELTOLT("MA", "S");
    }
    ~Installation() {
        DBCLOSE();
        table::areas().closeAll();
        std::filesystem::remove_all(root);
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
