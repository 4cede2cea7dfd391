// Report tables as RTF against writing the same bytes, line by line, with plain stdio and synced
// as the writer syncs its file, measured in one run and printed as ratios: the demo company's balance sheet written as a statement
// file (head, header rows, every row with its cell definitions and texts, the file renamed into
// place), and a document table of 2,000 rows by RTF_TABLNY; and the 2,000-row table against
// the same table of 200 rows, which shows whether the cost grows with the rows alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/bench_demo.h"
#include "bench/ratio_reporter.h"
#include "output/rtf_csere.h"
#include "output/rtf_file.h"
#include "output/rtf_table.h"
#include "output/rtf_writers.h"
#include "platform/sys/staged_file.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace {

using namespace vemo;

// The file's lines as written (CR LF kept), and its bytes.
struct Written {
    std::vector<std::string> lines;
    size_t bytes = 0;
};
Written readBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string b = s.str();
    Written w;
    w.bytes = b.size();
    for (size_t at = 0; at < b.size();) {
        const size_t end = b.find("\r\n", at) + 2;
        w.lines.push_back(b.substr(at, end - at));
        at = end;
    }
    return w;
}

void append(table::WorkArea& a, const std::vector<std::pair<const char*, Value>>& fields) {
    a.append();
    for (const auto& [name, value] : fields) a.putField(a.fieldPos(name), value);
}

// The demo company entered into a program folder of its own, with two document tables of
// 2,000 and 200 rows (a text and three amounts each) in its period.
struct Demo {
    BenchDemo demo{"rtf_table_bench", BenchDemo::Setup::RunningProgram};
    const std::string period = demo.period, doc = demo.program + "/doc";
    Written statement, large, small;

    Demo() {
        documentTable("DB2000", 2000);
        documentTable("DB200", 200);
        DBOPEN("MAIN", "bevallas", period, "bevallas");
        DBOPEN("MAIN", "tablafej", period, "tablafej");
        std::filesystem::create_directories(doc);
        // The company's tables as they stand long before its statements are printed: reads
        // kept under their stamps count only once the stamps have settled.
        demo.dateBack();
        writeStatement();
        statement = readBack(doc + "/BENCH.RTF");
        writeTable("DB2000");
        large = readBack(doc + "/BENCH.RTF");
        writeTable("DB200");
        small = readBack(doc + "/BENCH.RTF");
    }

    void documentTable(const std::string& code, int rows) {
        DBOPEN("BUILD", "tablafej", period, "BTABLAFEJ");
        DBOPEN("BUILD", "tabla", period, "BTABLA");
        DBOPEN("BUILD", "cellak", period, "BCELLAK");
        DBOPEN("BUILD", "tabfej", period, "BTABFEJ");
        const auto area = [](const char* alias) -> table::WorkArea& { return *table::areas().area(table::areas().aliasArea(alias)); };
        append(area("BTABLAFEJ"), {{"TABLA", Value(code)}, {"TIPUS", Value("CNNN")}, {"HOSSZ", Value("060012012012")},
                                   {"TIZEDES", Value("0000")}, {"MERET", Value("060014014014")}, {"KERET", Value(true)}});
        for (const char* id : {"2A", "2B", "2C", "2D"})
            append(area("BTABFEJ"), {{"TABLA", Value(code)}, {"FEJCELLA", Value(id)}, {"NEVM", Value(std::string("Oszlop ") + id[1])}});
        table::WorkArea& t = area("BTABLA");
        table::WorkArea& c = area("BCELLAK");
        for (int i = 1; i <= rows; ++i) {
            const std::string id = std::to_string(i);
            append(t, {{"TABLA", Value(code)}, {"SORAZ", Value(id)}, {"SORREND", Value(i * 10)}, {"OSZLOP", Value("ABCD")},
                       {"CELLAINFO", Value(i % 10 == 0 ? "4444" : "")}});
            append(c, {{"TABLA", Value(code)}, {"SORAZ", Value(id)}, {"CELLA", Value("A")},
                       {"SZM", Value(term::cp852("Kovács és Társa {kft.} követelése ") + id)}});
            for (const char* column : {"B", "C", "D"})
                append(c, {{"TABLA", Value(code)}, {"SORAZ", Value(id)}, {"CELLA", Value(column)}, {"ERTEK", Value(1234567.0 * i)}});
        }
        t.unlockRecord(0);
        c.unlockRecord(0);
        DBCLOSE("BUILD");
    }

    void writeStatement() const {
        table::WorkArea& forms = *table::areas().area(table::areas().aliasArea("bevallas"));
        forms.setOrder(forms.findOrder("tabla"));
        model::seekIn(forms, "tabla", std::string("MA"));
        rtf::openFile(doc + "/BENCH", "RTF");
        {
            rtf::TemplateTable templates;
            rtf::writeStatement("MA");
        }
        rtf::closeFile();
    }
    void writeTable(const std::string& code) const {
        table::WorkArea& heads = *table::areas().area(table::areas().aliasArea("tablafej"));
        model::seekIn(heads, "tablafej", tableKey(code));
        rtf::openFile(doc + "/BENCH", "RTF");
        {
            rtf::TemplateTable templates;
            RTF_TABLNY(0);
            RTFIR("}");
        }
        rtf::closeFile();
    }
};

const Demo& demo() {
    static const Demo d;
    return d;
}

// The reference syncs the file as the writer does (the file is on the disk before it counts as
// written); unsynced, it does less than the writer must, shown beside for comparison.
void writeStdio(benchmark::State& state, const Written& w, bool synced = true) {
    const std::string path = demo().doc + "/STDIO.RTF";
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        for (const std::string& line : w.lines) std::fwrite(line.data(), 1, line.size(), f);
        if (synced) {
            std::fflush(f);
            ::fsync(::fileno(f));
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.bytes));
}

// The demo company is made once, before the first timed loop (the first benchmark to ask
// would otherwise time seconds of setup in its first repetition).
void BalanceSheet_Rtf(benchmark::State& state) {
    const Demo& d = demo();
    for (auto _ : state) d.writeStatement();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.statement.bytes));
}
void BalanceSheet_Stdio(benchmark::State& state) { writeStdio(state, demo().statement); }
void BalanceSheet_StdioUnsynced(benchmark::State& state) { writeStdio(state, demo().statement, false); }
// The same bytes through the staged file every RTF run writes through (a temporary name,
// synced and renamed into place): what the safe form alone costs over plain stdio, shown
// beside the target so that a reader can tell the writer's share from the file's.
void BalanceSheet_Staged(benchmark::State& state) {
    const Written& w = demo().statement;
    const std::string path = demo().doc + "/STAGED.RTF";
    for (auto _ : state) {
        sys::StagedFile file;
        file.open(path);
        for (const std::string& line : w.lines) file.write(line);
        file.commit();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.bytes));
}

void Table2000_Rtf(benchmark::State& state) {
    const Demo& d = demo();
    for (auto _ : state) d.writeTable("DB2000");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.large.bytes));
}
void Table2000_Stdio(benchmark::State& state) { writeStdio(state, demo().large); }
void Table2000_StdioUnsynced(benchmark::State& state) { writeStdio(state, demo().large, false); }
void Table200_Rtf(benchmark::State& state) {
    const Demo& d = demo();
    for (auto _ : state) d.writeTable("DB200");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.small.bytes));
}

}  // namespace

BENCHMARK(BalanceSheet_Rtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceSheet_Stdio)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceSheet_StdioUnsynced)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceSheet_Staged)->Unit(benchmark::kMillisecond);
BENCHMARK(Table2000_Rtf)->Unit(benchmark::kMillisecond);
BENCHMARK(Table2000_Stdio)->Unit(benchmark::kMillisecond);
BENCHMARK(Table2000_StdioUnsynced)->Unit(benchmark::kMillisecond);
BENCHMARK(Table200_Rtf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv,
                                      {{"demo balance sheet: RTF writer / stdio", "BalanceSheet_Rtf", "BalanceSheet_Stdio", 3},
                                       {"demo balance sheet: RTF writer / unsynced stdio", "BalanceSheet_Rtf", "BalanceSheet_StdioUnsynced"},
                                       {"demo balance sheet: RTF writer / staged file", "BalanceSheet_Rtf", "BalanceSheet_Staged"},
                                       {"2,000-row table: RTF_TABLNY / stdio", "Table2000_Rtf", "Table2000_Stdio", 3},
                                       {"2,000-row table: RTF_TABLNY / unsynced stdio", "Table2000_Rtf", "Table2000_StdioUnsynced"},
                                       {"2,000 rows / 200 rows (linear: 10.5)", "Table2000_Rtf", "Table200_Rtf", 10.5}});
}
