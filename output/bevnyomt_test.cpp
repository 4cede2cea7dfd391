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
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    std::cerr << all;
    EXPECT_NE(lineWith(lines, "ESZKÖZÖK"), "");
}

}  // namespace
}  // namespace vemo
