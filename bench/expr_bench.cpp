// Index keys built by compiled expressions over 1,000,000 records of an in-memory table,
// against the same keys built from the same records in the same run: "tabla +
// strzero(sorrend,6)" (tag sorrend of tabla) and "str(kazon,4) + str(vazon,4)" (tag vsz of
// valasz). Three references: hand-written C++ with std::to_chars (the fastest we know),
// hand-written C++ with snprintf (how key builders are usually written), and C++ calling
// the number rules of values/number.h directly (so that the cost of the expression
// machinery and the cost of STR/STRZERO formatting show separately). Every side reuses
// one key buffer, as an index build does.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/expr/context.h"
#include "platform/expr/expression.h"
#include "platform/values/number.h"

namespace {

using namespace vemo;

constexpr size_t kRows = 1000000;

struct Row {
    char tabla[8];
    int32_t sorrend, kazon, vazon;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> r = [] {
        std::vector<Row> out(kRows);
        for (size_t i = 0; i < kRows; ++i) {
            Row& row = out[i];
            char code[16];
            std::snprintf(code, sizeof code, "%c%c%-6d", "MEKTD"[i % 5], 'A' + static_cast<int>(i / 5 % 26),
                          static_cast<int>(i % 97));
            std::memcpy(row.tabla, code, sizeof row.tabla);
            row.sorrend = static_cast<int32_t>(i * 7 % 1000000);
            row.kazon = static_cast<int32_t>(i % 9999);
            row.vazon = static_cast<int32_t>(i * 13 % 9999);
        }
        return out;
    }();
    return r;
}

// The records as a work area: fields TABLA C(8), SORREND N(6), KAZON N(4), VAZON N(4), also
// kept as a table keeps them, in the bytes of a DBF record (numbers right-aligned as STR
// writes them), from which index keys take the fields as they take them from a table's.
class RowsArea final : public expr::FieldArea {
public:
    static constexpr size_t kRecordLength = 22;
    static constexpr expr::FieldShape kShapes[] = {{'C', 0, 8, 0}, {'N', 0, 6, 8}, {'N', 0, 4, 14}, {'N', 0, 4, 18}};

    RowsArea() {
        records.resize(kRows * kRecordLength);
        for (size_t i = 0; i < kRows; ++i) {
            char* rec = records.data() + i * kRecordLength;
            const Row& r = data[i];
            std::memcpy(rec, r.tabla, sizeof r.tabla);
            std::memcpy(rec + 8, formatNumber(r.sorrend, 6, 0).data(), 6);
            std::memcpy(rec + 14, formatNumber(r.kazon, 4, 0).data(), 4);
            std::memcpy(rec + 18, formatNumber(r.vazon, 4, 0).data(), 4);
        }
    }

    std::string_view alias() const override { return "TABLA"; }
    int fieldPos(std::string_view name) const override {
        static const char* const names[] = {"TABLA", "SORREND", "KAZON", "VAZON"};
        for (int i = 0; i < 4; ++i)
            if (name == names[i]) return i;
        return -1;
    }
    void getField(int pos, Value& out) override {
        const Row& r = data[row];
        switch (pos) {
            case 0:
                if (out.isText()) out.text().assign(r.tabla, sizeof r.tabla);
                else out = Value(std::string(r.tabla, sizeof r.tabla));
                return;
            case 1: out = Value(fieldNumber(r.sorrend, 6, 0)); return;
            case 2: out = Value(fieldNumber(r.kazon, 4, 0)); return;
            default: out = Value(fieldNumber(r.vazon, 4, 0)); return;
        }
    }
    void putField(int, const Value&) override {}
    bool fieldShape(int pos, expr::FieldShape& out) const override {
        out = kShapes[pos];
        return true;
    }
    const char* recordBytes() const override { return records.data() + row * kRecordLength; }

    const Row* data = rows().data();
    std::vector<char> records;
    size_t row = 0;
};

class OneArea final : public expr::WorkAreas {
public:
    expr::FieldArea* current() override { return &table; }
    int selected() const override { return 1; }
    void select(int) override {}
    expr::FieldArea* area(int n) override { return n == 1 ? &table : nullptr; }
    int aliasArea(std::string_view a) const override { return a == "TABLA" ? 1 : 0; }

    RowsArea table;
};

OneArea& areas() {
    static OneArea a;
    expr::setWorkAreas(&a);
    return a;
}

// Hand-written parts of the keys.
void appendZeroPadded(std::string& key, int32_t n, size_t width) {
    char digits[16];
    const size_t len = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    key.append(width - len, '0');
    key.append(digits, len);
}

void appendBlankPadded(std::string& key, int32_t n, size_t width) {
    char digits[16];
    const size_t len = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    key.append(width - len, ' ');
    key.append(digits, len);
}

void sorrendByHand(const Row& r, std::string& key) {
    key.assign(r.tabla, sizeof r.tabla);
    appendZeroPadded(key, r.sorrend, 6);
}

void vszByHand(const Row& r, std::string& key) {
    key.clear();
    appendBlankPadded(key, r.kazon, 4);
    appendBlankPadded(key, r.vazon, 4);
}

void sorrendBySnprintf(const Row& r, std::string& key) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.8s%06d", r.tabla, r.sorrend);
    key.assign(buf, static_cast<size_t>(n));
}

void vszBySnprintf(const Row& r, std::string& key) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%4d%4d", r.kazon, r.vazon);
    key.assign(buf, static_cast<size_t>(n));
}

void sorrendByNumberRules(const Row& r, std::string& key) {
    key.assign(r.tabla, sizeof r.tabla);
    key += strZero(formatNumber(r.sorrend, 6, 0));
}

void vszByNumberRules(const Row& r, std::string& key) {
    key = formatNumber(r.kazon, 4, 0);
    key += formatNumber(r.vazon, 4, 0);
}

const char* const kSorrend = "tabla + strzero(sorrend,6)";
const char* const kVsz = "str(kazon,4) + str(vazon,4)";

void byExpression(benchmark::State& state, const char* text) {
    OneArea& a = areas();
    const expr::ExpressionRef e = expr::compile(text);
    Value key;
    for (auto _ : state) {
        for (a.table.row = 0; a.table.row < kRows; ++a.table.row) {
            e->eval(key);
            benchmark::DoNotOptimize(key.text().data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}

void byHand(benchmark::State& state, void (*build)(const Row&, std::string&)) {
    std::string key;
    for (auto _ : state) {
        for (const Row& r : rows()) {
            build(r, key);
            benchmark::DoNotOptimize(key.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows));
}

void SorrendKey_Expression(benchmark::State& state) { byExpression(state, kSorrend); }
void SorrendKey_Hand(benchmark::State& state) { byHand(state, sorrendByHand); }
void SorrendKey_Snprintf(benchmark::State& state) { byHand(state, sorrendBySnprintf); }
void SorrendKey_NumberRules(benchmark::State& state) { byHand(state, sorrendByNumberRules); }
void VszKey_Expression(benchmark::State& state) { byExpression(state, kVsz); }
void VszKey_Hand(benchmark::State& state) { byHand(state, vszByHand); }
void VszKey_Snprintf(benchmark::State& state) { byHand(state, vszBySnprintf); }
void VszKey_NumberRules(benchmark::State& state) { byHand(state, vszByNumberRules); }

BENCHMARK(SorrendKey_Expression)->Unit(benchmark::kMillisecond);
BENCHMARK(SorrendKey_Hand)->Unit(benchmark::kMillisecond);
BENCHMARK(SorrendKey_Snprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(SorrendKey_NumberRules)->Unit(benchmark::kMillisecond);
BENCHMARK(VszKey_Expression)->Unit(benchmark::kMillisecond);
BENCHMARK(VszKey_Hand)->Unit(benchmark::kMillisecond);
BENCHMARK(VszKey_Snprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(VszKey_NumberRules)->Unit(benchmark::kMillisecond);

// Both sides must build the same keys, or the comparison means nothing.
void checkSameKeys(const char* text, void (*build)(const Row&, std::string&)) {
    OneArea& a = areas();
    const expr::ExpressionRef e = expr::compile(text);
    std::string hand;
    for (a.table.row = 0; a.table.row < kRows; a.table.row += 997) {
        build(rows()[a.table.row], hand);
        const Value key = e->eval();
        if (key.text() != hand) {
            std::fprintf(stderr, "%s: \"%s\" by expression, \"%s\" by hand\n", text, key.text().c_str(), hand.c_str());
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (auto build : {sorrendByHand, sorrendBySnprintf, sorrendByNumberRules}) checkSameKeys(kSorrend, build);
    for (auto build : {vszByHand, vszBySnprintf, vszByNumberRules}) checkSameKeys(kVsz, build);
    return vemo::bench::runWithRatios(argc, argv, {
        {"sorrend key: expression / to_chars", "SorrendKey_Expression", "SorrendKey_Hand", 3},
        {"sorrend key: expression / snprintf", "SorrendKey_Expression", "SorrendKey_Snprintf", 3},
        {"sorrend key: expression / number rules", "SorrendKey_Expression", "SorrendKey_NumberRules"},
        {"sorrend key: number rules / to_chars", "SorrendKey_NumberRules", "SorrendKey_Hand"},
        {"vsz key: expression / to_chars", "VszKey_Expression", "VszKey_Hand", 3},
        {"vsz key: expression / snprintf", "VszKey_Expression", "VszKey_Snprintf", 3},
        {"vsz key: expression / number rules", "VszKey_Expression", "VszKey_NumberRules"},
        {"vsz key: number rules / to_chars", "VszKey_NumberRules", "VszKey_Hand"},
    });
}
