// The demo company's notes on the page printer, printed to PDF and read back by pdftotext, and
// a kind of document the printer does not know answering "not available".
#include <gtest/gtest.h>

#include "output/dok_nyomtatas.h"
#include "domain/cimek.h"
#include "output/print_demo_fixture.h"
#include "platform/runtime/stand_in.h"
#include "shell/module_calls.h"

namespace vemo {
namespace {

class DocumentPrint : public PrintDemoTest {
protected:
    // The PDF's text in one string (UTF-8), and its pages separated by form feeds.
    std::string printedNotes() {
        EXPECT_TRUE(WDOKNYOMT("PDF"));
        const std::vector<std::string> files = pdfFiles();
        EXPECT_EQ(files.size(), 1u);
        if (files.empty()) return {};
        std::string all;
        for (const std::string& l : pdfLines(files[0])) all += l + "\n";
        return all;
    }
};

TEST_F(DocumentPrint, DemoNotesReadBackWithCoverChaptersAndAnswers) {
    StandIn printable("TVIZSGAL", answerHasText);
    demoNotes(1);
    ASSERT_GE(headings.size(), 3u);
    term->snapshotOnWait = true;
    term->key(term::K_ESC);  // "Nyomtatásra elküldve."
    const std::string pdf = printedNotes();
    ASSERT_FALSE(pdf.empty());

    // The cover: the company, the title, the place and date; the header's identification rows.
    EXPECT_NE(pdf.find("Minta Kereskedelmi Korlátolt Felelősségű Társaság"), std::string::npos) << pdf.substr(0, 1500);
    EXPECT_NE(pdf.find("Kiegészítő melléklet"), std::string::npos);
    EXPECT_NE(pdf.find("Budapest, 2026. március 20."), std::string::npos);
    EXPECT_NE(pdf.find("Adószám:"), std::string::npos);
    EXPECT_NE(pdf.find("[Vemo program]"), std::string::npos);
    EXPECT_NE(pdf.find("Oldal:"), std::string::npos);  // the later pages' header
    // Every chapter heading with its number, in order.
    size_t at = 0;
    for (size_t i = 0; i < headings.size(); ++i) {
        const std::string numbered = std::to_string(i + 1) + ". " + headings[i].substr(0, 30);
        const size_t found = pdf.find(numbered, at);
        EXPECT_NE(found, std::string::npos) << numbered;
        if (found != std::string::npos) at = found;
    }
    // The answers the company gave read back (their first words as a sample), one of them
    // holding the company's own data filled into the answer's placeholders.
    table::WorkArea& dok = *table::areas().area(table::areas().aliasArea("dok"));
    int sampled = 0;
    bool companyData = false;
    const std::string seat = term::toUtf8(trimmed(CIMEK_CIM("szekhely"))).substr(0, 12);
    for (dok.goTop(); !dok.eof(); dok.skip(1)) {
        Args none("TVIZSGAL", {});
        if (!answerHasText(none).asLogical()) continue;
        const std::string answer = term::toUtf8(rtf::aliasMemo("valasz", "SZOVEG"));
        const std::string sample = answer.substr(0, std::min<size_t>(answer.find_first_of("\r\n0123456789"), 30));
        if (sample.size() < 12) continue;
        ++sampled;
        EXPECT_NE(pdf.find(sample), std::string::npos) << sample;
        if (answer.find("Minta Kereskedelmi") != std::string::npos || answer.find(seat) != std::string::npos)
            companyData = true;
    }
    EXPECT_GT(sampled, 5);
    EXPECT_TRUE(companyData) << "no answer holds the company's name or seat";
    EXPECT_TRUE(shown("Nyomtatásra elküldve."));
}

TEST_F(DocumentPrint, AKindWithoutAPrinterAnswersNotAvailableBeforeAnyPrinter) {
    demoNotes();
    context("_DOK", Value("Q"));
    EXPECT_THROW(WDOKNYOMT("PDF"), NotAvailable);
    EXPECT_TRUE(pdfFiles().empty());
}

}  // namespace
}  // namespace vemo
