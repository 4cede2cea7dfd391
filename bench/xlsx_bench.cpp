// The review workbook of the template tables (every shipped statement form attached to an
// answer of the notes): the whole export (template tables read, records made, workbook
// written) and the writing alone through the workbook classes, each against writing the same
// cells with libxlsxwriter directly (the same texts converted to UTF-8, the same header format,
// the same frozen row), measured in one run and printed as ratios.
//
// The export keeps what it read while the template tables keep their stamps, as they do
// between a maintainer's exports; the first export after the tables changed reads them all
// again, and is a line of its own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "foundation/ticonv.h"
#include "output/osszestabla_xlsx.h"
#include "platform/sys/test_support.h"
#include "platform/table/areas.h"
#include "platform/values/hash.h"
#include "shell/dbopen.h"

namespace {

using namespace vemo;

struct Templates {
    std::string root, program, etalon, path;
    std::vector<TemplateSheet> sheets;
    size_t cells = 0;

    Templates() {
        root = (std::filesystem::temp_directory_path() / ("vemo_xlsx_bench_" + std::to_string(::getpid()))).string();
        program = root + "/RVD25";
        prepareBenchPeriod(program, program + "/PBENCH");
        etalon = program + "/etalon";
        path = root + "/bench.xlsx";
        attachStatementForms();
        // The first export makes the indexes the installation lacks; like the template tables,
        // they are then written long before the exports measured.
        sheets = templateTableSheets(etalon);
        testutil::dateFilesBack(program, std::chrono::hours(1));
        for (const TemplateSheet& s : sheets)
            for (const Value& r : s.records.arr()) cells += r.hashValue().size();
    }
    ~Templates() { std::filesystem::remove_all(root); }

    // Every M and E form of the template attached to the first answer of the notes.
    void attachStatementForms() {
        DBOPEN("BENCH", "valasz", etalon, "valasz");
        DBOPEN("BENCH", "dokk", etalon, "dok");
        table::WorkArea& dok = area("dok");
        table::WorkArea& answers = area("valasz");
        int vazon = 0;
        for (dok.goTop(); !dok.eof() && !vazon; dok.skip(1)) {
            const int kazon = dok.getField(dok.fieldPos("KAZON")).asInt();
            for (answers.goTop(); kazon && !answers.eof() && !vazon; answers.skip(1))
                if (answers.getField(answers.fieldPos("KAZON")).asInt() == kazon) vazon = answers.getField(answers.fieldPos("VAZON")).asInt();
        }
        DBOPEN("BENCH", "tablafej", etalon, "tablafej");
        DBOPEN("BENCH", "tablak", etalon, "tablak", true);
        table::WorkArea& heads = area("tablafej");
        table::WorkArea& attached = area("tablak");
        int order = 0;
        for (heads.goTop(); !heads.eof(); heads.skip(1)) {
            const std::string code = fieldText(heads, "TABLA");
            if (code.empty() || (code[0] != 'M' && code[0] != 'E')) continue;
            attached.append();
            attached.putField(attached.fieldPos("VAZON"), Value(vazon));
            attached.putField(attached.fieldPos("NYOMTSOR"), Value(++order));
            attached.putField(attached.fieldPos("TABLA"), Value(code));
        }
        DBCLOSE("BENCH");
    }
    static table::WorkArea& area(const char* alias) { return *table::areas().area(table::areas().aliasArea(alias)); }
};

const Templates& templates() {
    static const Templates t;
    return t;
}

void Export_Workbook(benchmark::State& state) {
    const Templates& t = templates();
    for (auto _ : state) {
        TXlsxWriter writer;
        if (!writeTemplateWorkbook(writer, templateTableSheets(t.etalon), t.path)) state.SkipWithError("not written");
    }
    state.counters["cells"] = static_cast<double>(t.cells);
}

// Every table's stamp moved (and settled) before each export: nothing read before is kept.
void Export_Workbook_Changed(benchmark::State& state) {
    const Templates& t = templates();
    for (auto _ : state) {
        state.PauseTiming();
        testutil::dateFilesBack(t.program, std::chrono::hours(1));
        state.ResumeTiming();
        TXlsxWriter writer;
        if (!writeTemplateWorkbook(writer, templateTableSheets(t.etalon), t.path)) state.SkipWithError("not written");
    }
}

void Write_Workbook(benchmark::State& state) {
    const Templates& t = templates();
    for (auto _ : state) {
        TXlsxWriter writer;
        if (!writeTemplateWorkbook(writer, t.sheets, t.path)) state.SkipWithError("not written");
    }
}

// The same cells straight through the library: keys in the first row in the bold shaded
// format, the records below, texts converted to UTF-8, the first row frozen. Like the
// program, it writes under a temporary name, syncs it and renames that over the workbook: a
// workbook is never left half written under its own name nor named before its bytes are on
// disk, which the program must guarantee, and which costs a new file (and the old one's
// removal) and one sync on every run.
bool syncedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0) return false;
    const bool synced = ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

void Write_Library(benchmark::State& state) {
    const Templates& t = templates();
    const std::string temporary = t.path + ".tmp";
    for (auto _ : state) {
        lxw_workbook* book = workbook_new(temporary.c_str());
        lxw_format* header = workbook_add_format(book);
        format_set_bold(header);
        format_set_bg_color(header, 15790320);
        for (const TemplateSheet& s : t.sheets) {
            lxw_worksheet* sheet = workbook_add_worksheet(book, s.name.c_str());
            worksheet_freeze_panes(sheet, 1, 0);
            const Array& records = s.records.arr();
            const Hash& first = records.front().hashValue();
            for (size_t c = 0; c < first.size(); ++c)
                worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), first.at(c).key.text().c_str(), header);
            for (size_t r = 0; r < records.size(); ++r) {
                const Hash& record = records[r].hashValue();
                for (size_t c = 0; c < record.size(); ++c) {
                    const Value& v = record.at(c).value;
                    const auto column = static_cast<lxw_col_t>(first.position(record.at(c).key));
                    if (v.isText()) worksheet_write_string(sheet, static_cast<lxw_row_t>(r + 1), column, OEMTOUTF8(v.text()).c_str(), nullptr);
                }
            }
        }
        if (workbook_close(book) != LXW_NO_ERROR || !syncedFile(temporary) ||
            std::rename(temporary.c_str(), t.path.c_str()) != 0)
            state.SkipWithError("not written");
    }
}

}  // namespace

BENCHMARK(Export_Workbook)->Unit(benchmark::kMillisecond);
BENCHMARK(Export_Workbook_Changed)->Unit(benchmark::kMillisecond);
BENCHMARK(Write_Workbook)->Unit(benchmark::kMillisecond);
BENCHMARK(Write_Library)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv,
                                      {{"template export / the cells by libxlsxwriter", "Export_Workbook", "Write_Library", 1.5},
                                       {"first export after a change / the cells by libxlsxwriter", "Export_Workbook_Changed",
                                        "Write_Library"},
                                       {"workbook classes / the cells by libxlsxwriter", "Write_Workbook", "Write_Library", 1.5}});
}
