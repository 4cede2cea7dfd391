// Taking 50 companies of one period each over from last year's installation (the full
// take-over of the marked periods: each period staged, filled from its source, written to the
// disk, moved to its code and given its register row) against copying the same 50 period
// folders with `cp -r` and then writing the copies to the disk with one `sync -f`.
// Target: within 3x. Both are timed on the wall clock, as `cp` is another program; the
// registers and copies are reset outside the timing.
//
// Why the reference syncs: the take-over may make a period visible only when its files are on
// the disk (a power cut after the move must not leave a company with empty tables), so it
// pays for one flush of what it wrote. A copy compared with it has to be as durable; `sync -f`
// is the one command that makes it so. The bare `cp -r` is timed too and its ratio printed
// without a target, to show what the flush costs on the machine measured.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "companies/atvetel.h"
#include "companies/company_object.h"
#include "platform/sys/process.h"
#include "platform/term/headless.h"
#include "platform/values/settings.h"
#include "ui/szinek.h"

namespace {

using namespace vemo;
namespace fs = std::filesystem;

constexpr int kCompanies = 50;

std::string code(int n) { return std::to_string(10000 + n).substr(1); }

// This year's installation (with the template period PBENCH, which is no period code and is
// never taken) and last year's beside it: 50 companies of one calendar-year period, each
// folder the template's tables without their indexes.
struct Installations {
    BenchPeriod thisYear{"takeover_bench"};
    fs::path root = thisYear.root, program = thisYear.program, lastYear = root / "RVD24", emptyRegister = root / "partner.dbf";
    Installations() {
        memvars().declarePublic("_RVDELOZO") = Value("RVD24");
        settings().defaultFolder = program.string();
        term::useHeadless();
        SZINEK();
        fs::copy_file(program / "partner.dbf", emptyRegister);
        fs::create_directories(lastYear);
        fs::copy_file(emptyRegister, lastYear / "partner.dbf");
        for (int i = 1; i <= kCompanies; ++i) {
            appendRecord((lastYear / "partner.dbf").string(),
                         {{"KOD", Value(code(i))}, {"APA", Value(code(i))}, {"NEV", Value("Ceg " + code(i))},
                          {"BEVIDO1", Value("20240101")}, {"BEVIDO2", Value("20241231")}});
            fs::copy(thisYear.period, lastYear / ("P" + code(i)), fs::copy_options::recursive);
        }
        createCompanyObjects();
    }

    // This year's register empty again and its period folders gone.
    void reset() {
        for (const auto& e : fs::directory_iterator(program))
            if (const std::string name = e.path().filename().string(); e.is_directory() && name.size() == 5 && name[0] == 'P')
                fs::remove_all(e.path());
        fs::copy_file(emptyRegister, program / "partner.dbf", fs::copy_options::overwrite_existing);
        fs::remove(program / "partner.cdx");
        fs::remove_all(root / "copies");
    }
};

Installations& installations() {
    static Installations i;
    return i;
}

void TakeOver_FiftyCompanies(benchmark::State& state) {
    Installations& inst = installations();
    int taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        inst.reset();
        state.ResumeTiming();
        TAVALYICEGEK();
        ATVETREKIJ("");
        DBOPEN("BENCH", "partner", inst.program.string());
        taken = takeOverMarked(*table::areas().current());
        DBCLOSE("BENCH");
        takeOverLists() = {};
    }
    if (taken != kCompanies) state.SkipWithError("not every company was taken over");
}

// cp -r of the 50 folders, then (with the argument 1) one sync -f of the copies.
void CopyWithCp_FiftyFolders(benchmark::State& state) {
    Installations& inst = installations();
    const bool flush = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        inst.reset();
        const fs::path copies = inst.root / "copies";
        fs::create_directories(copies);
        std::vector<std::string> argv = {"cp", "-r"};
        for (int i = 1; i <= kCompanies; ++i) argv.push_back((inst.lastYear / ("P" + code(i))).string());
        argv.push_back(copies.string());
        state.ResumeTiming();
        if (sys::runProgram(argv).exitCode != 0) state.SkipWithError("cp failed");
        if (flush && sys::runProgram({"sync", "-f", copies.string()}).exitCode != 0) state.SkipWithError("sync failed");
    }
}

BENCHMARK(TakeOver_FiftyCompanies)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CopyWithCp_FiftyFolders)->ArgName("sync")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(
        argc, argv,
        {{"take-over of 50 companies / cp -r + sync -f", "TakeOver_FiftyCompanies/real_time",
          "CopyWithCp_FiftyFolders/sync:1/real_time", 3, true},
         {"take-over of 50 companies / cp -r alone", "TakeOver_FiftyCompanies/real_time",
          "CopyWithCp_FiftyFolders/sync:0/real_time", 0, true}});
}
