// The numerical analysis of the demo company, item by item as the F2 key of the analysis screen
// computes it (SZAMIT mode 1 on each ratio item: the statements checked, the item's table
// opened, its figures read through CELLA, its sentences written under a record lock), against a
// plain loop over the open item table that reads the same cells through CELLA, writes the same
// sentences and stores them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/ratio_reporter.h"
#include "documents/elemzes_szamit.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/process.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "shell/reindex.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tools/demo_company.h"
#include "tools/program_folder.h"

namespace {

using namespace vemo;
namespace fs = std::filesystem;

// The demo program folder as make-demo makes it, and the records of its ratio items.
struct AnalysisInstallation {
    std::string root, program, period;
    std::vector<uint32_t> items;
    AnalysisInstallation() {
        root = (fs::temp_directory_path() / ("vemo_analysisbench_" + std::to_string(::getpid()))).string();
        program = root + "/RVD25";
        const std::string texts = root + "/texts", scripts = std::string(VEMO_DATA_DIR) + "/../scripts";
        buildProgramFolder(VEMO_DATA_DIR, program);
        if (sys::runProgram({"python3", scripts + "/demo_company.py", VEMO_DATA_DIR, texts}, {{}, {}, true}).exitCode != 0)
            throw std::runtime_error("demo texts");
        createPublicState();
        const std::string code = enterDemoCompany(program, texts);
        period = program + "/P" + code;
        memvars().declarePublic("PATH1") = Value(period);
        INDEXEK(-1);
        model::OpenTables open("ANALYSISBENCH");
        table::WorkArea& a = *open.open("elemzes", period, "BENCHELEMZES");
        for (a.goTop(); !a.eof(); a.skip(1)) {
            const int kod = a.getField(a.fieldPos("KOD")).asInt();
            if (kod > 4 && kod <= elemzes_kod::kUtolsoMutato) items.push_back(a.recno());
        }
    }
    ~AnalysisInstallation() {
        DBCLOSE();
        table::areas().closeAll();
        fs::remove_all(root);
    }
};

AnalysisInstallation& analysisInstallation() {
    static AnalysisInstallation i;
    return i;
}

void Analysis_SzamitEachItem(benchmark::State& state) {
    AnalysisInstallation& inst = analysisInstallation();
    for (auto _ : state)
        for (uint32_t recno : inst.items) SZAMIT(1, recno);
}

void Analysis_PlainLoop(benchmark::State& state) {
    AnalysisInstallation& inst = analysisInstallation();
    for (auto _ : state) {
        const ElemzesForras figures = cegElemzesForras();
        model::OpenTables open("ANALYSISBENCH");
        table::WorkArea& a = *open.open("elemzes", inst.period, "BENCHELEMZES");
        const table::AreaSelection selected(a.number());
        for (uint32_t recno : inst.items) {
            a.goTo(recno);
            const std::optional<ElemzesEredmeny> r = mutatoMondat(a.getField(a.fieldPos("KOD")).asInt(), figures);
            if (!r) continue;
            a.lockRecord(recno, false);
            a.putField(a.fieldPos("KIHAGY"), Value(r->allapot));
            a.putField(a.fieldPos("TARTALOM"), Value(r->szoveg));
            a.unlockRecord(recno);
        }
    }
}

BENCHMARK(Analysis_SzamitEachItem)->Unit(benchmark::kMillisecond);
BENCHMARK(Analysis_PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(
        argc, argv, {{"analysis items by SZAMIT(1) / sentences in a plain loop", "Analysis_SzamitEachItem", "Analysis_PlainLoop", 2.0}});
}
