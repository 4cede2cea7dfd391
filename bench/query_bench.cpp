// The comparison of every company (DC01) over 100 and 200 fixture companies against reading
// the same five cells of each company's period with the table engine in a plain loop (open its
// `cellak`, seek each cell). Target: within 2x; the two sizes show whether the query grows
// linearly with the number of companies.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include "bench/ratio_reporter.h"
#include "companies/company_object.h"
#include "domain/dokmod.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/headless.h"
#include "platform/values/settings.h"
#include "returns/lekerdezes.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "tables/report_model.h"
#include "tools/program_folder.h"
#include "ui/szinek.h"

namespace {

using namespace vemo;
namespace fs = std::filesystem;

std::string periodCode(int n) { return std::to_string(10000 + n).substr(1); }

const char* const kRows[] = {"K4", "K15", "K6", "K2", "K7"};

void putFields(table::WorkArea& a, const std::vector<std::pair<const char*, Value>>& fields) {
    a.append();
    for (const auto& [name, value] : fields) a.putField(a.fieldPos(name), value);
    a.unlockRecord(0);
}

// An installation with n published companies of one period each, their statements stored.
struct QueryInstallation {
    fs::path folder;
    int companies;
    explicit QueryInstallation(int n) : companies(n) {
        folder = fs::temp_directory_path() / ("vemo_query_bench_" + std::to_string(::getpid())) / std::to_string(n) / "RVD25";
        fs::create_directories(folder.parent_path());
        buildProgramFolder(VEMO_DATA_DIR, folder.string());
        use();
        DBOPEN("BENCH", "partner", folder.string());
        table::WorkArea& reg = *table::areas().current();
        for (int i = 1; i <= n; ++i) {
            const std::string code = periodCode(i);
            putFields(reg, {{"KOD", Value(code)}, {"APA", Value(code)}, {"NEV", Value("Ceg " + code)},
                            {"KOZZETETT", Value("I")}, {"KONYV", Value("2")}, {"BEVFORM", Value("1")},
                            {"BEVTIP", Value("A")}, {"EREDFORM", Value("1")}, {"GF", Value("113")},
                            {"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")}, {"LETSZ", Value(i)},
                            {"OSZLOPSZAM", Value(2)}});
            const fs::path p = folder / ("P" + code);
            fs::create_directories(p);
            for (const auto& e : fs::directory_iterator(folder / "etalon"))
                if (e.path().extension() != ".cdx") fs::copy(e.path(), p / e.path().filename());
            DBOPEN("BENCH", "adat", p.string(), "BADAT");
            putFields(*table::areas().current(), {{"CEG_ADAT", Value("O")}});
            DBOPEN("BENCH", "cellak", p.string(), "BCELLAK");
            for (const char* row : kRows)
                putFields(*table::areas().current(), {{"TABLA", Value(row[1] == '4' || row[1] == '1' ? "E1" : "MA")},
                                                      {"SORAZ", Value(row)}, {"CELLA", Value("C")}, {"ERTEK", Value(i * 1000.0)}});
            DBCLOSE("BENCH", "BADAT");
            DBCLOSE("BENCH", "BCELLAK");
            for (const char* t : {"tablafej", "dokmod", "tabla", "bevallas"}) {
                DBOPEN("BENCH", t, p.string(), "BOTHER");
                DBCLOSE("BENCH", "BOTHER");
            }
            MODKEZEL("MA", "mod", "2025.05.31 10:00", p.string());
            MODKEZEL("E1", "mod", "2025.05.31 10:00", p.string());
        }
        DBCLOSE("BENCH");
    }
    void use() const {
        memvars().declarePublic("PATH0") = Value(folder.string());
        memvars().declarePublic("PATH1") = Value(std::string());
        memvars().declarePublic("PATH2") = Value((folder / "standard").string());
        settings().defaultFolder = folder.string();
    }
};

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    memvars().declarePublic("__TARGYEV") = Value("2025");
    memvars().declarePublic("_RVDELOZO") = Value("RVD24");
    settings().deleted = true;
    settings().exclusive = false;
    settings().autorder = 1;
    settings().exact = true;
    term::useHeadless();
    SZINEK();
}

QueryInstallation& installation(int n) {
    setUpOnce();
    static std::map<int, std::unique_ptr<QueryInstallation>> made;
    auto& i = made[n];
    if (!i) {
        ILISTA();
        i = std::make_unique<QueryInstallation>(n);
    }
    i->use();
    static const bool objects = (createCompanyObjects(), true);  // over the first installation's register
    (void)objects;
    return *i;
}

void Query_DC01(benchmark::State& state) {
    QueryInstallation& inst = installation(static_cast<int>(state.range(0)));
    size_t rows = 0;
    for (auto _ : state) rows = collectQuery("DC01").result.rows.size();
    if (rows != static_cast<size_t>(inst.companies)) state.SkipWithError("not every company was collected");
}

void PlainCellLoop(benchmark::State& state) {
    QueryInstallation& inst = installation(static_cast<int>(state.range(0)));
    double sum = 0;
    for (auto _ : state) {
        for (int i = 1; i <= inst.companies; ++i) {
            table::UseOptions o;
            o.file = (inst.folder / ("P" + periodCode(i)) / "cellak.dbf").string();
            o.alias = "PLAIN";
            o.newArea = true;
            o.readOnly = true;
            table::areas().use(o);
            table::WorkArea& c = *table::areas().current();
            c.setOrder(c.findOrder("cella"));
            for (const char* row : kRows) {
                const std::string form = row[1] == '4' || row[1] == '1' ? "E1" : "MA";
                if (c.seek(Value(tableKey(form) + rowKey(row) + "C"), false, false)) sum += c.getField(c.fieldPos("ERTEK")).asNumber(0);
            }
            table::areas().close(c.number());
        }
    }
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(Query_DC01)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCellLoop)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int result = vemo::bench::runWithRatios(
        argc, argv,
        {{"DC01 over 200 companies / plain cell loop", "Query_DC01/200", "PlainCellLoop/200", 2},
         {"DC01 over 200 companies / over 100", "Query_DC01/200", "Query_DC01/100", 2.2}});
    fs::remove_all(fs::temp_directory_path() / ("vemo_query_bench_" + std::to_string(::getpid())));
    return result;
}
