// Renaming a document file: the names refused, a taken name, and the rename itself.
#include "tables/rtfnev.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/term/keys.h"
#include "platform/values/settings.h"
#include "shell/program_folder_fixture.h"

namespace vemo {
namespace {

using namespace term;


TEST(RtfName, PathSeparatorsDotsControlCharactersAndALeadingHyphenAreRefused) {
    for (const char* bad : {"", "  ", "../MERLEG", "A/B", "A\\B", "C:X", "A.B", "A;B", "A,B", "A*", "-RF", "A\tB", "A\x1b"})
        EXPECT_FALSE(rtfNameAllowed(bad)) << bad;
    for (const char* good : {"MERLEG", "KIEG-MELL 2025", "A_B", "B-"}) EXPECT_TRUE(rtfNameAllowed(good)) << good;
}

class RtfnevTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        doc = path0 + "/doc";
        std::filesystem::create_directories(doc);
        std::ofstream(doc + "/MERLEG.RTF") << "{\\rtf1}";
        std::ofstream(doc + "/TAKEN.RTF") << "{\\rtf1}";
        settings().insert = false;
        settings().confirm = false;
    }
    std::string doc;
};

TEST_F(RtfnevTest, ATakenOrHostileNameIsAskedAgainAndAFreeOneRenamesTheFile) {
    term->snapshotOnWait = true;
    term->key(ctrlLetterChar('Y')).type("TAKEN").key(K_ENTER).key(K_ENTER);     // taken: said so, asked again
    term->key(ctrlLetterChar('Y')).type("../KINT").key(K_ENTER).key(K_ENTER);   // leaves the folder: refused
    term->key(ctrlLetterChar('Y')).type("uj nev").key(K_ENTER).key(K_ENTER);    // upper-cased and renamed
    EXPECT_EQ(RTFNEV("merleg.rtf"), "UJ NEV");
    EXPECT_TRUE(std::filesystem::exists(doc + "/UJ NEV.RTF"));
    EXPECT_FALSE(std::filesystem::exists(doc + "/MERLEG.RTF"));
    EXPECT_TRUE(std::filesystem::exists(doc + "/TAKEN.RTF"));
    EXPECT_FALSE(std::filesystem::exists(path0 + "/KINT.RTF"));
    bool taken = false, shown = false;
    for (const std::string& s : term->snapshots) {
        taken |= s.find("Ilyen nevű file már létezik, kérem adjon más nevet.") != std::string::npos;
        shown |= s.find("A dokumentum neve: UJ NEV.RTF") != std::string::npos;
    }
    EXPECT_TRUE(taken);
    EXPECT_TRUE(shown);

    term->key(K_ESC);
    EXPECT_EQ(RTFNEV("UJ NEV"), "UJ NEV");
}

}  // namespace
}  // namespace vemo
