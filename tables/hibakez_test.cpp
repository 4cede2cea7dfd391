// The finding list screen driven by scripted keys.
#include "tables/hibakez.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/whole_file.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "shell/program_folder_fixture.h"

namespace vemo {
namespace {

using namespace term;

class HibakezTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        std::filesystem::create_directories(path0 + "/temp");
        setPublic("PATH1", Value(addCompany("C1", "Teszt Kft")));  // the check sheet reads the period's settings
        CheckFinding a;
        a.shortMessage = cp852("Mérleg");
        a.table1 = "D01";
        a.row1 = "1";
        a.message = cp852("Az eszközök és a források nem egyeznek.\r\n");
        CheckFinding b;
        b.shortMessage = cp852("előjel?");
        b.warning = true;
        b.message = cp852("Második üzenet\r\n");
        run.findings = {a, b};
        run.errors = run.warnings = 1;
    }
    CheckRun run;
};

TEST_F(HibakezTest, MovesShowTheMessageF10PreviewsTheListAndEscLeaves) {
    term->snapshotOnWait = true;
    term->keys({K_DOWN, K_F10, K_ESC, K_ESC, 'I'});
    int row = 1;
    EXPECT_EQ(HIBAKEZ(run, "B", row), "KILEPETT");
    EXPECT_EQ(row, 1);  // after the printed list the cursor is back at the top
    bool headings = false, firstMessage = false, secondMessage = false, printed = false;
    for (const std::string& s : term->snapshots) {
        headings |= s.find("Hibajel") != std::string::npos && s.find("Javít?(Enter)") != std::string::npos;
        firstMessage |= s.find("Az eszközök és a források nem egyeznek.") != std::string::npos;
        secondMessage |= s.find("Második üzenet") != std::string::npos && s.find("Figyelmeztetés") != std::string::npos;
        // The printed list: the service sheet's preview with every finding.
        printed |= s.find("Előnézet") != std::string::npos && s.find("Hibajel:Mérleg") != std::string::npos &&
                   s.find("Hibajel:előjel?  Figyelmeztető üzenet!") != std::string::npos;
    }
    EXPECT_TRUE(headings);
    EXPECT_TRUE(firstMessage);
    EXPECT_TRUE(secondMessage);
    EXPECT_TRUE(printed);
}

TEST_F(HibakezTest, EnterJumpsToAReferenceAndRefusesAFindingWithout) {
    term->snapshotOnWait = true;
    term->keys({K_DOWN, K_ENTER, K_ENTER, K_UP, K_ENTER});
    int row = 1;
    EXPECT_EQ(HIBAKEZ(run, "B", row), "JAVIT1");
    EXPECT_EQ(row, 1);
    bool refused = false;
    for (const std::string& s : term->snapshots) refused |= s.find("Nincs javítható sor megadva.") != std::string::npos;
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace vemo
