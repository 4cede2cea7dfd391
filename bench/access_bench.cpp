// The table access layer against the work it wraps, measured in one run and printed as
// ratios: a nested open of a table that is already open (the "select" row and the exact
// restore at its close) against saving and restoring the area's order, filter and record by
// hand; ADD_REC reusing a blanked deleted record against a plain append; and a value read
// from PARAM.INI against reading the file's bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/ratio_reporter.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/whole_file.h"
#include "platform/table/areas.h"
#include "platform/values/settings.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "shell/ini.h"
#include "shell/records.h"
#include "tools/program_folder.h"

namespace {

using namespace vemo;

// A program folder built from data/ with 1,000 companies in partner, open the way the
// company loop keeps it.
struct Installation {
    std::string folder;
    Installation() {
        folder = (std::filesystem::temp_directory_path() / ("vemo_bench_" + std::to_string(::getpid())) / "RVD25").string();
        buildProgramFolder(VEMO_DATA_DIR, folder);
        memvars().declarePublic("PATH0") = Value(folder);
        settings().deleted = true;
        settings().exclusive = false;
        settings().autorder = 1;
        settings().exact = true;
        ILISTA();
        DBOPEN("MAIN", "partner", folder);
        table::WorkArea& p = *table::areas().current();
        for (int i = 1; i <= 1000; ++i) {
            p.append();
            p.putField(p.fieldPos("KOD"), Value(std::to_string(10000 + i).substr(1)));
            p.putField(p.fieldPos("NEV"), Value("Ceg " + std::to_string(i)));
            p.unlockRecord(0);
        }
        p.setOrder(p.findOrder("pkod"));
        p.goTo(500);
    }
    ~Installation() {
        DBCLOSE();
        std::filesystem::remove_all(std::filesystem::path(folder).parent_path());
    }
    table::WorkArea& partner() { return *table::areas().area(table::areas().aliasArea("PARTNER")); }
};

Installation& installation() {
    static Installation i;
    return i;
}

void NestedOpen_Dbopen(benchmark::State& state) {
    Installation& inst = installation();
    for (auto _ : state) {
        DBOPEN("BELSO", "partner", inst.folder);
        inst.partner().setOrder(1);
        DBCLOSE("BELSO", "partner");
    }
    benchmark::DoNotOptimize(inst.partner().recno());
}

void NestedOpen_ByHand(benchmark::State& state) {
    table::WorkArea& p = installation().partner();
    for (auto _ : state) {
        const int selected = table::areas().selected();
        table::areas().select(p.number());
        const uint32_t record = p.recno();
        const int order = p.order();
        const table::AreaExpr filter = p.filter();
        p.setOrder(1);
        p.setOrder(order);
        p.setFilter(filter);
        p.goTo(record);
        table::areas().select(selected);
    }
    benchmark::DoNotOptimize(p.recno());
}

void AddRecord_ReuseDeleted(benchmark::State& state) {
    table::WorkArea& p = installation().partner();
    table::areas().select(p.number());
    p.goTo(1000);
    for (auto _ : state) {
        RECTORL();
        ADD_REC();
    }
    benchmark::DoNotOptimize(p.recno());
}

void AddRecord_Append(benchmark::State& state) {
    table::WorkArea& p = installation().partner();
    for (auto _ : state) {
        p.append();
        p.unlockRecord(0);
    }
    benchmark::DoNotOptimize(p.recno());
}

void IniValue_Inibolkivesz(benchmark::State& state) {
    installation();
    for (auto _ : state) benchmark::DoNotOptimize(INIBOLKIVESZ("verzio"));
}

void IniValue_ReadBytes(benchmark::State& state) {
    const std::string path = installation().folder + "/param.ini";
    for (auto _ : state) benchmark::DoNotOptimize(sys::readWholeFile(path));
}

BENCHMARK(NestedOpen_Dbopen);
BENCHMARK(NestedOpen_ByHand);
BENCHMARK(AddRecord_ReuseDeleted);
BENCHMARK(AddRecord_Append);
BENCHMARK(IniValue_Inibolkivesz);
BENCHMARK(IniValue_ReadBytes);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(
        argc, argv,
        {{"nested open and close / by hand", "NestedOpen_Dbopen", "NestedOpen_ByHand"},
         {"blank, delete and reuse / append", "AddRecord_ReuseDeleted", "AddRecord_Append"},
         {"INI value / reading the file's bytes", "IniValue_Inibolkivesz", "IniValue_ReadBytes"}});
}
