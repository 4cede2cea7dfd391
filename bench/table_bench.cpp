// The table engine against references measured in the same run, on 1,000,000 records of
// the report-row table (`tabla`, 368-byte records):
//   - building the tag tabla + strzero(sorrend,6), against `sort` of the same keys from a
//     text file (target: within 2x);
//   - a full scan reading a field of every record, against reading the file raw (target:
//     at least 30% of raw speed, that is within 3.33x);
//   - 100,000 random seeks in that tag (in shared use, with the index lock of every step
//     or under one read run, and in exclusive use), against binary searches in a sorted
//     array of the keys;
//   - appends with index maintenance in shared use (the table's four tags), against
//     writing the same records raw.
// The files live in a temporary folder that is removed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/sys/file.h"
#include "platform/sys/folders.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/table/areas.h"
#include "platform/table/dbf_format.h"
#include "platform/table/field_codec.h"
#include "platform/table/table_transfer.h"
#include "platform/values/settings.h"

namespace {

using namespace vemo;
using namespace vemo::table;

constexpr uint32_t kRecords = 1'000'000;
constexpr int kSeeks = 100'000;
constexpr int kAppends = 20'000;

const std::vector<FieldDesc>& tablaFields() {
    static const std::vector<FieldDesc> f = {
        {"TABLA", 'C', 8, 0},     {"SORAZ", 'C', 10, 0},    {"SORREND", 'N', 6, 0},    {"TIPUS", 'C', 15, 0},
        {"HOSSZ", 'C', 45, 0},    {"TIZEDES", 'C', 15, 0},  {"OSZLOP", 'C', 15, 0},    {"SZAMOLT", 'C', 15, 0},
        {"JELLEMZO", 'C', 15, 0}, {"SAJAT", 'L', 1, 0},     {"JELZO", 'C', 15, 0},     {"KEZDOPOZ", 'N', 2, 0},
        {"SORTORES", 'L', 1, 0},  {"KIHAGY", 'L', 1, 0},    {"ELHAGYAS", 'N', 2, 0},   {"FOSOR", 'N', 2, 0},
        {"JELOLES", 'C', 1, 0},   {"SORINFO", 'C', 1, 0},   {"CELLAINFO", 'C', 15, 0}, {"CELLAKERET", 'C', 45, 0},
        {"DOKTART", 'N', 1, 0},   {"ELEMZNEV", 'C', 10, 0}, {"HIBA", 'C', 100, 0},     {"EREDETI", 'N', 6, 0}};
    return f;
}

struct Data {
    std::string folder;
    std::vector<std::string> keys;  // tabla + strzero(sorrend,6) of every record
    std::string keysFile;
};

// Record i: one of 2,000 table codes and an order number, the other fields filled.
void fillRecord(const DbfHeader& h, uint32_t i, char* rec, std::string* key) {
    std::memset(rec, ' ', h.recordLength);
    char tabla[16], soraz[16];
    std::snprintf(tabla, sizeof tabla, "M%04u", (i * 7919u) % 2000u);
    std::snprintf(soraz, sizeof soraz, "%06u", i % 999983u);
    const uint32_t sorrend = (i * 104729u) % 999999u;
    encodeField(h.fields[0], Value(tabla), rec + h.fields[0].offset);
    encodeField(h.fields[1], Value(soraz), rec + h.fields[1].offset);
    encodeField(h.fields[2], Value(static_cast<int>(sorrend)), rec + h.fields[2].offset);
    encodeField(h.fields[3], Value("NNNNNNNNNNNNNNN"), rec + h.fields[3].offset);
    encodeField(h.fields[4], Value("040015015015015015015015015015015015015015015"), rec + h.fields[4].offset);
    encodeField(h.fields[10], Value(i % 3 ? "R" : "S"), rec + h.fields[10].offset);
    encodeField(h.fields[22], Value("A sor sz\xA0m\xA1t\xA0sa ellen\x8Brizve"), rec + h.fields[22].offset);
    if (key) {
        char sr[8];
        std::snprintf(sr, sizeof sr, "%06u", sorrend);
        *key = std::string(tabla) + std::string(8 - std::strlen(tabla), ' ') + sr;
    }
}

// The million-record table, written straight through the record format (it is what is
// measured below, not how it was made).
const Data& data() {
    static Data d = [] {
        Data out;
        out.folder = sys::newTempPath("vemo_bench", "");
        sys::makeFolder(out.folder);
        DbfHeader h = newHeader(tablaFields(), {2025, 12, 31});
        h.recordCount = kRecords;
        int err = 0;
        sys::File f = sys::File::open(out.folder + "/tabla.dbf", sys::Access::ReadWrite, sys::Create::Truncate, &err);
        f.writeAt(0, serializeHeader(h));
        std::string batch, key, keysText;
        std::string rec(h.recordLength, ' ');
        uint64_t offset = h.headerLength;
        out.keys.reserve(kRecords);
        for (uint32_t i = 0; i < kRecords; ++i) {
            fillRecord(h, i, rec.data(), &key);
            batch += rec;
            out.keys.push_back(key);
            keysText += key;
            keysText += '\n';
            if (batch.size() > (1 << 22) || i + 1 == kRecords) {
                f.writeAt(offset, batch);
                offset += batch.size();
                batch.clear();
            }
        }
        f.writeAt(offset, std::string(1, kFileEnd));
        out.keysFile = out.folder + "/keys.txt";
        sys::File k = sys::File::open(out.keysFile, sys::Access::ReadWrite, sys::Create::Truncate, &err);
        k.writeAt(0, keysText);
        settings().defaultFolder = out.folder;
        settings().exclusive = false;
        settings().deleted = true;
        settings().autorder = 1;
        return out;
    }();
    return d;
}

WorkArea& open(const char* name, bool exclusive) {
    UseOptions o;
    o.file = name;
    o.newArea = true;
    o.exclusive = exclusive;
    areas().use(o);
    return *areas().current();
}

void BuildTag(benchmark::State& state) {
    data();
    for (auto _ : state) {
        WorkArea& a = open("tabla", true);
        a.createOrder("sorrend", {"tabla + strzero(sorrend,6)", {}, {}}, {}, false);
        areas().closeAll();
    }
}

void BuildTag_SortReference(benchmark::State& state) {
    const Data& d = data();
    sys::RunOptions o;
    o.environment = {"LC_ALL=C"};
    for (auto _ : state) sys::runProgram({"sort", "-o", d.folder + "/sorted.txt", d.keysFile}, o);
}

void FullScan(benchmark::State& state) {
    data();
    settings().autopen = false;
    WorkArea& a = open("tabla", false);
    const int pos = a.fieldPos("SORAZ");
    Value v(std::string{});
    for (auto _ : state) {
        size_t n = 0;
        for (a.goTop(); !a.eof(); a.skip(1)) {
            a.getField(pos, v);
            n += v.text().size();
        }
        benchmark::DoNotOptimize(n);
    }
    areas().closeAll();
    settings().autopen = true;
}

void FullScan_RawReadReference(benchmark::State& state) {
    const Data& d = data();
    int err = 0;
    sys::File f = sys::File::open(d.folder + "/tabla.dbf", sys::Access::Read, sys::Create::No, &err);
    std::vector<char> buf(64 * 1024);
    for (auto _ : state) {
        uint64_t offset = 0;
        while (size_t got = f.readAt(offset, buf.data(), buf.size())) offset += got;
        benchmark::DoNotOptimize(offset);
    }
}

std::vector<std::string> seekKeys() {
    std::mt19937 rng(42);
    std::vector<std::string> keys;
    for (int i = 0; i < kSeeks; ++i) keys.push_back(data().keys[rng() % kRecords]);
    return keys;
}

enum class SeekUse { Shared, SharedRun, Exclusive };

void RandomSeeks(benchmark::State& state, SeekUse use) {
    data();
    if (!sys::fileExists(data().folder + "/tabla.cdx")) {
        open("tabla", true).createOrder("sorrend", {"tabla + strzero(sorrend,6)", {}, {}}, {}, false);
        areas().closeAll();
    }
    const std::vector<std::string> keys = seekKeys();
    WorkArea& a = open("tabla", use == SeekUse::Exclusive);
    for (auto _ : state) {
        std::optional<ReadRun> run;
        if (use == SeekUse::SharedRun) run.emplace(a.number());
        int found = 0;
        for (const std::string& k : keys) found += a.seek(Value(k), false, false);
        if (found != kSeeks) state.SkipWithError("a key was not found");
    }
    areas().closeAll();
}

void RandomSeeks_SortedArrayReference(benchmark::State& state) {
    std::vector<std::string> sorted = data().keys;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<std::string> keys = seekKeys();
    for (auto _ : state) {
        size_t sum = 0;
        for (const std::string& k : keys) sum += std::lower_bound(sorted.begin(), sorted.end(), k) - sorted.begin();
        benchmark::DoNotOptimize(sum);
    }
}

void Appends(benchmark::State& state) {
    data();
    const DbfHeader h = newHeader(tablaFields(), {2025, 12, 31});
    std::string rec(h.recordLength, ' ');
    for (auto _ : state) {
        state.PauseTiming();
        createTable(data().folder + "/uj.dbf", tablaFields());
        WorkArea& a = open("uj", true);
        a.createOrder("egyediaz", {"tabla + soraz", {}, {}}, {}, false);
        a.createOrder("sorrend", {"tabla + strzero(sorrend,6)", {}, {}}, {}, false);
        a.createOrder("soraz", {"soraz", {}, {}}, {}, false);
        a.createOrder("jelzo", {"tabla + upper(jelzo)", {}, {}}, {}, false);
        areas().closeAll();
        WorkArea& t = open("uj", false);
        state.ResumeTiming();
        for (uint32_t i = 0; i < kAppends; ++i) {
            fillRecord(h, i, rec.data(), nullptr);
            t.append();
            for (int f : {0, 1, 2, 10}) t.putField(f, decodeField(h.fields[f], rec.data() + h.fields[f].offset));
            t.unlockRecord(0);
        }
        state.PauseTiming();
        areas().closeAll();
        state.ResumeTiming();
    }
}

void Appends_RawWriteReference(benchmark::State& state) {
    const DbfHeader h = newHeader(tablaFields(), {2025, 12, 31});
    std::string rec(h.recordLength, ' ');
    for (auto _ : state) {
        int err = 0;
        sys::File f = sys::File::open(data().folder + "/raw.dbf", sys::Access::ReadWrite, sys::Create::Truncate, &err);
        for (uint32_t i = 0; i < kAppends; ++i) {
            fillRecord(h, i, rec.data(), nullptr);
            f.writeAt(h.headerLength + uint64_t{i} * h.recordLength, rec);
        }
    }
}

BENCHMARK(BuildTag)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BuildTag_SortReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullScan)->Unit(benchmark::kMillisecond);
BENCHMARK(FullScan_RawReadReference)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RandomSeeks, Shared, SeekUse::Shared)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RandomSeeks, SharedRun, SeekUse::SharedRun)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RandomSeeks, Exclusive, SeekUse::Exclusive)->Unit(benchmark::kMillisecond);
BENCHMARK(RandomSeeks_SortedArrayReference)->Unit(benchmark::kMillisecond);
BENCHMARK(Appends)->Unit(benchmark::kMillisecond);
BENCHMARK(Appends_RawWriteReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int rc = vemo::bench::runWithRatios(
        argc, argv,
        {{"tag over 1,000,000 records / sort", "BuildTag/real_time", "BuildTag_SortReference/real_time", 2, true},
         {"full scan with a field / raw read", "FullScan", "FullScan_RawReadReference", 3.33},
         {"100,000 random seeks, shared / sorted array", "RandomSeeks/Shared", "RandomSeeks_SortedArrayReference"},
         {"100,000 random seeks, shared, one read run / sorted array", "RandomSeeks/SharedRun",
          "RandomSeeks_SortedArrayReference"},
         {"100,000 random seeks, exclusive / sorted array", "RandomSeeks/Exclusive", "RandomSeeks_SortedArrayReference"},
         {"20,000 appends, 4 tags, shared / raw writes", "Appends", "Appends_RawWriteReference"}});
    areas().closeAll();
    std::filesystem::remove_all(data().folder);
    return rc;
}
