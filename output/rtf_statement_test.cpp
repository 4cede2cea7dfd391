// Statements written as RTF files: the demo company's balance sheet and profit-and-loss
// account by RTF_BEVNY (file dialog and notice included), their heads and orientation, the
// rows a print leaves out, the service sheet after them, and what LibreOffice, pdftotext and
// unrtf read of them. The peer checks are skipped where the programs are not installed
// (scripts/setup installs them).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "domain/cegpar.h"
#include "domain/dokmod.h"
#include "filing/szervizlap.h"
#include "output/rtf_demo_fixture.h"
#include "platform/sys/process.h"
#include "platform/sys/test_support.h"
#include "platform/term/keys.h"
#include "shell/dbopen.h"
#include "shell/module_calls.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

class RtfStatement : public RtfDemoTest {
protected:
    void SetUp() override {
        RtfDemoTest::SetUp();
        enterDemo();
    }
    void TearDown() override {
        szlapBeallit({});
        RtfDemoTest::TearDown();
    }

    static bool has(const std::vector<std::string>& lines, std::string_view text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    static size_t firstWith(const std::vector<std::string>& lines, std::string_view text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }) - lines.begin();
    }

    // The printed rows of a form in order: mark, name and the texts of its amounts ("" where the
    // row has no cell), the thousands grouped by ".".
    struct PrintedRow {
        std::string mark, name;
        std::vector<std::string> amounts;
    };
    static std::vector<PrintedRow> printedRows(const std::string& form) {
        std::vector<PrintedRow> out;
        const std::string key = tableKey(form);
        FELTOLT(key);
        for (const auto& entry : *tableHash(SOROK(), key)) {
            const std::string id(entry.key.asText());
            const Array& row = entry.value.arr();
            if (ELVVONAL(trimmed(id)) || row[sor::Folytatas].asInt() > 1) continue;
            PrintedRow r{term::toUtf8(trimmed(HCELLAADAT(key, Value(id), 'A').asText())),
                         term::toUtf8(trimmed(HCELLAADAT(key, Value(id), 'B').asText())), {}};
            for (char column : {'C', 'D'}) {
                const bool has = row[sor::Oszlop].asText().find(column) != std::string_view::npos;
                r.amounts.push_back(has ? grouped(static_cast<long long>(HCELLAADAT(key, Value(id), column).asNumber())) : "");
            }
            out.push_back(std::move(r));
        }
        return out;
    }
    static std::string rowIdNamed(const std::string& form, const std::string& utf8) {
        FELTOLT(tableKey(form));
        for (const auto& entry : *tableHash(SOROK(), tableKey(form)))
            if (trimmed(HCELLAADAT(tableKey(form), entry.key, 'B').asText()) == term::cp852(utf8)) return trimmed(entry.key.asText());
        ADD_FAILURE() << utf8;
        return {};
    }
    static std::string grouped(long long n) {
        std::string digits = std::to_string(n < 0 ? -n : n);
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ".");
        return (n < 0 ? "-" : "") + digits;
    }

    // The form written by RTF_BEVNY from the form list: the proposed name taken, the notice
    // closed. The file written.
    fs::path writeByFormList(const std::string& form) {
        formList(form);
        const std::vector<std::string> before = [&] {
            std::vector<std::string> names;
            if (fs::exists(doc))
                for (const auto& e : fs::directory_iterator(doc)) names.push_back(e.path().string());
            return names;
        }();
        term->key(term::K_ENTER).key(term::K_ESC);
        RTF_BEVNY();
        for (const auto& e : fs::directory_iterator(doc))
            if (std::find(before.begin(), before.end(), e.path().string()) == before.end()) return e.path();
        ADD_FAILURE() << "no file written for " << form;
        return {};
    }
};

TEST_F(RtfStatement, TheDemoBalanceSheetsHeadTableAndServiceSheet) {
    std::vector<std::string> lines = statement("MA");
    EXPECT_TRUE(lines.front().starts_with("{\\rtf1"));
    EXPECT_TRUE(has(lines, "\\paperw11906\\paperh16838"));
    EXPECT_TRUE(has(lines, "MÉRLEG"));
    // Portrait with four columns: header and numbers in 11 points, texts in 10.
    EXPECT_TRUE(has(lines, "\\trowd \\trqc\\trgaph70\\trleft-70\\trhdr\\fs22"));
    EXPECT_TRUE(has(lines, "{A tétel megnevezése\\cell}"));
    // The first body row under the header's double rule, the last one closing the frame.
    const size_t header = firstWith(lines, "\\trhdr");
    const size_t firstRow = firstWith(std::vector<std::string>(lines.begin() + static_cast<long>(header) + 1, lines.end()), "\\trowd") + header + 1;
    EXPECT_EQ(lines[firstRow + 1], "\\clvertalt\\clbrdrt\\brdrdb\\brdrw10");
    const size_t lastRow = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) { return l.starts_with("\\trowd"); }).base() - lines.begin() - 1;
    EXPECT_EQ(lines[lastRow + 3], "\\clbrdrb\\brdrs\\brdrw10");
    // No service sheet was composed: none follows.
    EXPECT_FALSE(has(lines, "Szervizlap"));
    EXPECT_EQ(lines.back(), "}");

    // The check sheet composed for the print follows on a new page; a row the print leaves out
    // is not written.
    const std::string left = rowIdNamed("MA", "Befektetett eszközök");
    table::WorkArea& rows = open("tabla", "PRINTROWS");
    rows.setOrder(rows.findOrder("egyediaz"));
    ASSERT_TRUE(model::seekIn(rows, "egyediaz", tableKey("MA") + rowKey(left)));
    rows.lockRecord(rows.recno(), true);
    rows.putField(rows.fieldPos("KIHAGY"), Value(true));
    rows.unlockRecord(0);
    DBCLOSE("RTFFIXTURE", "PRINTROWS");
    formList("MA");
    SZERVIZLAPOSSZEALLIT("ell_lap");
    ASSERT_FALSE(szlapSorai().empty());
    lines = statement("MA");
    EXPECT_FALSE(has(lines, "Befektetett eszközök"));
    const size_t sheet = firstWith(lines, "\\b Szervizlap\\par");
    ASSERT_LT(sheet, lines.size());
    EXPECT_EQ(lines[sheet - 1], "\\pard\\plain\\f121\\fs22\\par\\page");
    EXPECT_TRUE(has(std::vector<std::string>(lines.begin() + static_cast<long>(sheet), lines.end()), "Nyomtatvány:"));
}

// The demo balance sheet and profit-and-loss account byte for byte as reviewed in a word
// processor (testdata/demo_*.rtf): a guard for work on the writer's speed, which must not
// move a byte. A file that differs is left in the build folder for a diff.
TEST_F(RtfStatement, TheDemoStatementsKeepTheirReviewedBytes) {
    for (const std::string form : {"MA", "E1"}) {
        SCOPED_TRACE(form);
        statement(form);
        const std::string bytes = readFile(doc + "/" + form + ".RTF");
        const fs::path golden = fs::path(VEMO_TEST_SOURCE_DIR) / "testdata" / ("demo_" + form + ".rtf");
        if (bytes == readFile(golden.string())) continue;
        const fs::path actual = fs::current_path() / ("rtf-actual-demo_" + form + ".rtf");
        std::ofstream(actual, std::ios::binary) << bytes;
        ADD_FAILURE() << "written bytes differ from " << golden << "; written: " << actual;
    }
}

TEST_F(RtfStatement, AManyColumnProfitAndLossAccountStandsInLandscape) {
    setCaMember("sokoszl", Value("I"));
    setCaMember("oszlopszam", Value(2));
    const std::vector<std::string> lines = statement("E1");
    EXPECT_TRUE(has(lines, "\\paperw16838\\paperh11906\\landscape"));
    // The names take the room of the wider line.
    size_t widest = 0;
    for (const std::string& l : lines)
        if (l.starts_with("\\cellx")) widest = std::max<size_t>(widest, std::stoul(l.substr(6)));
    EXPECT_GT(widest, 9200u);
    EXPECT_LE(widest, 14600u);
    EXPECT_TRUE(has(lines, "\\trhdr\\fs20"));
}

TEST_F(RtfStatement, TheFormListsPrintWritesRtfWithItsStampAndCheckSheet) {
    NYPMOD("ell_lap", "I", "besz");
    formList("MA");
    term->snapshotOnWait = true;
    // The list of printers left: nothing is stamped or written.
    {
        const testutil::EnvVar server("CUPS_SERVER", "/vemo/no/such/cups.sock");
        term->key(term::K_ENTER).key(term::K_ENTER).key(term::K_ESC);  // printing; the notice; no printer
        runCommand([] { callRegistered("NYOMTAT", {Value("MA")}); });
    }
    EXPECT_TRUE(shown("Válasszon nyomtatót"));
    EXPECT_EQ(MODKEZEL("MA", "nyomt"), "");
    EXPECT_FALSE(fs::exists(doc) && !fs::is_empty(doc));
    // RTF: the print stamp, the check sheet after the statement, the notice.
    term->key(term::K_DOWN).key(term::K_ENTER).key(term::K_ENTER).key(term::K_ESC);
    runCommand([] { callRegistered("NYOMTAT", {Value("MA")}); });
    EXPECT_NE(MODKEZEL("MA", "nyomt"), "");
    ASSERT_TRUE(fs::exists(doc));
    const std::vector<fs::path> files{fs::directory_iterator(doc), fs::directory_iterator()};
    ASSERT_EQ(files.size(), 1u);
    const std::vector<std::string> lines = this->lines(readFile(files[0].string()));
    EXPECT_TRUE(has(lines, "\\b Szervizlap\\par"));
    EXPECT_TRUE(has(lines, "Utolsó nyomtatás dátuma:"));
    EXPECT_TRUE(shown("A dokumentum neve: " + files[0].filename().string()));
}

TEST_F(RtfStatement, LibreOfficePdftotextAndUnrtfReadTheDemoStatements) {
    NYPMOD("ejel", "pont", "sep");
    term->snapshotOnWait = true;
    const fs::path balance = writeByFormList("MA"), profit = writeByFormList("E1");
    ASSERT_TRUE(fs::exists(balance) && fs::exists(profit));
    EXPECT_TRUE(shown("A dokumentum neve: " + balance.filename().string()));
    const std::optional<std::string> soffice = sys::findProgram("soffice"), unrtf = sys::findProgram("unrtf"),
                                     pdftotext = sys::findProgram("pdftotext");
    if (!soffice || !unrtf || !pdftotext) GTEST_SKIP() << "LibreOffice, unrtf or pdftotext is not installed (scripts/setup)";
    const fs::path out = fs::path(doc) / "peer";
    for (const char* format : {"txt:Text (encoded):UTF8", "pdf"}) {
        const sys::RunResult converted =
            sys::runProgram({*soffice, "-env:UserInstallation=file://" + (fs::path(doc) / "lo_profile").string(), "--headless",
                             "--convert-to", format, "--outdir", out.string(), balance.string(), profit.string()},
                            {{}, {}, true});
        ASSERT_TRUE(converted.started && converted.exitCode == 0) << converted.output;
    }
    for (const auto& [form, file] : {std::pair{"MA", balance}, std::pair{"E1", profit}}) {
        SCOPED_TRACE(form);
        const std::vector<PrintedRow> rows = printedRows(form);
        ASSERT_GT(rows.size(), 20u);
        // The text: a cell a line, each row's mark, name and amounts together, in row order.
        std::vector<std::string> text;
        {
            std::istringstream in(readFile((out / file.filename().replace_extension(".txt")).string()));
            for (std::string l; std::getline(in, l);) text.push_back(l.ends_with('\r') ? l.substr(0, l.size() - 1) : l);
        }
        size_t at = 0;
        for (const PrintedRow& r : rows) {
            SCOPED_TRACE(r.mark + " " + r.name);
            const auto found = std::find(text.begin() + static_cast<long>(at), text.end(), r.name);
            ASSERT_NE(found, text.end());
            at = static_cast<size_t>(found - text.begin());
            if (!r.mark.empty()) {
                EXPECT_EQ(text[at - 1], r.mark);
            }
            for (size_t c = 0; c < r.amounts.size(); ++c) {
                if (!r.amounts[c].empty()) {
                    EXPECT_EQ(text[at + 1 + c], r.amounts[c]);
                }
            }
        }
        // The PDF: each row's amounts on the line where its name ends.
        const sys::RunResult pdf = sys::runProgram({*pdftotext, "-layout", (out / file.filename().replace_extension(".pdf")).string(), "-"},
                                                   {{}, {}, true});
        ASSERT_TRUE(pdf.started && pdf.exitCode == 0);
        std::vector<std::string> page;
        {
            std::istringstream in(pdf.output);
            for (std::string l; std::getline(in, l);) page.push_back(l);
        }
        at = 0;
        for (const PrintedRow& r : rows) {
            if (r.amounts[0].empty()) continue;
            SCOPED_TRACE(r.mark + " " + r.name);
            const std::string start = r.name.substr(0, std::min<size_t>(r.name.size(), 24));
            const size_t line = firstWith(std::vector<std::string>(page.begin() + static_cast<long>(at), page.end()), start) + at;
            ASSERT_LT(line, page.size());
            bool onItsLine = false;
            for (size_t l = line; l < std::min(line + 3, page.size()) && !onItsLine; ++l) {
                std::istringstream words(page[l]);
                std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
                onItsLine = w.size() >= 2 && w[w.size() - 2] == r.amounts[0] && w.back() == r.amounts[1];
            }
            EXPECT_TRUE(onItsLine) << page[line];
            at = line + 1;
        }
        const sys::RunResult plain = sys::runProgram({*unrtf, "--text", file.string()}, {{}, {}, true});
        EXPECT_TRUE(plain.started && plain.exitCode == 0) << plain.output.substr(0, 400);
        EXPECT_EQ(plain.output.find("Error"), std::string::npos) << plain.output.substr(0, 400);
    }
}

}  // namespace
}  // namespace vemo
