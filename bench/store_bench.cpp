// The all-or-nothing store of a form against the least a store of the same cells must do:
// the shipped balance sheet, filled, stored after 12 of its entered lines changed (the store
// recalculates it, writes its journal and flushes it to the disk, writes the cells that
// differ with their totals and flushes the tables) against writing the same number of
// cell records' bytes with pwrite. Both on the same disk, in the period folder.
//
// The reference flushes twice, as any store that overwrites records in place and must not
// leave half of them written has to: the cells' bytes into a journal file and fdatasync
// (the journal is on the disk before the first record changes), then the records in place
// and fdatasync (on the disk before the journal may be dropped). With one fdatasync the
// reference would do less than an all-or-nothing store can, and the ratio would measure the
// second flush of the disk rather than the store's own work.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "platform/sys/file.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "tables/formula_engine.h"
#include "tables/report_model.h"

namespace {

using namespace vemo;

struct Installation : BenchPeriod {
    std::vector<std::string> entered;  // the balance sheet's entered lines
    size_t cellsPerStore = 0;          // cell records one store writes
    size_t recordLength = 0;

    // In the working folder: the temporary folder may live in memory, where a flush costs nothing.
    Installation() : BenchPeriod("store_bench", "PBENCH", Publics::Kept, std::filesystem::current_path()) {
        for (const char* t : {"tablafej", "tabla", "cellak", "tabfej", "bevallas"}) DBOPEN("MAIN", t, period);
        FELTOLT("MA", "S");
        for (const auto& r : *tableHash(SOROK(), "MA")) {
            const Array& row = r.value.arr();
            if (!trimmed(row[sor::Oszlop].asText()).empty() && trimmed(row[sor::Szamolt].asText()).empty())
                entered.emplace_back(r.key.asText());
        }
        // Every entered line filled, as in a company's balance sheet.
        ORIGINAL("MA", "tarol");
        for (size_t i = 0; i < entered.size(); ++i) CELLATOMB_IR("MA", cellKey(entered[i], 'C'), Value(1000.0 + 37 * i));
        FELVETEL("MA", "MODOSITOTT");
        // How many cells a store of 12 changed lines writes: its lines and their totals.
        ORIGINAL("MA", "tarol");
        edit(1);
        KISZAMOL("MA", true);
        for (const auto& c : tableCells("MA"))
            if (!c.value.arr()[cellaelem::Ertek].sameAs(c.value.arr()[cellaelem::Eredeti])) ++cellsPerStore;
        ORIGINAL("MA", "vissza");
        table::WorkArea& cells = *table::areas().area(table::areas().aliasArea("CELLAK"));
        recordLength = 1;  // the deletion flag, then the fields
        for (int f = 0; f < cells.fieldCount(); ++f) recordLength += cells.field(f).length;
    }
    // The 12 lines changed, differently on each round so that every store has work.
    void edit(int round) {
        for (size_t i = 0; i < 12 && i < entered.size(); ++i)
            CELLATOMB_IR("MA", cellKey(entered[i * entered.size() / 12], 'C'), Value(500.0 + round * 11 + i));
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void BM_StoreAfterTwelveEdits(benchmark::State& state) {
    Installation& in = installation();
    int round = 2;
    for (auto _ : state) {
        ORIGINAL("MA", "tarol");
        in.edit(round++);
        benchmark::DoNotOptimize(FELVETEL("MA", "MODOSITOTT"));
    }
    state.counters["cells"] = static_cast<double>(in.cellsPerStore);
}
BENCHMARK(BM_StoreAfterTwelveEdits)->UseRealTime();

// The same number of cell records' bytes written to a journal in one write and flushed,
// then written in place and flushed.
void BM_PwriteAndFdatasync(benchmark::State& state) {
    Installation& in = installation();
    int err = 0;
    sys::File journal = sys::File::open(in.period + "/reference.jrn", sys::Access::ReadWrite, sys::Create::Truncate, &err);
    sys::File f = sys::File::open(in.period + "/reference.bin", sys::Access::ReadWrite, sys::Create::Truncate, &err);
    const std::string record(in.recordLength, 'x');
    const std::string journalBytes(in.recordLength * in.cellsPerStore, 'j');
    for (auto _ : state) {
        journal.writeAt(0, journalBytes);
        journal.sync();
        for (size_t i = 0; i < in.cellsPerStore; ++i) f.writeAt(i * in.recordLength * 3, record);
        f.sync();
    }
}
BENCHMARK(BM_PwriteAndFdatasync)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(
        argc, argv, {{"store after 12 edits / pwrite + 2 fdatasyncs", "BM_StoreAfterTwelveEdits/real_time", "BM_PwriteAndFdatasync/real_time", 3, true}});
}
