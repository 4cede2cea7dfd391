// The e-report package of the demo company against a plain reference in the same run, printed
// as a ratio: building the package (the field map read, the cover expressions evaluated, the
// statements' cells read, the form document built, the archive written under a temporary name
// and renamed) against writing the same form's elements into a text directly and zipping it
// with the same attachment (the form's skeleton included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_demo.h"
#include "bench/ratio_reporter.h"
#include "filing/obr_export.h"
#include "filing/obr_mezok.h"
#include "foundation/tzip.h"

namespace {

using namespace vemo;
namespace fs = std::filesystem;

// The demo company as make-demo makes it, an attachment of 200 kB and the form's fields
// computed once for the reference.
struct Installation : BenchDemo {
    std::string out, attachment;
    std::vector<FieldValue> fields;
    ObrBuild build;
    Installation() : BenchDemo("obrbench"), out(root + "/obr"), attachment(root + "/Merleg.pdf") {
        std::filesystem::create_directories(out);
        std::ofstream f(attachment, std::ios::binary);
        for (int i = 0; i < 200 * 1024 / 64; ++i) f << "%PDF-1.4 stream of some sixty-four bytes of page content here.\n";
        f.close();
        build = obrBuildForCompany(false);
        std::vector<MapFailure> failures;
        if (!obrFields(build, &fields, &failures)) throw std::runtime_error("demo form");
        dateBack();
    }
    void clearOut() {
        for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

void Obr_Package(benchmark::State& state) {
    Installation& i = installation();
    std::vector<CsatolmanyHely> slots = obrEmptySlots();
    slots[0].forras = i.attachment;
    slots[0].tarolt = "Merleg.pdf";
    for (auto _ : state) {
        std::string why;
        benchmark::DoNotOptimize(obrPackage(i.out, slots, i.build, &why));
        state.PauseTiming();
        i.clearOut();
        state.ResumeTiming();
    }
}

void Obr_PlainZip(benchmark::State& state) {
    Installation& i = installation();
    for (auto _ : state) {
        std::string xml =
            "<?xml version= \"1.0\" encoding=\"utf-8\"?>\r\n"
            "<nyomtatvanyok xmlns=\"http://iop.gov.hu/2007/01/nyk/altalanosnyomtatvany\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
            "<nyomtatvany>\r\n<nyomtatvanyinformacio>\r\n<nyomtatvanyazonosito>CEGINFO_EB</nyomtatvanyazonosito>\r\n"
            "<nyomtatvanyverzio>1.14</nyomtatvanyverzio>\r\n</nyomtatvanyinformacio>\r\n<mezok>\r\n";
        for (const FieldValue& f : i.fields) xml += "<mezo eazon=\"" + f.eazon + "\">" + f.value + "</mezo>\r\n";
        xml += "</mezok>\r\n</nyomtatvany>\r\n</nyomtatvanyok>\r\n";
        {
            TZIP zip;
            zip.create(i.out + "/plain.obr");
            zip.add_file(i.attachment, "CEGINFO_EB/Merleg.pdf");
            zip.add_string(std::move(xml), "balanceForm.xml");
            zip.close();
        }
        state.PauseTiming();
        i.clearOut();
        state.ResumeTiming();
    }
}

BENCHMARK(Obr_Package)->Unit(benchmark::kMillisecond);
BENCHMARK(Obr_PlainZip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv, {{"e-report package / its elements written and zipped directly", "Obr_Package", "Obr_PlainZip", 2.0}});
}
