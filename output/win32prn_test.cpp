#include "output/win32prn.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "output/print_fixture.h"
#include "platform/sys/paths.h"
#include "platform/sys/sysinfo.h"
#include "platform/sys/test_support.h"
#include "platform/term/utf8.h"

namespace vemo {
namespace {

using testprint::Drawn;
using testprint::PrintTest;
namespace fs = std::filesystem;

class PdfNaming : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        recording->writesFiles = true;
    }
    void TearDown() override {
        SETPDFPATH(Value(false));
        PrintTest::TearDown();
    }
    // The file the printer was told to write for a document, or nullopt when it did not start.
    std::optional<std::string> fileFor(const std::string& document) {
        Win32Prn p("FAKE");
        EXPECT_TRUE(p.Create());
        const int jobs = recording->jobs;
        if (!p.StartDoc(document)) {
            EXPECT_EQ(recording->jobs, jobs);  // no job was started
            return std::nullopt;
        }
        return recording->file;
    }

    testutil::TestFolder folder{"vemo_pdf_naming"};
    testutil::TestFolder home{"vemo_pdf_naming_home"};
    testutil::EnvVar homeVariable{"HOME", home.path().c_str()};
    testutil::EnvVar noDesktopTool{"PATH", "/vemo/no/such/folder"};
};

TEST_F(PdfNaming, EveryTargetForm) {
    const std::string out = folder.path().string(), docs = (home.path() / "Documents").string();
    const std::string document = "C:\\mappa\\abc.txt";
    const auto routine = [](Value answer) {
        return [answer](const std::string&, Win32Prn&) { return answer; };
    };
    struct Case {
        const char* what;
        std::function<void()> set;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"no target: the printer's own handling", [] {}, ""},
        {"a folder", [&] { SETPDFPATH(Value(out)); }, out + "/abc.pdf"},
        {"the documents folder", [&] { SETPDFPATH(Value(true)); }, docs + "/abc.pdf"},
        {"cleared", [&] { SETPDFPATH(Value(out)), SETPDFPATH(Value(false)); }, ""},
        {"any other value changes nothing", [&] { SETPDFPATH(Value(out)), SETPDFPATH(Value(5)); }, out + "/abc.pdf"},
        {"routine: an existing folder", [&] { SETPDFPATH(routine(Value(out))); }, out + "/abc.pdf"},
        {"routine: a file", [&] { SETPDFPATH(routine(Value(out + "/sajat.pdf"))); }, out + "/sajat.pdf"},
        {"routine: .T.", [&] { SETPDFPATH(routine(Value(true))); }, docs + "/abc.pdf"},
        {"routine: .F.", [&] { SETPDFPATH(routine(Value(false))); }, ""},
        {"routine: another value", [&] { SETPDFPATH(routine(Value(7))); }, ""},
        {"routine: nothing cancels", [&] { SETPDFPATH(routine(kNil)); }, std::nullopt},
        {"routine: an empty text cancels", [&] { SETPDFPATH(routine(Value(""))); }, std::nullopt},
        {"a block", [&] { SETPDFPATH(makeBlock([out](std::span<Value> a) { return Value(out + "/" + a[0].text() + ".pdf"); })); },
         out + "/C:\\mappa\\abc.txt.pdf"},
    };
    for (const Case& c : cases) {
        SETPDFPATH(Value(false));
        c.set();
        EXPECT_EQ(fileFor(document), c.file) << c.what;
    }
    SETPDFPATH(Value(false));
    EXPECT_EQ(fileFor("/a/b/dok.tar.gz"), "");
    SETPDFPATH(Value(out));
    EXPECT_EQ(fileFor("/a/b/dok.tar.gz"), out + "/dok.tar.pdf");  // only the last extension goes
}

TEST_F(PdfNaming, OnlyAPrinterThatWritesFilesAndANamedDocumentGetTheRule) {
    SETPDFPATH(Value(folder.path().string()));
    recording->writesFiles = false;  // a print queue
    EXPECT_EQ(fileFor("abc"), "");
    recording->writesFiles = true;
    EXPECT_EQ(fileFor(""), "");  // a document without a name
    EXPECT_NE(recording->document.find(sys::fileNameOf(sys::executablePath()) + "["), std::string::npos)
        << recording->document;
}

TEST_F(PrintTest, ADocumentThatDrewNothingIsDiscarded) {
    Win32Prn p("FAKE");
    ASSERT_TRUE(p.Create());
    ASSERT_TRUE(p.StartDoc("ures"));
    p.StartPage();
    EXPECT_FALSE(p.EndDoc());
    EXPECT_EQ(recording->aborted, 1);
    EXPECT_EQ(recording->ended, 0);
    EXPECT_FALSE(p.Printing);
    ASSERT_TRUE(p.StartDoc("vonal"));
    p.StartPage();
    p.Line(0, 0, 100, 100);  // a line is something drawn, as a text is
    EXPECT_TRUE(p.EndDoc());
    EXPECT_EQ(recording->ended, 1);
}

TEST_F(PrintTest, PositionsOnADeviceWithAnOffset) {
    offsetX = 100, offsetY = 50;
    Win32Prn p("FAKE");
    ASSERT_TRUE(p.Create());
    // A4 at 600 units an inch, the printable area starting at the offset.
    EXPECT_EQ(p.PageWidth, 4961);
    EXPECT_EQ(p.PageHeight, 7016);
    EXPECT_EQ(p.LeftMargin, 100);
    EXPECT_EQ(p.RightMargin, 4961 - 100 + 1);
    EXPECT_EQ(p.TopMargin, 50);
    EXPECT_EQ(p.BottomMargin, 7016 - 50 + 1);
    EXPECT_EQ(p.LineHeight, 100);  // six lines an inch
    EXPECT_EQ(p.CharWidth, 60);    // Courier New 12, ten characters an inch
    EXPECT_EQ(p.fCharWidth, 60);
    p.SetPRC(2, 3);
    EXPECT_EQ(p.PosX, 3 * 60 + 100);
    EXPECT_EQ(p.PosY, 2 * 100 + 50);
    EXPECT_EQ(p.PRow(), 2);
    EXPECT_EQ(p.PCol(), 3);
    EXPECT_EQ(p.MaxRow(), (7016 - 50 + 1 - 50 + 1) / 100 - 1);
    EXPECT_EQ(p.MaxCol(), (4961 - 100 + 1 - 100 + 1) / 60 - 1);
    EXPECT_EQ(p.MM_TO_POSX(25.4), 600 - 100);
    EXPECT_EQ(p.MM_TO_POSY(10), 236 - 50);
    EXPECT_EQ(p.INCH_TO_POSX(1.5), 900 - 100);
    EXPECT_EQ(p.INCH_TO_POSY(0.05), 30 - 50);

    // Fixed spacing: a negative denominator places every character 1/12 inch apart.
    ASSERT_TRUE(p.StartDoc("pozicio"));
    p.StartPage();
    EXPECT_TRUE(p.SetFont({.width = FontWidthFraction{1, -12}}));
    EXPECT_EQ(p.fCharWidth, -50);
    EXPECT_EQ(p.CharWidth, 50);
    EXPECT_EQ(p.GetTextWidth("abcd"), 200);
    p.TextOutAt(1000, 500, term::cp852("Őrség"), true);
    EXPECT_EQ(recording->text("Őrség")->x2, 50);
    EXPECT_EQ(p.PosX, p.LeftMargin);  // the new line
    EXPECT_EQ(p.PosY, 600);
    p.TextOutAt(1000, 500, "ab");
    EXPECT_EQ(p.PosX, 1100);
    // Properties changed between pages take effect at the next page.
    p.Landscape = true;
    EXPECT_EQ(p.PageWidth, 4961);
    p.NewPage();
    EXPECT_EQ(p.PageWidth, 7016);
    EXPECT_EQ(p.PosX, 100);
    EXPECT_EQ(p.PosY, 50);
    EXPECT_EQ(recording->pages, 2);
}

TEST_F(PrintTest, DrawTextKeepsTheAlignmentItIsGiven) {
    Win32Prn p("FAKE");
    ASSERT_TRUE(p.Create());
    ASSERT_TRUE(p.StartDoc("doboz"));
    p.DrawText(0, 0, 1000, 200, "jobbra", 2);
    p.DrawText(0, 0, 1000, 200, "balra", 0);
    p.DrawText(0, 0, 1000, 200, "kozepre");
    std::vector<int> alignments;
    for (const Drawn& d : recording->items) alignments.push_back(d.align);
    EXPECT_EQ(alignments, (std::vector<int>{2, 0, 1}));
}

TEST_F(PrintTest, JobsThatFailAreToldWithTheirReason) {
    testutil::EnvVar server("CUPS_SERVER", "/vemo/no/such/cups.sock");
    EXPECT_FALSE(TPrinter::New("Nincs ilyen nyomtato", "x"));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].starts_with("Cannot Create Printer;")) << alerts[0];

    recording->refuseStart = "A lemez megtelt.";
    EXPECT_FALSE(TPrinter::New("FAKE", "x"));
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1], "StartDoc() failed;A lemez megtelt.");

    recording->refuseStart.clear();
    recording->refuseEnd = "Nem írható: a lemez megtelt.";  // the device's reasons are UTF-8
    auto p = TPrinter::New("FAKE", "x");
    ASSERT_TRUE(p);
    p->StartPage();
    p->TextOut("szoveg");
    EXPECT_FALSE(p->EndDoc());  // so "sent to printing" is not shown
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_NE(alerts[2].find(term::cp852("Nem írható")), std::string::npos);

    // A PDF folder choice given up cancels without an alert.
    recording->writesFiles = true;
    SETPDFPATH([](const std::string&, Win32Prn&) { return Value(""); });
    EXPECT_FALSE(TPrinter::New("FAKE", "x"));
    EXPECT_EQ(alerts.size(), 3u);
    SETPDFPATH(Value(false));
}

TEST(PdfPrinter, AnEmptyDocumentLeavesNoFile) {
    const testutil::TestFolder folder("vemo_pdf_empty");
    SETPDFPATH(Value(folder.path().string()));
    {
        auto p = TPrinter::New("PDF", "ures");
        ASSERT_TRUE(p);
        p->StartPage();
        EXPECT_FALSE(p->EndDoc());
        auto q = TPrinter::New("PDF", "felbehagyott");
        q->StartPage();
        q->TextOut("x");
    }  // a printer dropped before its EndDoc discards the document
    SETPDFPATH(Value(false));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
}  // namespace vemo
