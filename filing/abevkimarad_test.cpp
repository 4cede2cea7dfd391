// The condition tokens of the map rows, the export's file names and the launcher's argument
// vector of the form-filling program.
#include "filing/abevkimarad.h"

#include <gtest/gtest.h>

#include "filing/anyk_inditas.h"
#include "filing/tao_fixture.h"
#include "platform/sys/process.h"

namespace vemo {
namespace {

TEST_F(TaoXmlTest, ConditionTokensDecideWhichRowsTakePart) {
    member("MIKRO", Value("N"));
    member("KOZH", Value("I"));
    company->addMember("KVIZSG", Value("5"));
    company->addMember("EREDFORM", Value("2"));
    const struct {
        const char* leaveOut;
        const char* include;
        bool takes;
    } cases[] = {
        {"", "", true},         {" ;, ", "", true},          {"D", "", false},       {"KIMARAD", "", false},
        {"MIKRO", "", true},    {"", "MIKRO", false},        {"", "MIKRO,KOZH", true}, {"!KVIZSG", "", false},
        {"", "EÖ", false},      {"", "EF", true},            {"PDFCSATOL", "", true}, {"V3-0105", "", true},
        {"xyz", "", true},      {"", "d", false},  // tokens are whole and in upper case
    };
    for (const auto& c : cases)
        EXPECT_EQ(takesPart(term::cp852(c.leaveOut), term::cp852(c.include)), c.takes) << c.leaveOut << "|" << c.include;
    company->addMember("IFRS", Value("I"));
    EXPECT_FALSE(takesPart("PDFCSATOL", ""));
}

TEST_F(TaoXmlTest, ExportNamesCarryTheSecond) {
    EXPECT_EQ(MENTNEV("2529_"), "ARVIZTURO_2529_03-05_14-07-09");
    member("NEV", Value("  Minta Kft. "));
    EXPECT_EQ(MENTNEV("2529_"), "MINTA_KFT_2529_03-05_14-07-09");
}

TEST(AnykLauncher, TheCommandBecomesAnArgumentVectorNeverAShellLine) {
    const std::string sh = sys::findProgram("sh").value();
    const auto args = anykArguments("sh -c \"echo %1\" x", "/tmp/a b;rm -rf.xml");
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, (std::vector<std::string>{sh, "-c", "echo /tmp/a b;rm -rf.xml", "x"}));
    EXPECT_EQ(anykArguments("\"" + sh + "\" -x", "f.xml").value().back(), "f.xml");  // no %1: the file last
    std::string why;
    for (const char* refused : {"", "   ", "./abevjava_start", "bin/anyk %1", "/nincs/ilyen/program %1"})
        EXPECT_FALSE(anykArguments(refused, "f.xml", &why)) << refused;
    EXPECT_EQ(ANYK_IMPORT("f.xml", "/nincs/ilyen/program %1"), -1);
    EXPECT_EQ(ANYK_IMPORT("f.xml", sys::findProgram("true").value() + " %1"), 1);
}

}  // namespace
}  // namespace vemo
