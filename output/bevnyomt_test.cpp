// The demo company's statements printed to PDF and read back by pdftotext.
#include <gtest/gtest.h>

#include "output/bevnyomt.h"
#include "output/print_demo_fixture.h"

namespace vemo {
namespace {

class StatementPrint : public PrintDemoTest {};

TEST_F(StatementPrint, BalanceSheetReadsBackWithItsRowsAndAmounts) {
    enterDemo();
    formList("MA");
    context("_KELTE", Value(term::cp852("Budapest, 2026. március 31.")));
    term->key(term::K_ESC);
    ASSERT_TRUE(WBEVNYOMT("PDF"));
    const std::vector<std::string> files = pdfFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::vector<std::string> lines = pdfLines(files[0]);
    EXPECT_NE(lineWith(lines, "ESZKÖZÖK"), "");
    EXPECT_NE(lineWith(lines, "Minta Kereskedelmi Korlátolt Felelősségű Társaság"), "");
    EXPECT_NE(lineWith(lines, "2025. üzleti év"), "");
    EXPECT_NE(lineWith(lines, "Budapest, 2026. március 31."), "");
    EXPECT_NE(lineWith(lines, "[Vemo program]"), "");
    // A row's mark, name and both years' amounts on one line, thousands apart as the demo
    // company's separators say.
    const std::string fixedAssets = lineWith(lines, "Befektetett eszközök");
    EXPECT_EQ(fixedAssets.rfind("A.", 0), 0u) << fixedAssets;
    EXPECT_NE(fixedAssets.find("39 760"), std::string::npos) << fixedAssets;
    EXPECT_NE(fixedAssets.find("40 240"), std::string::npos) << fixedAssets;
}

}  // namespace
}  // namespace vemo
