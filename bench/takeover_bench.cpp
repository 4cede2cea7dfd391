// Taking 50 companies of one period each over from last year's installation (the full
// take-over of the marked periods: each period staged, filled from its source, moved to its
// code and given its register row) against copying the same 50 period folders with `cp -r`.
// Target: within 3x. Both are timed on the wall clock, as `cp` is another program; the
// registers and copies are reset outside the timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/ratio_reporter.h"
#include "companies/atvetel.h"
#include "companies/company_object.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/process.h"
#include "platform/table/areas.h"
#include "platform/term/headless.h"
#include "platform/values/settings.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "tools/program_folder.h"
#include "ui/szinek.h"

namespace {

using namespace vemo;
namespace fs = std::filesystem;

constexpr int kCompanies = 50;

std::string code(int n) { return std::to_string(10000 + n).substr(1); }

struct Installations {
    fs::path root, thisYear, lastYear, emptyRegister;
    Installations() {
        root = fs::temp_directory_path() / ("vemo_takeover_bench_" + std::to_string(::getpid()));
        thisYear = root / "RVD25";
        lastYear = root / "RVD24";
        buildProgramFolder(VEMO_DATA_DIR, thisYear.string());
        memvars().declarePublic("PATH0") = Value(thisYear.string());
        memvars().declarePublic("PATH2") = Value((thisYear / "standard").string());
        memvars().declarePublic("_RVDELOZO") = Value("RVD24");
        settings().defaultFolder = thisYear.string();
        settings().deleted = true;
        settings().exclusive = false;
        settings().autorder = 1;
        settings().exact = true;
        ILISTA();
        term::useHeadless();
        SZINEK();
        emptyRegister = root / "partner.dbf";
        fs::copy_file(thisYear / "partner.dbf", emptyRegister);
        // Last year: 50 companies of one calendar-year period, each folder the template.
        fs::create_directories(lastYear);
        fs::copy_file(emptyRegister, lastYear / "partner.dbf");
        DBOPEN("BENCH", "partner", lastYear.string());
        table::WorkArea& p = *table::areas().current();
        for (int i = 1; i <= kCompanies; ++i) {
            p.append();
            for (const auto& [field, value] : {std::pair{"KOD", code(i)}, {"APA", code(i)}, {"NEV", "Ceg " + code(i)},
                                               {"BEVIDO1", std::string("20240101")}, {"BEVIDO2", std::string("20241231")}})
                p.putField(p.fieldPos(field), Value(value));
            p.unlockRecord(0);
            const fs::path folder = lastYear / ("P" + code(i));
            fs::create_directories(folder);
            for (const auto& e : fs::directory_iterator(thisYear / "etalon"))
                if (e.path().extension() != ".cdx") fs::copy(e.path(), folder / e.path().filename());
        }
        DBCLOSE("BENCH");
        createCompanyObjects();
    }
    ~Installations() { fs::remove_all(root); }

    // This year's register empty again and its period folders gone.
    void reset() {
        for (const auto& e : fs::directory_iterator(thisYear))
            if (const std::string name = e.path().filename().string(); e.is_directory() && name.size() == 5 && name[0] == 'P')
                fs::remove_all(e.path());
        fs::copy_file(emptyRegister, thisYear / "partner.dbf", fs::copy_options::overwrite_existing);
        fs::remove(thisYear / "partner.cdx");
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
        DBOPEN("BENCH", "partner", inst.thisYear.string());
        taken = takeOverMarked(*table::areas().current());
        DBCLOSE("BENCH");
        takeOverLists() = {};
    }
    if (taken != kCompanies) state.SkipWithError("not every company was taken over");
}

void CopyWithCp_FiftyFolders(benchmark::State& state) {
    Installations& inst = installations();
    for (auto _ : state) {
        state.PauseTiming();
        inst.reset();
        fs::create_directories(inst.root / "copies");
        std::vector<std::string> argv = {"cp", "-r"};
        for (int i = 1; i <= kCompanies; ++i) argv.push_back((inst.lastYear / ("P" + code(i))).string());
        argv.push_back((inst.root / "copies").string());
        state.ResumeTiming();
        if (sys::runProgram(argv).exitCode != 0) state.SkipWithError("cp failed");
    }
}

BENCHMARK(TakeOver_FiftyCompanies)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CopyWithCp_FiftyFolders)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(
        argc, argv, {{"take-over of 50 companies / cp -r of their folders", "TakeOver_FiftyCompanies", "CopyWithCp_FiftyFolders", 3, true}});
}
