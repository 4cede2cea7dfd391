// The road from the output-format choice to a printer: "Nyomtatás(PDF is)" leads to the pick
// list of printers, which without a print server offers the PDF printer alone and says why.
#include <gtest/gtest.h>

#include "domain/output_names.h"
#include "output/tprinter.h"
#include "platform/sys/test_support.h"
#include "platform/term/keys.h"
#include "ui/kepernyo_fixture.h"

namespace vemo {
namespace {

using ValasztottNyomtato = KepernyoTeszt;

TEST_F(ValasztottNyomtato, PrintingLeadsToThePrinterListWithThePdfPrinter) {
    const testutil::TestFolder folder("vemo_choose_printer");
    const testutil::EnvVar server("CUPS_SERVER", "/vemo/no/such/cups.sock");
    SETPDFPATH(Value(folder.path().string()));
    term->snapshotOnWait = true;
    term->key(term::K_ENTER);  // "Nyomtatás(PDF is)"
    ASSERT_EQ(FORMATUMVALASZT("B"), 1);
    term->key(term::K_ENTER).key(term::K_ENTER);  // the notice, then the list's only printer
    auto p = TPrinter::New({}, "valasztott");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->PrinterName, "PDF");
    ASSERT_GE(term->snapshots.size(), 3u);
    EXPECT_NE(term->snapshots[1].find("CUPS"), std::string::npos) << term->snapshots[1];
    EXPECT_NE(term->snapshots[1].find("Nyomtatni csak PDF fájlba lehet."), std::string::npos);
    EXPECT_NE(term->snapshots[2].find("Válasszon nyomtatót"), std::string::npos) << term->snapshots[2];
    EXPECT_NE(term->snapshots[2].find("PDF"), std::string::npos);
    p->StartPage();
    p->TextOut("x");
    EXPECT_TRUE(p->EndDoc());
    EXPECT_EQ(p->OutputName, (folder.path() / "valasztott.pdf").string());

    // Leaving the list prints nothing and tells nothing.
    term->key(term::K_ESC);
    EXPECT_FALSE(TPrinter::New({}, "elhagyott"));
    SETPDFPATH(Value(false));
}

}  // namespace
}  // namespace vemo
