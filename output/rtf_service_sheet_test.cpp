// The service sheet as RTF: the templates each line chooses by its mark, value, style and
// rule, the head inside a statement, the file of its own in the DOC folder, and the preview's
// F2 and F10.
#include <gtest/gtest.h>

#include "domain/cegpar.h"
#include "domain/output_names.h"
#include "filing/szervizlap.h"
#include "output/rtf_fixture.h"
#include "output/rtf_writers.h"
#include "platform/sys/test_support.h"
#include "platform/term/keys.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

class RtfServiceSheet : public RtfTest {
protected:
    void TearDown() override {
        szlapBeallit({});
        RtfTest::TearDown();
    }
    // Templates that name themselves and show the column texts they are given.
    void namingTemplates() {
        std::vector<TemplateLine> lines{{13, 5, "H13"}, {55, 5, "{\\rtf1 H55 <FOCIM>"}};
        for (int code : {314, 320, 321, 322}) lines.push_back({code, 5, "R" + std::to_string(code)});
        for (int code : {315, 316, 317, 318}) lines.push_back({code, 5, "C" + std::to_string(code) + " <OSZLOP1>"});
        for (int code : {323, 324, 325, 326}) lines.push_back({code, 5, "C" + std::to_string(code) + " <OSZLOP1>|<OSZLOP2>"});
        templates(lines);
    }
    static std::vector<std::string> docFiles(const std::string& folder) {
        std::vector<std::string> out;
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        return out;
    }
};

TEST_F(RtfServiceSheet, EachLineChoosesItsTemplates) {
    namingTemplates();
    szlapBeallit({{"(!)", "Hiba", "", "N", false, true, ""},
                  {"", term::cp852("Össz {a} \\ b"), term::cp852("1 234 {Ft}"), "NB", false, false, ""},
                  {"", "Dolt", "x", "D", false, true, ""},
                  {"", "Dolt", "", "D", false, false, ""},
                  {"", "Felkover", "", "DB", false, false, ""},
                  {"", "Felkover", "v", "DB", false, false, ""},
                  {"", "Ures", "", "", false, false, ""}});
    EXPECT_EQ(written([] { RTFSZLAPNYOMT(true); }),
              (std::vector<std::string>{"H13", "R320", "C318 (!)", "R314", "C315 Hiba", "R321",
                                        "C324 Össz \\{a\\} \\\\ b|1 234 \\{Ft\\}", "R322", "C325 Dolt|x", "R320", "C318 Dolt",
                                        "R320", "C317 Felkover", "R321", "C326 Felkover|v", "R320", "C315 Ures", "}"}));
    // Outside a statement an empty paragraph stands before the lines.
    szlapBeallit({{"", "Egy", "", "NB", false, false, ""}});
    EXPECT_EQ(written([] { RTFSZLAPNYOMT(false); }), (std::vector<std::string>{"\\pard \\plain\\par", "R320", "C316 Egy", "}"}));
    // An empty sheet writes no head.
    szlapBeallit({});
    EXPECT_EQ(written([] { RTFSZLAPNYOMT(true); }), (std::vector<std::string>{"}"}));
    // An amount is re-separated as the company prints it, a name's digits are not.
    NYPMOD("tjel", term::cp852("vessző"), "sep");
    szlapBeallit({{"", "Program:", "Vemo 1.0", "N", false, false, "", true}, {"", "Arany:", "0.5", "N", false, false, ""}});
    EXPECT_EQ(written([] { RTFSZLAPNYOMT(false); }),
              (std::vector<std::string>{"\\pard \\plain\\par", "R321", "C323 Program:|Vemo 1.0", "R321", "C323 Arany:|0,5", "}"}));
}

TEST_F(RtfServiceSheet, AFileOfItsOwnInTheDocFolder) {
    // An empty sheet: no file and nothing asked.
    RTFSZERVIZ("Szervizlap", "SZ", "");
    EXPECT_TRUE(docFiles(doc).empty());
    EXPECT_TRUE(term->snapshots.empty());

    szlapBeallit({{"", "Program:", "RVD25", "N", true, false, ""}});
    term->snapshotOnWait = true;
    term->key(term::K_ESC);  // the notice
    RTFSZERVIZ(term::cp852("Ellenőrzés"), "SZ", "minta_szervizlap");
    ASSERT_TRUE(fs::exists(doc + "/minta_szervizlap.RTF"));
    EXPECT_TRUE(shown("A dokumentum neve: minta_szervizlap.RTF"));
    const std::vector<std::string> out = lines(readFile(doc + "/minta_szervizlap.RTF"));
    EXPECT_TRUE(out.front().starts_with("{\\rtf1"));
    EXPECT_EQ(out.back(), "}");
    EXPECT_NE(std::find_if(out.begin(), out.end(), [](const std::string& l) { return l.find("Ellenőrzés") != std::string::npos; }),
              out.end());
    // Named by the print code when no name is given.
    term->key(term::K_ESC);
    RTFSZERVIZ("", "SZ", "");
    EXPECT_TRUE(fs::exists(doc + "/" + trimmed(NYOMTSORNEV("SZ")) + ".RTF")) << trimmed(NYOMTSORNEV("SZ"));
}

TEST_F(RtfServiceSheet, ANameOrFolderThatCannotBeUsedIsReported) {
    szlapBeallit({{"", "Program:", "RVD25", "N", true, false, ""}});
    term->snapshotOnWait = true;
    for (const char* name : {"../kint", "minta.szervizlap", "-kapcsolo"}) {
        SCOPED_TRACE(name);
        term->snapshots.clear();
        term->key(term::K_ENTER);
        RTFSZERVIZ("", "SZ", name);
        EXPECT_TRUE(shown("A dokumentum neve nem lehet üres"));
    }
    EXPECT_TRUE(docFiles(doc).empty());
    EXPECT_FALSE(fs::exists(path0 + "/../kint.RTF"));
    // A DOC folder that cannot hold the file.
    fs::remove_all(doc);
    { std::ofstream blocker(doc); }
    term->snapshots.clear();
    term->key(term::K_ENTER);
    RTFSZERVIZ("", "SZ", "minta");
    EXPECT_TRUE(shown(".RTF file megnyitási hiba."));
}

TEST_F(RtfServiceSheet, ThePreviewWritesRtfAndAsksForThePrinter) {
    const testutil::EnvVar server("CUPS_SERVER", "/vemo/no/such/cups.sock");
    szlapBeallit({{"(!)", "Hiba", "", "N", false, true, ""}, {"", "Program:", "RVD25", "N", false, false, ""}});
    term->snapshotOnWait = true;
    // F2: the file and its notice; F10: the printers (the PDF printer alone, told first), left
    // with Esc; Esc closes the preview.
    term->keys({term::K_F2, term::K_ESC, term::K_F10, term::K_ENTER, term::K_ESC, term::K_ESC});
    SZERVIZLAPNYOMTAT("Szervizlap", "SZ", "elonezet_szervizlap");
    EXPECT_TRUE(fs::exists(doc + "/elonezet_szervizlap.RTF"));
    EXPECT_TRUE(shown("Előnézet"));
    EXPECT_TRUE(shown("(!)"));
    EXPECT_TRUE(shown("Válasszon nyomtatót"));
}

}  // namespace
}  // namespace vemo
