// What a word processor makes of the RTF files: the demo company's notes written by the
// dispatcher (file dialog and notice included), the same notes of a company whose name holds
// braces and a backslash, and a document of every shipped template, all read back by
// LibreOffice and by unrtf. Skipped where the
// programs are not installed (scripts/setup installs them).
#include <gtest/gtest.h>

#include "domain/classification.h"
#include "output/print_context.h"
#include "output/rtf_demo_fixture.h"
#include "output/rtf_writers.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/stand_in.h"
#include "platform/sys/process.h"
#include "platform/term/keys.h"
#include "platform/values/settings.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tools/demo_company.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

class RtfPeers : public RtfDemoTest {
protected:
    static std::string text(const fs::path& file) { return readFile(file.string()); }

    void append(const std::string& table, const Fields& fields) {
        table::WorkArea& a = use(period + "/" + table, "PEERAPPEND");
        a.append();
        for (const auto& [name, value] : fields) a.putField(a.fieldPos(name), value);
        table::areas().close(a.number());
    }
    // A document table attached to the first answer that prints; a cell of it holds braces and
    // a backslash.
    void attachTable() {
        table::WorkArea& dok = *table::areas().area(table::areas().aliasArea("dok"));
        Args none("TVIZSGAL", std::span<Value>());
        for (dok.goTop(); !dok.eof() && !answerHasText(none).asLogical(); dok.skip(1)) {
        }
        ASSERT_FALSE(dok.eof());
        append("tablak", {{"VAZON", dok.getField(dok.fieldPos("VAZON"))}, {"NYOMTSOR", Value(1)}, {"TABLA", Value("DQ1")}});
        append("tablafej", {{"TABLA", Value("DQ1")}, {"TIPUS", Value("CN")}, {"HOSSZ", Value("040009")}, {"TIZEDES", Value("00")},
                            {"MERET", Value("040011")}, {"KERET", Value(true)}, {"NEVNYOMT", Value(true)}, {"OSSZESEN", Value(" I")}});
        for (const auto& [id, name] : std::vector<std::pair<const char*, const char*>>{
                 {"XX", "Csatolt {próba} tábla"}, {"2A", "Megnevezés"}, {"2B", "Összeg"}})
            append("tabfej", {{"TABLA", Value("DQ1")}, {"FEJCELLA", Value(id)}, {"NEVM", Value(term::cp852(name))}});
        int order = 0;
        for (const auto& [id, name, amount] : std::vector<std::tuple<const char*, const char*, int>>{
                 {"10", "Kovács {és} \\ Társa", 123}, {"20", "Második sor", 456}, {"999999", "Összesen", 579}}) {
            append("tabla", {{"TABLA", Value("DQ1")}, {"SORAZ", Value(id)}, {"SORREND", Value(order += 10)}, {"OSZLOP", Value("AB")}});
            append("cellak", {{"TABLA", Value("DQ1")}, {"SORAZ", Value(id)}, {"CELLA", Value("A")}, {"SZM", Value(term::cp852(name))}});
            append("cellak", {{"TABLA", Value("DQ1")}, {"SORAZ", Value(id)}, {"CELLA", Value("B")}, {"ERTEK", Value(amount)}});
        }
    }
};

TEST_F(RtfPeers, NotesReadBackByLibreOfficeAndUnrtf) {
    StandIn printable("TVIZSGAL", answerHasText);
    settings().insert = false;
    demoNotes();
    ASSERT_GE(headings.size(), 3u);
    callRegistered("AUTELEMZES");  // the analysis computed from the statements, its questions answered
    attachTable();

    term->snapshotOnWait = true;
    term->key(term::K_ENTER).key(term::K_ESC);  // the proposed name; the notice
    RTFNYOMT();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(doc)) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    const fs::path notes = files[0];
    EXPECT_EQ(notes.extension(), ".RTF");
    EXPECT_TRUE(shown("A dokumentum neve: " + notes.filename().string())) << notes;
    EXPECT_TRUE(shown("Megtalálható"));

    // The same notes of a company with a hostile name.
    const std::string hostile = "Kovács {és} Társa \\ Kft.";
    setCaMember("nev", Value(term::cp852(hostile)));
    setCaMember("cegnev", Value(term::cp852(hostile + " Őrző Űrhajó")));
    term->key(term::ctrlLetterChar('Y')).type("HOSTILE").key(term::K_ENTER).key(term::K_ESC);
    RTFNYOMT();
    ASSERT_TRUE(fs::exists(doc + "/HOSTILE.RTF"));

    const std::optional<std::string> soffice = sys::findProgram("soffice"), unrtf = sys::findProgram("unrtf");
    if (!soffice || !unrtf) GTEST_SKIP() << "LibreOffice or unrtf is not installed (scripts/setup)";
    // Every shipped template in a document of its own head: the notes' head with every
    // template that goes inside a document, and each other head alone.
    std::vector<std::string> documents = {notes.string(), doc + "/HOSTILE.RTF"};
    const std::vector<std::vector<int>> runs = {
        {1, 2, 6, 4, 5, 21, 22, 23, 25, 11, 17, 320, 318, 321, 323, 314, 315, 322, 324, 320, 316, 321, 325, 42, 13},
        {7, 123}, {9}, {10}, {20}, {30}, {40}, {50}, {55}, {99}, {125}, {126}, {504}, {510}};
    context("_OSZLOP1", Value("Sor"));
    context("_OSZLOP2", Value("1\\~234"));
    context("_BALOLDAL", Value::array({Value("Kiss Anna"), Value(term::cp852("{ügyvezető}"))}));
    context("_JOBBOLDAL", Value::array({Value(term::cp852("Nagy Béla"))}));
    for (const std::vector<int>& run : runs) {
        documents.push_back(doc + "/T" + std::to_string(run[0]) + ".RTF");
        ASSERT_TRUE(rtf::openFile(doc + "/T" + std::to_string(run[0]), "RTF"));
        {
            rtf::TemplateTable templates;
            for (int code : run) RTF_CSEREL(code, code == 1 ? 2 : 0);
            RTFIR("}");
        }
        ASSERT_TRUE(rtf::closeFile());
    }

    // One LibreOffice start converts them all (a profile of its own, so parallel runs do not meet).
    const fs::path out = fs::path(doc) / "txt";
    std::vector<std::string> argv = {*soffice, "-env:UserInstallation=file://" + (fs::path(doc) / "lo_profile").string(), "--headless",
         "--convert-to", "txt:Text (encoded):UTF8", "--outdir", out.string()};
    argv.insert(argv.end(), documents.begin(), documents.end());
    const sys::RunResult converted = sys::runProgram(argv, {{}, {}, true});
    ASSERT_TRUE(converted.started && converted.exitCode == 0) << converted.output;
    const std::string demo = text(out / notes.filename().replace_extension(".txt"));
    const std::string odd = text(out / "HOSTILE.txt");
    ASSERT_FALSE(demo.empty()) << converted.output;
    EXPECT_NE(demo.find("Minta Kereskedelmi Korlátolt Felelősségű Társaság"), std::string::npos);
    EXPECT_NE(demo.find("Kiegészítő melléklet"), std::string::npos);
    EXPECT_NE(demo.find("Budapest"), std::string::npos);
    EXPECT_NE(demo.find("Adószám:"), std::string::npos);
    // The attached table: its title, captions and cells, the braces and the backslash as typed.
    for (const char* cell : {"Csatolt {próba} tábla", "Megnevezés", "Összeg", "Kovács {és} \\ Társa", "Második sor", "456", "579"})
        EXPECT_NE(demo.find(cell), std::string::npos) << cell;
    EXPECT_LT(demo.find("Kovács {és}"), demo.find("Második sor"));
    for (const std::string& h : headings) EXPECT_NE(demo.find(h), std::string::npos) << h;
    // Every answer the company gave reads back (its first words as a sample).
    table::WorkArea& dok = *table::areas().area(table::areas().aliasArea("dok"));
    int sampled = 0;
    for (dok.goTop(); !dok.eof(); dok.skip(1)) {
        if (!answerHasText(*std::make_unique<Args>("TVIZSGAL", std::span<Value>())).asLogical()) continue;
        const std::string answer = term::toUtf8(rtf::aliasMemo("valasz", "SZOVEG"));
        const std::string sample = answer.substr(0, std::min<size_t>(answer.find_first_of("\r\n0123456789"), 40));
        if (sample.size() < 12) continue;
        ++sampled;
        EXPECT_NE(demo.find(sample), std::string::npos) << sample;
    }
    EXPECT_GT(sampled, 0);
    for (const char* sentence : {"saját tőke aránya az összes forráson belül az előző évben", "likviditási gyorsráta",
                                 "Ezer forint árbevételre jutó adózott eredmény"})
        EXPECT_NE(demo.find(sentence), std::string::npos) << sentence;
    EXPECT_NE(odd.find(hostile + " Őrző Űrhajó"), std::string::npos) << odd.substr(0, 600);

    EXPECT_NE(text(out / "T1.txt").find("Tartalomjegyzék"), std::string::npos);
    EXPECT_NE(text(out / "T7.txt").find("{ügyvezető}"), std::string::npos);  // the signature block
    for (const fs::path file : documents) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_TRUE(fs::exists(out / file.filename().replace_extension(".txt")));
        const sys::RunResult plain = sys::runProgram({*unrtf, "--text", file.string()}, {{}, {}, true});
        EXPECT_TRUE(plain.started && plain.exitCode == 0) << plain.output.substr(0, 400);
        EXPECT_EQ(plain.output.find("Error"), std::string::npos) << plain.output.substr(0, 400);
    }
}

}  // namespace
}  // namespace vemo
