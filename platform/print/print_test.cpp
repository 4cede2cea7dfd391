#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/print/devices.h"
#include "platform/print/fonts.h"
#include "platform/print/pdf_device.h"
#include "platform/print/spool.h"
#include "platform/sys/process.h"
#include "platform/sys/test_support.h"

namespace vemo::print {
namespace {

namespace fs = std::filesystem;

TEST(Fonts, OfficeFacesUseTheirMetricTwins) {
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Liberation Sans"},          {"arial new", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},    {"Courier", "Liberation Mono"},   {"Arialx", "Arialx"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto& [face, family] : cases) EXPECT_EQ(familyFor(face), family) << face;
    EXPECT_EQ(openFont({.face = "Times New Roman", .points = 10})->family(), "Liberation Serif");
    EXPECT_EQ(openFont({.face = "No Such Face", .points = 10})->family(), "DejaVu Sans");  // the fallback
}

TEST(Fonts, AnInstalledFamilyIsFoundInAnyCaseAndAFallbackIsNotTakenForIt) {
    EXPECT_TRUE(fontInstalled("DejaVu Sans"));
    EXPECT_TRUE(fontInstalled("DEJAVU SANS"));
    EXPECT_FALSE(fontInstalled("No Such Face"));
    EXPECT_FALSE(fontInstalled("DejaVu"));  // a family, not a prefix of one
}

TEST(Fonts, WidthsAreLinearAndTheWidthRequestStretches) {
    // Courier New 12 pt is 1/10 inch a character at its own width: 60 units at 600 per inch.
    const auto mono = openFont({.face = "Courier New", .points = 12});
    EXPECT_EQ(mono->averageWidth(), 60);
    EXPECT_EQ(mono->textWidth("Árvíztűrő"), 9 * 60);
    EXPECT_TRUE(mono->fixedPitch());
    const auto wide = openFont({.face = "Courier New", .points = 12, .width = 90});
    EXPECT_EQ(wide->averageWidth(), 90);
    EXPECT_EQ(wide->textWidth("abcd"), 4 * 90);
    EXPECT_EQ(wide->height(), mono->height());
    // A proportional face: "W" is wider than "i", bold wider than normal, 20 pt twice 10 pt.
    const auto sans = openFont({.face = "Arial", .points = 10});
    EXPECT_GT(sans->textWidth("W"), 2 * sans->textWidth("i"));
    EXPECT_GT(openFont({.face = "Arial", .points = 10, .weight = 700})->textWidth("Mérleg"), sans->textWidth("Mérleg"));
    EXPECT_NEAR(openFont({.face = "Arial", .points = 20})->textWidth("Mérleg"), 2 * sans->textWidth("Mérleg"), 2);
    EXPECT_EQ(openFont({.face = "Arial", .points = 10}), sans);  // one font per request
    EXPECT_GT(sans->ascent(), 0);
    EXPECT_GT(sans->height(), sans->ascent());
}

TEST(Fonts, ATextMeasuresTheSameWhenAskedAgainAfterManyOthers) {
    const auto sans = openFont({.face = "Arial", .points = 10});
    const auto textOf = [](int n) { return std::string(static_cast<size_t>(n % 7 + 1), 'W') + std::to_string(n); };
    std::vector<int> widths;
    for (int n = 0; n < 300; ++n) widths.push_back(sans->textWidth(textOf(n)));
    // Asked again in another order: some are still kept, most were dropped and shaped anew.
    for (int n = 299; n >= 0; --n) {
        const ShapedText& s = sans->shape(textOf(n));
        EXPECT_EQ(s.width, widths[static_cast<size_t>(n)]) << textOf(n);
        EXPECT_EQ(s.height, sans->height());
        EXPECT_NE(s.layout, nullptr);
    }
}

std::string header(const fs::path& p) { return testutil::readFile(p).substr(0, 5); }

TEST(PdfDevice, TheFileAppearsWholeOnlyAtTheEnd) {
    const testutil::TestFolder folder("vemo_pdf_device");
    const fs::path target = folder.path() / "merleg.pdf";
    PdfDevice d;
    ASSERT_TRUE(d.startJob("merleg", target.string(), Paper{}).ok);
    d.startPage(sheetOf(Paper{}));
    d.text(600, 600, *openFont({.face = "Arial", .points = 10}), "Mérleg", {});
    d.endPage();
    EXPECT_FALSE(fs::exists(target));  // written under another name meanwhile
    const JobOutcome ended = d.endJob(false);
    ASSERT_TRUE(ended.ok) << ended.reason;
    EXPECT_EQ(ended.output, target.string());
    EXPECT_EQ(header(target), "%PDF-");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    // An aborted job leaves nothing, and a file already there keeps what it had.
    testutil::writeFile(target, "earlier");
    ASSERT_TRUE(d.startJob("merleg", target.string(), Paper{}).ok);
    d.rectangle(10, 10, 100, 100, 0, 0);
    EXPECT_TRUE(d.endJob(true).ok);
    EXPECT_EQ(testutil::readFile(target), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// The red channel and the blue channel of a pixel of page 1 of a PDF drawn at 60 dots an
// inch by poppler's pdftoppm: a device unit x stands at x / 10.
struct Rendered {
    int width = 0;
    std::string pixels;
    std::pair<int, int> redBlue(int x, int y) const {
        const size_t at = static_cast<size_t>((y / 10) * width + x / 10) * 3;
        return {static_cast<unsigned char>(pixels[at]), static_cast<unsigned char>(pixels[at + 2])};
    }
};

Rendered render(const fs::path& pdf) {
    sys::RunOptions o;
    o.collectOutput = true;
    const fs::path stem = pdf.parent_path() / "oldal";
    const sys::RunResult r = sys::runProgram({"pdftoppm", "-r", "60", "-f", "1", "-l", "1", pdf.string(), stem.string()}, o);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::istringstream in(testutil::readFile(stem.string() + "-1.ppm"));
    std::string magic;
    int height = 0, max = 0;
    Rendered page;
    in >> magic >> page.width >> height >> max;
    in.get();
    page.pixels.assign(std::istreambuf_iterator<char>(in), {});
    return page;
}

TEST(PdfDevice, LinesKeepTheirPenAndTheirPlaceAmongOtherDrawing) {
    const testutil::TestFolder folder("vemo_pdf_lines");
    const fs::path target = folder.path() / "vonalak.pdf";
    PdfDevice d;
    ASSERT_TRUE(d.startJob("vonalak", target.string(), Paper{}).ok);
    d.startPage(sheetOf(Paper{}));
    const auto line = [&d](int x1, int y1, int x2, int y2) { d.moveTo(x1, y1), d.lineTo(x2, y2); };
    const Color red = 255, blue = 0xFF0000;
    d.setPen({kPenSolid, 30, red});
    line(600, 600, 3000, 600);
    line(600, 1200, 3000, 1200);
    d.fill(1500, 400, 2000, 1400, {kBrushSolid, kWhite, 0});  // over the red lines drawn before it
    line(2500, 1000, 2500, 1400);                             // over the fill, still red
    d.setPen({kPenSolid, 30, blue});
    line(600, 1800, 3000, 1800);  // the last thing on the page
    d.endPage();
    ASSERT_TRUE(d.endJob(false).ok);

    const Rendered page = render(target);
    ASSERT_GT(page.width, 400);
    const std::pair<int, int> redInk{255, 0}, blueInk{0, 255}, paper{255, 255};
    EXPECT_EQ(page.redBlue(1000, 600), redInk);
    EXPECT_EQ(page.redBlue(1000, 1200), redInk);
    EXPECT_EQ(page.redBlue(1750, 600), paper);   // the fill covers what was drawn before it
    EXPECT_EQ(page.redBlue(1750, 1200), paper);
    EXPECT_EQ(page.redBlue(2500, 1300), redInk);  // a line of the same pen after the fill
    EXPECT_EQ(page.redBlue(1000, 1800), blueInk); // the pen changed: a line of its own colour
    EXPECT_EQ(page.redBlue(1000, 900), paper);    // between the lines nothing
}

TEST(PdfDevice, AFileThatCannotBeMadeIsToldWithItsPath) {
    PdfDevice d;
    const JobOutcome started = d.startJob("x", "/vemo/no/such/folder/x.pdf", Paper{});
    EXPECT_FALSE(started.ok);
    EXPECT_NE(started.reason.find("/vemo/no/such/folder/x.pdf"), std::string::npos) << started.reason;
    EXPECT_FALSE(d.endJob(false).ok);  // no job to end
}

using testutil::EnvVar;

TEST(PdfDevice, WithoutANamedFileTheDocumentGoesToTheDocumentsFolderBesideOthers) {
    const testutil::TestFolder home("vemo_pdf_home");
    const EnvVar h("HOME", home.path().c_str()), x("XDG_CONFIG_HOME", home.path().c_str());
    const fs::path docs = home.path() / "Documents";
    EXPECT_EQ(PdfDevice::ownFileFor("C:\\mappa\\merleg.txt"), (docs / "merleg.pdf").string());
    PdfDevice d;
    for (const char* expected : {"merleg.pdf", "merleg (2).pdf"}) {
        const JobOutcome started = d.startJob("merleg", "", Paper{});
        ASSERT_TRUE(started.ok) << started.reason;
        d.rectangle(10, 10, 100, 100, 0, 0);
        EXPECT_EQ(d.endJob(false).output, (docs / expected).string());
    }
    EXPECT_EQ(PdfDevice::ownFileFor("/.."), (docs / "dokumentum.pdf").string());
}

TEST(Spool, TheJobCarriesThePaperRequest) {
    struct Case {
        Paper paper;
        std::vector<std::pair<std::string, std::string>> options;
    };
    const Case cases[] = {
        {Paper{}, {{"media", "A4"}}},
        {Paper{.form = 8, .landscape = true, .copies = 3}, {{"media", "A3"}, {"copies", "3"}}},
        {Paper{.formName = "letter", .duplex = 2, .quality = -4}, {{"media", "Letter"}, {"sides", "two-sided-long-edge"}, {"print-quality", "5"}}},
        {Paper{.length = 1485, .width = 1000, .bin = 4}, {{"media", "Custom.100x148.5mm"}, {"media-source", "manual"}}},
    };
    for (const Case& c : cases) {
        const SpoolJob job = spoolJobFor("Iroda", "/tmp/x.pdf", "merleg", c.paper);
        EXPECT_EQ(job.queue, "Iroda");
        EXPECT_EQ(job.file, "/tmp/x.pdf");
        EXPECT_EQ(job.title, "merleg");
        EXPECT_EQ(job.options, c.options);
    }
    EXPECT_EQ(sheetOf(Paper{.landscape = true}).width, sheetOf(Paper{}).height);
}

// The system's print service as a test sees it: one queue, and every job handed over.
class FakeSpool : public SpoolService {
public:
    QueueList queues() override { return {{"Iroda"}, {}}; }
    bool hasQueue(const std::string& name, std::string* reason) override {
        if (name == "Iroda") return true;
        *reason = "Nincs ilyen nyomtató: " + name;
        return false;
    }
    std::vector<std::pair<std::string, std::string>> queueFacts(const std::string& name) override {
        return {{"NAME", name}, {"MFGNAME", "Teszt lézer"}};
    }
    JobOutcome submit(const SpoolJob& job) override {
        jobs.push_back(job);
        headers.push_back(header(job.file));
        return {refuse.empty(), refuse, {}};
    }
    std::vector<SpoolJob> jobs;
    std::vector<std::string> headers;
    std::string refuse;
};

TEST(Spool, AQueuePrinterHandsTheFinishedPdfToTheQueueAndCleansUp) {
    auto owned = std::make_unique<FakeSpool>();
    FakeSpool& spool = *owned;
    auto previous = installSpoolService(std::move(owned));
    EXPECT_EQ(availablePrinters().names, (std::vector<std::string>{"Iroda", "PDF"}));
    EXPECT_EQ(defaultPrinter(), "Iroda");
    std::string reason;
    EXPECT_FALSE(openDevice("Raktar", &reason));
    EXPECT_EQ(reason, "Nincs ilyen nyomtató: Raktar");
    auto d = openDevice("Iroda");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->writesFiles());
    EXPECT_EQ(d->driverName(), "Teszt lézer");
    ASSERT_TRUE(d->startJob("merleg", "/ignored.pdf", Paper{.copies = 2}).ok);
    d->rectangle(10, 10, 100, 100, 0, 0);
    EXPECT_TRUE(d->endJob(false).ok);
    ASSERT_EQ(spool.jobs.size(), 1u);
    EXPECT_EQ(spool.jobs[0].queue, "Iroda");
    EXPECT_EQ(spool.jobs[0].title, "merleg");
    EXPECT_EQ(spool.jobs[0].options, (std::vector<std::pair<std::string, std::string>>{{"media", "A4"}, {"copies", "2"}}));
    EXPECT_EQ(spool.headers[0], "%PDF-");
    EXPECT_FALSE(fs::exists(spool.jobs[0].file));  // the temporary is gone once the queue has it

    spool.refuse = "A nyomtató le van tiltva.";
    ASSERT_TRUE(d->startJob("merleg", {}, Paper{}).ok);
    d->rectangle(10, 10, 100, 100, 0, 0);
    const JobOutcome refused = d->endJob(false);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "A nyomtató le van tiltva.");
    EXPECT_FALSE(fs::exists(spool.jobs[1].file));
    installSpoolService(std::move(previous));
}

TEST(Spool, WithoutAPrintServerOnlyThePdfPrinterIsOfferedAndTheReasonSaid) {
    // A socket that does not exist: no print server can answer, whatever runs on the machine.
    const EnvVar server("CUPS_SERVER", "/vemo/no/such/cups.sock");
    const PrinterList printers = availablePrinters();
    EXPECT_EQ(printers.names, std::vector<std::string>{"PDF"});
    // Told in Hungarian, not in the library's English words for the socket ("Bad file descriptor").
    const std::string told = "A nyomtatási szolgáltatás (CUPS) nem érhető el: nem fut, vagy ez a gép nem kapcsolódhat hozzá.";
    EXPECT_EQ(printers.reason, told);
    EXPECT_EQ(defaultPrinter(), "PDF");
    std::string reason;
    EXPECT_FALSE(openDevice("Iroda", &reason));
    EXPECT_EQ(reason, told);
    ASSERT_TRUE(openDevice("pdf"));
    EXPECT_TRUE(openDevice("PDF")->writesFiles());
}

}  // namespace
}  // namespace vemo::print
