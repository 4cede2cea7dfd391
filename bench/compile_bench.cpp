// The compilation of a narrative document against plain string work, measured in one run and
// printed as a ratio: the notes' compiler over a 400-question questionnaire (20 chapters of 2
// themes of 10 answered questions, each answer about 300 characters) into the list image,
// against formatting the same number of lines of the same texts with plain string formatting.
#include <benchmark/benchmark.h>

#include "bench/bench_period.h"
#include "bench/ratio_reporter.h"
#include "documents/dokumentum.h"
#include "documents/lista_kep.h"
#include "documents/osszeallitas.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/test_support.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"

namespace {

using namespace vemo;

constexpr int kChapters = 20, kThemes = 2, kQuestions = 10;

std::string answerText(int n) {
    std::string text = "A " + std::to_string(n) + ". kérdésre adott válasz: ";
    while (text.size() < 300) text += "a társaság a tárgyévben a szokásos módon működött, ";
    return text;
}

struct Installation : BenchPeriod {
    Installation() : BenchPeriod("compile_bench") {
        memvars().declarePublic("MIEZ") = Value("K");
        memvars().declarePublic("LISTAKEP") = Value::array();
        DBOPEN("BUILD", "dokk", period, "dokk", true);
        DBOPEN("BUILD", "valasz", period, "valasz", true);
        table::WorkArea& dok = *table::areas().area(table::areas().aliasArea("dokk"));
        table::WorkArea& answers = *table::areas().area(table::areas().aliasArea("valasz"));
        dok.zap();
        answers.zap();
        const auto add = [&dok](int c, int t, int q, int kazon, int vazon, const std::string& name) {
            dok.append();
            for (const auto& [field, value] : std::vector<std::pair<const char*, Value>>{
                     {"FEJEZET", Value(c)}, {"TEMA", Value(t)}, {"KERDES", Value(q)}, {"KAZON", Value(kazon)},
                     {"VAZON", Value(vazon)}, {"NEV", Value(name)}, {"NYOMT", Value(true)}})
                dok.putField(dok.fieldPos(field), value);
        };
        int kazon = 1;
        for (int c = 1; c <= kChapters; ++c) {
            add(c, 0, 0, 0, 0, "Fejezet " + std::to_string(c));
            for (int t = 1; t <= kThemes; ++t) {
                add(c, t, 0, 0, 0, "Téma " + std::to_string(t));
                for (int q = 1; q <= kQuestions; ++q, ++kazon) {
                    add(c, t, q, kazon, 1000 + kazon, "Kérdés " + std::to_string(kazon));
                    answers.append();
                    answers.putField(answers.fieldPos("KAZON"), Value(kazon));
                    answers.putField(answers.fieldPos("VAZON"), Value(1000 + kazon));
                    answers.putField(answers.fieldPos("SZOVEG"), Value(answerText(kazon)));
                }
            }
        }
        DBCLOSE("BUILD");
        DOKSINYIT("MAIN", "K", "A");
        openAnswerFiles("MAIN");
        // Compiled once before, as a questionnaire in use has been: its numbering is stored.
        {
            PrivateFrame frame;
            listaUrit();
            kiegLista("K");
        }
        testutil::dateFilesBack(program, std::chrono::hours(1));
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void BM_Kiegny(benchmark::State& state) {
    installation();
    for (auto _ : state) {
        PrivateFrame frame;
        listaUrit();
        kiegLista("K");
    }
    state.counters["lines"] = static_cast<double>(listaKep().size());
}
BENCHMARK(BM_Kiegny);

// The same number of lines of the same texts: a heading line per record, the text cut into
// lines of the list width, each formatted into a vector of strings.
void BM_PlainFormatting(benchmark::State& state) {
    installation();
    const size_t lines = listaKep().size();
    for (auto _ : state) {
        std::vector<std::string> out;
        out.reserve(lines);
        int kazon = 1;
        while (out.size() < lines) {
            char head[64];
            std::snprintf(head, sizeof head, "%d.%d. Kérdés %d", kazon / 20 + 1, kazon % 2 + 1, kazon);
            out.emplace_back(head);
            const std::string text = answerText(kazon++);
            for (size_t at = 0; at < text.size() && out.size() < lines; at += kListaSzel) out.push_back(text.substr(at, kListaSzel));
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PlainFormatting);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv, {{"KIEGNY 400 questions / plain formatting", "BM_Kiegny", "BM_PlainFormatting", 5}});
}
