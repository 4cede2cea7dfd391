// The company list and the period chooser on a register of 5,000 periods, against scans of
// the register (opening it and reading the code and name of every row, in the file's order
// and in name order): the list opened, and opened and paged down to its last company (2,500
// companies of one period each, plus one company of 2,500 periods), and that company's period
// chooser opened and paged down to its last period. Target: within 3x of the scan. Both
// screens draw on the in-memory screen; every step of the lists goes through the shared
// index with its lock, as on a network folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/ratio_reporter.h"
#include "companies/ceg_screen.h"
#include "companies/company_object.h"
#include "companies/idoszak.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/headless.h"
#include "platform/term/keys.h"
#include "platform/values/settings.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "tools/program_folder.h"
#include "ui/szinek.h"

namespace {

using namespace vemo;

constexpr int kSingles = 2500;  // companies of one period
constexpr int kPeriods = 2500;  // periods of the last company
// Pages down from the first row to the last: 21 companies and 16 periods a page.
constexpr int kListPages = (kSingles + 1 - 1 + 20) / 21;
constexpr int kChooserPages = (kPeriods - 1 + 15) / 16;

std::string code(int n) { return std::to_string(10000 + n).substr(1); }

struct Installation {
    std::string folder;
    term::Headless* screen = nullptr;
    Installation() {
        folder = (std::filesystem::temp_directory_path() / ("vemo_bench_" + std::to_string(::getpid())) / "RVD25").string();
        buildProgramFolder(VEMO_DATA_DIR, folder);
        memvars().declarePublic("PATH0") = Value(folder);
        memvars().declarePublic("PATH2") = Value(folder + "/standard");
        memvars().declarePublic("_RVDELOZO") = Value("RVD24");
        settings().defaultFolder = folder;
        settings().deleted = true;
        settings().exclusive = false;
        settings().autorder = 1;
        settings().exact = true;
        ILISTA();
        screen = &term::useHeadless();
        SZINEK();
        DBOPEN("BENCH", "partner", folder);
        table::WorkArea& p = *table::areas().current();
        const auto add = [&](int n, int head, const std::string& name) {
            p.append();
            p.putField(p.fieldPos("KOD"), Value(code(n)));
            p.putField(p.fieldPos("APA"), Value(code(head)));
            p.putField(p.fieldPos("NEV"), Value(name));
            p.putField(p.fieldPos("BEVIDO1"), Value(std::to_string(20000101 + n)));
            p.unlockRecord(0);
        };
        for (int i = 1; i <= kSingles; ++i) add(i, i, "Ceg " + code(i));
        for (int i = 1; i <= kPeriods; ++i) add(kSingles + i, kSingles + 1, "Zarto ceg");
        DBCLOSE("BENCH");
        createCompanyObjects();
    }
    ~Installation() { std::filesystem::remove_all(std::filesystem::path(folder).parent_path()); }
    void pageDowns(int pages, int last) {
        for (int i = 0; i < pages; ++i) screen->key(term::K_PGDN);
        screen->key(last);
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void CompanyList_ToLastRow(benchmark::State& state) {
    Installation& inst = installation();
    for (auto _ : state) {
        inst.pageDowns(kListPages, term::K_ESC);
        CEG();
    }
    // The last company, in name order, was on the screen when the list was left.
    if (inst.screen->dump().find("Zarto ceg") == std::string::npos) state.SkipWithError("the list did not reach its end");
}

void CompanyList_Opened(benchmark::State& state) {
    Installation& inst = installation();
    for (auto _ : state) {
        inst.pageDowns(0, term::K_ESC);
        CEG();
    }
}

void PeriodChooser_ToLastRow(benchmark::State& state) {
    Installation& inst = installation();
    for (auto _ : state) {
        DBOPEN("BENCH", "partner", inst.folder);
        table::WorkArea& p = *table::areas().current();
        p.setOrder(p.findOrder("pkod"));
        p.seek(Value(code(kSingles + 1)), false, false);
        inst.pageDowns(kChooserPages, term::K_ENTER);
        const Value chosen = IDOSZAK("VALASZT");
        DBCLOSE("BENCH");
        if (chosen.asText() != code(kSingles + kPeriods)) state.SkipWithError("the chooser did not reach its last period");
    }
}

// Every row's code and name read, in the file's order (plain) or in name order (tag pnev).
void scan(benchmark::State& state, const char* tag) {
    Installation& inst = installation();
    for (auto _ : state) {
        table::UseOptions o;
        o.file = inst.folder + "/partner";
        o.newArea = true;
        table::areas().use(o);
        table::WorkArea& p = *table::areas().current();
        p.setOrder(tag ? p.findOrder(tag) : 0);
        const int kod = p.fieldPos("KOD"), nev = p.fieldPos("NEV");
        size_t bytes = 0;
        for (p.goTop(); !p.eof(); p.skip(1)) bytes += p.getField(kod).text().size() + p.getField(nev).text().size();
        benchmark::DoNotOptimize(bytes);
        table::areas().close(p.number());
    }
}

void Register_PlainScan(benchmark::State& state) { scan(state, nullptr); }
void Register_ScanByName(benchmark::State& state) { scan(state, "pnev"); }

BENCHMARK(CompanyList_ToLastRow);
BENCHMARK(CompanyList_Opened);
BENCHMARK(PeriodChooser_ToLastRow);
BENCHMARK(Register_PlainScan);
BENCHMARK(Register_ScanByName);

}  // namespace

// The lists page in name order, so their target is against a scan in the same order; a scan in
// file order reads the records in one sweep, and the ratio against it is shown without a target.
int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(
        argc, argv,
        {{"company list to its last row / plain scan", "CompanyList_ToLastRow", "Register_PlainScan"},
         {"period chooser to its last row / plain scan", "PeriodChooser_ToLastRow", "Register_PlainScan"},
         {"company list to its last row / scan by name", "CompanyList_ToLastRow", "Register_ScanByName", 3},
         {"period chooser to its last row / scan by name", "PeriodChooser_ToLastRow", "Register_ScanByName", 3},
         {"company list opened / plain scan", "CompanyList_Opened", "Register_PlainScan", 3}});
}
