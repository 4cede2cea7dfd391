// The comparison of every company (DC01) over 100 and 200 fixture companies against reading
// the same five cells of each company's period with the table engine in a plain loop (open its
// `cellak`, seek each cell). Target: within 2x, at both sizes. The plain loop grows linearly by
// construction, so a query within the same bound of it at 100 and at 200 companies grows
// linearly too: a cost that grew faster than the number of companies would lift the ratio at
// 200 above the one at 100. The bare growth from 100 to 200 is shown beside the plain loop's
// own, which carries the machine's cache effects; it is no target of its own, as a linear job
// doubles there, and a margin below double would ask for less than linear growth.
//
// The measured run is the cold one: the query keeps what it read of each period (keyed by the
// stamps of the period's tables) and a user asks for a comparison after the periods changed,
// so every repetition starts with nothing kept. Both sides read the tables through the
// system's file cache, warm alike after the first repetition. The warm run (every period kept
// from the run before) is a second, labelled line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "companies/company_object.h"
#include "domain/dokmod.h"
#include "platform/sys/test_support.h"
#include "platform/term/headless.h"
#include "platform/values/settings.h"
#include "returns/lekerdezes.h"
#include "tables/report_model.h"
#include "ui/szinek.h"

namespace {

using namespace vemo;
namespace fs = std::filesystem;

std::string periodCode(int n) { return std::to_string(10000 + n).substr(1); }

const char* const kRows[] = {"K4", "K15", "K6", "K2", "K7"};
// The companies keep two columns (last year's, then this year's): the query reads this year's.
const char* const kColumn = "D";
std::string formOfRow(const char* row) { return row[1] == '4' || row[1] == '1' ? "E1" : "MA"; }

// An installation with n published companies of one period each, their statements stored:
// every period folder a copy of the template period, indexed as the program leaves it.
struct QueryInstallation : BenchPeriod {
    int companies;
    explicit QueryInstallation(int n) : BenchPeriod("query_bench_" + std::to_string(n)), companies(n) {
        use();
        for (int i = 1; i <= n; ++i) {
            const std::string code = periodCode(i), p = program + "/P" + code;
            appendRecord(program + "/partner", {{"KOD", Value(code)}, {"APA", Value(code)}, {"NEV", Value("Ceg " + code)},
                                                {"KOZZETETT", Value("I")}, {"KONYV", Value("2")}, {"BEVFORM", Value("1")},
                                                {"BEVTIP", Value("A")}, {"EREDFORM", Value("1")}, {"GF", Value("113")},
                                                {"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")},
                                                {"LETSZ", Value(i)}, {"OSZLOPSZAM", Value(2)}});
            fs::copy(period, p, fs::copy_options::recursive);
            appendRecord(p + "/adat", {{"CEG_ADAT", Value("O")}});
            for (const char* row : kRows)
                appendRecord(p + "/cellak", {{"TABLA", Value(formOfRow(row))}, {"SORAZ", Value(row)}, {"CELLA", Value(kColumn)},
                                             {"ERTEK", Value(i * 1000.0)}});
            for (const char* t : {"adat", "cellak", "tablafej", "dokmod", "tabla", "bevallas"}) {
                DBOPEN("BENCH", t, p, "BOTHER");
                DBCLOSE("BENCH", "BOTHER");
            }
            MODKEZEL("MA", "mod", "2025.05.31 10:00", p);
            MODKEZEL("E1", "mod", "2025.05.31 10:00", p);
        }
        // Settled as in any installation whose periods were not written in the last seconds:
        // otherwise the first measurements (run just after the fixture was written) would see
        // unsettled stamps, which keep nothing, and the later ones settled stamps.
        testutil::dateFilesBack(root, std::chrono::hours(1));
    }
    void use() const {
        memvars().declarePublic("PATH0") = Value(program);
        memvars().declarePublic("PATH1") = Value(std::string());
        memvars().declarePublic("PATH2") = Value(program + "/standard");
        settings().defaultFolder = program;
    }
};

QueryInstallation& installation(int n) {
    static const bool once = [] {
        memvars().declarePublic("__TARGYEV") = Value("2025");
        memvars().declarePublic("_RVDELOZO") = Value("RVD24");
        term::useHeadless();
        SZINEK();
        return true;
    }();
    (void)once;
    // Plain statics, made after the table layer's own: they are gone before it at the end,
    // when they close their tables.
    static QueryInstallation hundred(100), twoHundred(200);
    static const bool objects = (hundred.use(), createCompanyObjects(), true);  // over the first installation's register
    (void)objects;
    QueryInstallation& i = n == 100 ? hundred : twoHundred;
    i.use();
    return i;
}

// Every company in the result with the figures of its cells (the first company's net sales
// are 1000 in thousands).
void checkQueryResult(benchmark::State& state, const QueryInstallation& inst, const QueryResult& r) {
    if (r.rows.size() != static_cast<size_t>(inst.companies)) state.SkipWithError("not every company was collected");
    else if (r.rows.front().size() < 3 || r.rows.front()[2].find("1 000") != 0)
        state.SkipWithError(("the first company's figures were not read: " + r.rows.front()[2]).c_str());
}

void Query_DC01(benchmark::State& state) {
    QueryInstallation& inst = installation(static_cast<int>(state.range(0)));
    QueryResult result;
    for (auto _ : state) {
        state.PauseTiming();
        forgetQueryReads();
        state.ResumeTiming();
        result = collectQuery("DC01").result;
    }
    checkQueryResult(state, inst, result);
}

// Run after run over unchanged periods: each one's items as kept from the run before.
void Query_DC01_Warm(benchmark::State& state) {
    QueryInstallation& inst = installation(static_cast<int>(state.range(0)));
    QueryResult result = collectQuery("DC01").result;
    for (auto _ : state) result = collectQuery("DC01").result;
    checkQueryResult(state, inst, result);
}

void PlainCellLoop(benchmark::State& state) {
    QueryInstallation& inst = installation(static_cast<int>(state.range(0)));
    double sum = 0;
    for (auto _ : state) {
        for (int i = 1; i <= inst.companies; ++i) {
            table::UseOptions o;
            o.file = inst.program + "/P" + periodCode(i) + "/cellak.dbf";
            o.alias = "PLAIN";
            o.newArea = true;
            o.readOnly = true;
            table::areas().use(o);
            table::WorkArea& c = *table::areas().current();
            c.setOrder(c.findOrder("cella"));
            for (const char* row : kRows)
                if (c.seek(Value(tableKey(formOfRow(row)) + rowKey(row) + kColumn), false, false))
                    sum += c.getField(c.fieldPos("ERTEK")).asNumber(0);
            table::areas().close(c.number());
        }
    }
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(Query_DC01)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(Query_DC01_Warm)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCellLoop)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The repetitions of the query and of the plain loop are interleaved in random order: on a
    // machine busy in bursts, a run of one side's repetitions could otherwise fall wholly into
    // a busy spell and the other's into a quiet one, and the best of each would not compare.
    // A flag given on the command line still wins.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return vemo::bench::runWithRatios(
        count, args.data(),
        {{"DC01 over 100 companies / plain cell loop", "Query_DC01/100", "PlainCellLoop/100", 2},
         {"DC01 over 200 companies / plain cell loop", "Query_DC01/200", "PlainCellLoop/200", 2},
         {"DC01 over 200 companies / over 100", "Query_DC01/200", "Query_DC01/100"},
         // How much the machine itself slows with twice the files (caches): the line above
         // is read against it.
         {"plain cell loop over 200 / over 100", "PlainCellLoop/200", "PlainCellLoop/100"},
         {"DC01 warm (periods kept) / plain cell loop", "Query_DC01_Warm/200", "PlainCellLoop/200"}});
}
