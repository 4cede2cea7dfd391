// Values hot paths against a plain reference, measured in one run and printed as ratios:
// the ordered hash against std::unordered_map with the same keys (insert and lookup), and
// TRANSFORM of money amounts with "@E 999,999,999,999" against snprintf.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/values/hash.h"
#include "platform/values/transform.h"

namespace {

using namespace vemo;

// Field-name-like keys, as records-as-hashes hold them.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 1000; ++i) out.push_back("MEZO_" + std::to_string(i * 7919 % 100000));
        return out;
    }();
    return k;
}

std::vector<double> amounts() {
    std::vector<double> out;
    for (int i = 0; i < 1000; ++i) out.push_back(static_cast<double>((i * 2654435761u) % 900000000000u) - 450000000000.0);
    return out;
}

// Inserts the first state.range(0) keys into a new hash, over and over.
void HashInsert_Vemo(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        Hash h;
        for (size_t i = 0; i < n; ++i) h.set(Value(keys()[i]), Value(1));
        benchmark::DoNotOptimize(h.size());
    }
}

void HashInsert_Std(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        std::unordered_map<std::string, Value> h;
        for (size_t i = 0; i < n; ++i) h[keys()[i]] = Value(1);
        benchmark::DoNotOptimize(h.size());
    }
}

void HashLookup_Vemo(benchmark::State& state) {
    Hash h;
    for (const std::string& k : keys()) h.set(Value(k), Value(1));
    for (auto _ : state)
        for (const std::string& k : keys()) benchmark::DoNotOptimize(h.find(std::string_view(k)));
}

void HashLookup_Std(benchmark::State& state) {
    std::unordered_map<std::string, Value> h;
    for (const std::string& k : keys()) h[k] = Value(1);
    for (auto _ : state)
        for (const std::string& k : keys()) benchmark::DoNotOptimize(h.find(k));
}

void Transform_Vemo(benchmark::State& state) {
    const std::vector<double> values = amounts();
    for (auto _ : state)
        for (double v : values) benchmark::DoNotOptimize(transform(Value(v), "@E 999,999,999,999"));
}

void Transform_Snprintf(benchmark::State& state) {
    const std::vector<double> values = amounts();
    for (auto _ : state) {
        for (double v : values) {
            char buf[32];
            const int n = std::snprintf(buf, sizeof buf, "%15.0f", v);
            benchmark::DoNotOptimize(std::string(buf, static_cast<size_t>(n)));
        }
    }
}

// A record-sized hash (the fields of one table row) and a large one.
BENCHMARK(HashInsert_Vemo)->Arg(32)->Arg(1000);
BENCHMARK(HashInsert_Std)->Arg(32)->Arg(1000);
BENCHMARK(HashLookup_Vemo);
BENCHMARK(HashLookup_Std);
BENCHMARK(Transform_Vemo);
BENCHMARK(Transform_Snprintf);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv, {
        {"ordered hash insert, 32 keys / std", "HashInsert_Vemo/32", "HashInsert_Std/32"},
        {"ordered hash insert, 1000 keys / std", "HashInsert_Vemo/1000", "HashInsert_Std/1000"},
        {"ordered hash lookup, 1000 keys / std", "HashLookup_Vemo", "HashLookup_Std", 2},
        {"TRANSFORM @E 999,999,999,999 / snprintf", "Transform_Vemo", "Transform_Snprintf", 3},
    });
}
