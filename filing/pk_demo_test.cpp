// The demo foundation "Minta Alapítvány" with the shipped PK and iFORM maps: its PK form XML
// and its iFORM XML byte for byte against the golden files beside this test, the PK form valid
// against the general form structure, its cover checks passed.
#include <gtest/gtest.h>

#include <filesystem>

#include "companies/findings.h"
#include "domain/classification.h"
#include "filing/iform_xml.h"
#include "filing/obr_fedlap_ell.h"
#include "filing/pk_xml.h"
#include "platform/sys/process.h"
#include "platform/sys/test_support.h"
#include "shell/program_folder_fixture.h"
#include "tables/report_model.h"
#include "tools/demo_company.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

class PkDemo : public ProgramFolderTest {
protected:
    static fs::path foundationTexts() {
        static const fs::path texts = [] {
            const fs::path dir = builtOnce().parent_path() / "foundation-texts";  // removed with the program folder
            const fs::path script = fs::path(VEMO_TEST_SOURCE_DIR).parent_path() / "scripts" / "demo_company.py";
            const sys::RunResult r =
                sys::runProgram({"python3", script.string(), VEMO_DATA_DIR, dir.string(), "foundation"}, {{}, {}, true});
            EXPECT_TRUE(r.started && r.exitCode == 0) << r.output;
            return dir;
        }();
        return texts;
    }
    void SetUp() override {
        ProgramFolderTest::SetUp();
        const std::string code = enterDemoCompany(path0, foundationTexts().string());
        setPublic("PATH1", Value(path0 + "/P" + code));
        HASHTABLATOROL("osszes");
        PARTNER_FELTOLT(code);
        GFTALAL({}, {}, true);
    }
    static std::string golden(const char* name) {
        return testutil::readFile(std::string(VEMO_TEST_SOURCE_DIR) + "/testdata/" + name);
    }
};

TEST_F(PkDemo, FilesOnThePkFormAndItsCoverPasses) {
    EXPECT_EQ(MILYENURLAP(), "PK-1142");
    cegadatFindings().clear();
    EXPECT_TRUE(EBESZELLP());
    EXPECT_TRUE(EBESZELLI());
}

TEST_F(PkDemo, PkFormXmlByteForByteAndValid) {
    TXmlDocument doc;
    std::vector<MapFailure> failures;
    ASSERT_TRUE(buildPkDocument("PK-1142", doc, &failures)) << (failures.empty() ? "" : failures[0].eazon + failures[0].why);
    const std::string text = doc.toString(1).value_or("");
    EXPECT_EQ(text, golden("pk_demo_1142.xml"));

    const std::optional<std::string> xmllint = sys::findProgram("xmllint");
    if (!xmllint) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    const std::string file = path0 + "/pk_demo.xml";
    testutil::writeFile(file, text);
    const std::string schema = std::string(VEMO_TEST_SOURCE_DIR) + "/testdata/altalanos_nyomtatvany.xsd";
    const sys::RunResult valid = sys::runProgram({*xmllint, "--noout", "--nonet", "--schema", schema, file}, {{}, {}, true});
    EXPECT_EQ(valid.exitCode, 0) << valid.output;
}

TEST_F(PkDemo, IformXmlByteForByte) {
    std::vector<IformChapter> chapters;
    std::vector<MapFailure> failures;
    ASSERT_TRUE(iformChapters("PK-1142", &chapters, &failures)) << (failures.empty() ? "" : failures[0].why);
    EXPECT_EQ(iformDocument(chapters).toString(5).value_or(""), golden("iform_demo_1142.xml"));
}

}  // namespace
}  // namespace vemo
