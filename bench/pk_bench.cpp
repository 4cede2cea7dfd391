// The PK package of the demo foundation against a plain reference in the same run, printed as
// a ratio: building the package (the PK map read, its expressions evaluated, the statements'
// cells and the public-benefit annex's texts read, the form document built, the attachment
// list made, the archive written under a temporary name and renamed) against writing the same
// form's elements (its skeleton included) into a text directly and zipping it with the same
// attachment and list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/bench_demo.h"
#include "bench/ratio_reporter.h"
#include "filing/pk_xml.h"
#include "foundation/tzip.h"

namespace {

using namespace vemo;
namespace fs = std::filesystem;

constexpr const char* kForm = "PK-1142";

// The demo foundation, an attachment of 200 kB and the form's fields read once from its
// document for the reference.
struct PkInstallation : BenchDemo {
    std::string out, attachment;
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<CsatolmanyHely> slots = pkEmptySlots();
    PkInstallation() : BenchDemo("pkbench", Setup::Tables, "foundation"), out(root + "/anyk"), attachment(root + "/Szoveges.pdf") {
        fs::create_directories(out);
        std::ofstream f(attachment, std::ios::binary);
        for (int i = 0; i < 200 * 1024 / 64; ++i) f << "%PDF-1.4 stream of some sixty-four bytes of page content here.\n";
        f.close();
        slots[1].forras = attachment;
        slots[1].tarolt = "Szoveges.pdf";
        TXmlDocument doc;
        std::vector<MapFailure> failures;
        if (!buildPkDocument(kForm, doc, &failures)) throw std::runtime_error("demo form");
        for (TXmlNode* n = doc.findFirst("mezo"); n; n = doc.findNext())
            fields.emplace_back(*n->attribute("eazon"), n->data.value_or(std::string()));
        dateBack();
    }
    void clearOut() {
        for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
    }
};

PkInstallation& pkInstallation() {
    static PkInstallation i;
    return i;
}

void Pk_Package(benchmark::State& state) {
    PkInstallation& i = pkInstallation();
    for (auto _ : state) {
        std::string why;
        benchmark::DoNotOptimize(pkWrite(i.out, kForm, i.slots, &why));
        state.PauseTiming();
        i.clearOut();
        state.ResumeTiming();
    }
}

void Pk_PlainZip(benchmark::State& state) {
    PkInstallation& i = pkInstallation();
    for (auto _ : state) {
        std::string xml =
            "<?xml version= \"1.0\" encoding=\"utf-8\"?>\r\n"
            "<nyomtatvanyok xmlns=\"http://iop.gov.hu/2007/01/nyk/altalanosnyomtatvany\">\r\n"
            "<nyomtatvany>\r\n<nyomtatvanyinformacio>\r\n<nyomtatvanyazonosito>OBHGEPI_PK-1142</nyomtatvanyazonosito>\r\n"
            "<nyomtatvanyverzio>1.1</nyomtatvanyverzio>\r\n<megjegyzes>Vemo 2025 export</megjegyzes>\r\n"
            "</nyomtatvanyinformacio>\r\n<mezok>\r\n";
        for (const auto& [eazon, value] : i.fields) xml += "<mezo eazon=\"" + eazon + "\">" + value + "</mezo>\r\n";
        xml += "</mezok>\r\n</nyomtatvany>\r\n</nyomtatvanyok>\r\n";
        {
            TZIP zip;
            zip.create(i.out + "/plain.xcz");
            zip.add_file(i.attachment, "OBHGEPI_PK-1142/Szoveges.pdf");
            zip.add_string(std::move(xml), "plain.xml");
            zip.add_string(pkAttachmentList(kForm, i.slots), "plain_OBHGEPI_PK-1142.atc");
            zip.close();
        }
        state.PauseTiming();
        i.clearOut();
        state.ResumeTiming();
    }
}

BENCHMARK(Pk_Package)->Unit(benchmark::kMillisecond);
BENCHMARK(Pk_PlainZip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return vemo::bench::runWithRatios(argc, argv, {{"PK package / its elements written and zipped directly", "Pk_Package", "Pk_PlainZip", 2.0}});
}
