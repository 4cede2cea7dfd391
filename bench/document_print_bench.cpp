// The page printer's PDF output against the least the same pages can cost: the demo company's
// balance sheet printed (cover, header rows, the statement's grid with its frames, the service
// sheet) against drawing the texts it printed at the same places straight with cairo and Pango,
// and a 400-question notes document printed (cover, chapter headings, justified answers)
// against drawing its text lines likewise; both measured in one run and printed as ratios. The
// texts and places of the reference are noted once, by a PDF printer that notes what it draws.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/bench_demo.h"
#include "bench/ratio_reporter.h"
#include "output/bevnyomt.h"
#include "output/dok_nyomtatas.h"
#include "platform/print/devices.h"
#include "platform/print/direct_drawing.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/headless.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace {

using namespace vemo;

constexpr int kQuestions = 400;
constexpr const char* kNotingPrinter = "JEGYZO";

table::WorkArea& area(const char* alias) { return *table::areas().area(table::areas().aliasArea(alias)); }

void appendRow(const char* alias, const std::vector<std::pair<const char*, Value>>& fields) {
    table::WorkArea& a = area(alias);
    a.append();
    for (const auto& [name, value] : fields) a.putField(a.fieldPos(name), value);
    a.unlockRecord(0);
}

// The PDF folder of the run, asked by the printer at each document.
std::string& pdfFolder() {
    static std::string folder;
    return folder;
}

// Every wait of the run (the notice that the job was sent) is answered with Esc.
bool escapeEveryWait() {
    term::useHeadless().onExhausted = [](term::Headless& h) { h.key(term::K_ESC); };
    return true;
}

struct Demo {
    bool waitsAnswered = escapeEveryWait();
    BenchDemo demo{"document_print_bench", BenchDemo::Setup::RunningProgram};
    const std::string& period = demo.period;
    std::vector<print::PlacedPage> statementTexts, notesTexts;

    Demo() {
        pdfFolder() = demo.root + "/pdf";
        std::filesystem::create_directories(pdfFolder());
        functions().add({"MAPPAVALASZT", [](Args&) { return Value(pdfFolder()); }, 0, 1, "kind"});
        functions().add({"TVIZSGAL", [](Args&) { return Value(true); }, 0, 0, ""});
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, Value>>{
                 {"_KELTE", Value(term::cp852("Budapest, 2026. március 31."))}, {"_ALAIR", Value("N")},
                 {"_ALSOSOR1", Value(false)}, {"_ALSOSOR2", Value(false)}, {"_ALK_ARF", Value(0)},
                 {"_DOK", Value("K")}, {"MIEZ", Value("K")}, {"__CIM", Value(term::cp852("Kiegészítő melléklet"))}})
            memvars().declarePublic(name) = value;
        DBOPEN("MAIN", "bevallas", period, "bevallas");
        DBOPEN("MAIN", "tablafej", period, "tablafej");
        table::WorkArea& forms = area("bevallas");
        forms.setOrder(forms.findOrder("tabla"));
        model::seekIn(forms, "tabla", std::string("MA"));
        notes();
        statementTexts = noted([] { WBEVNYOMT(kNotingPrinter); });
        notesTexts = noted([] { WDOKNYOMT(kNotingPrinter); });
    }

    // 400 answered questions in 20 chapters, each answer four sentences long.
    void notes() const {
        DBOPEN("MAIN", "dokk", period, "dok", true);
        DBOPEN("MAIN", "valasz", period, "valasz", true);
        for (const char* alias : {"dok", "valasz"}) area(alias).zap();
        const std::string answer = term::cp852(
            "A társaság a tárgyévben 1 234 567 forint árbevételt ért el, a tervezett értéknél magasabb összegben; "
            "az eredmény és a saját tőke aránya 45,6 %. ");
        for (int i = 0; i < kQuestions; ++i) {
            if (i % 20 == 0)
                appendRow("dok", {{"FEJEZET", Value(i / 20 + 1)}, {"NEV", Value("Fejezet")}, {"SZAMOZ", Value(1)},
                                  {"SZAMOZAS", Value(std::to_string(i / 20 + 1) + ".")}, {"NYOMT", Value(true)}});
            appendRow("dok", {{"FEJEZET", Value(i / 20 + 1)}, {"KERDES", Value(i % 20 + 1)}, {"KAZON", Value(1000 + i)},
                              {"VAZON", Value(1)}, {"NEV", Value(term::cp852("Kérdés a beszámolóról"))}, {"NYOMT", Value(true)}});
            appendRow("valasz", {{"KAZON", Value(1000 + i)}, {"VAZON", Value(1)}, {"NEV", Value("Saját")},
                                 {"SZOVEG", Value(answer + answer + answer + answer)}});
        }
        // The program reads both in shared use.
        DBCLOSE("MAIN", "dok");
        DBCLOSE("MAIN", "valasz");
        DBOPEN("MAIN", "dokk", period, "dok");
        DBOPEN("MAIN", "valasz", period, "valasz");
    }

    // The texts one print drew, page by page.
    template <class Print>
    static std::vector<print::PlacedPage> noted(Print print) {
        auto pages = std::make_shared<std::vector<print::PlacedPage>>();
        print::installDevice(kNotingPrinter, [pages] { return std::make_unique<print::TextNotingDevice>(pages); });
        print();
        print::removeDevice(kNotingPrinter);
        return *pages;
    }
};

const Demo& demo() {
    static const Demo d;
    return d;
}

// Each print's file goes before the next, which would otherwise be numbered beside it.
template <class Print>
void printEach(benchmark::State& state, Print print) {
    demo();
    for (auto _ : state) {
        print();
        state.PauseTiming();
        for (const auto& e : std::filesystem::directory_iterator(pdfFolder()))
            if (e.path().filename().string().rfind("kozvetlen", 0) != 0) std::filesystem::remove(e.path());
        state.ResumeTiming();
    }
}

void BalanceSheet_Print(benchmark::State& state) {
    printEach(state, [] { WBEVNYOMT("PDF"); });
}
void BalanceSheet_Direct(benchmark::State& state) {
    const std::string file = pdfFolder() + "/kozvetlen_merleg.pdf";
    for (auto _ : state) print::drawPlacedTexts(file, demo().statementTexts);
}
void Notes400_Print(benchmark::State& state) {
    printEach(state, [] { WDOKNYOMT("PDF"); });
}
void Notes400_Direct(benchmark::State& state) {
    const std::string file = pdfFolder() + "/kozvetlen_melleklet.pdf";
    for (auto _ : state) print::drawPlacedTexts(file, demo().notesTexts);
}

}  // namespace

BENCHMARK(BalanceSheet_Print)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceSheet_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(Notes400_Print)->Unit(benchmark::kMillisecond);
BENCHMARK(Notes400_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv,
                                      {{"demo balance sheet: page printer / cairo+Pango directly", "BalanceSheet_Print",
                                        "BalanceSheet_Direct", 2.5},
                                       {"400-question notes: page printer / cairo+Pango directly", "Notes400_Print",
                                        "Notes400_Direct", 2.5}});
}
