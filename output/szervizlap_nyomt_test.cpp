// The service sheet printed to PDF for a company of a long name, read back by pdftotext with
// each word's box: long names wrap inside the page and the header, and a name's digits stay as
// they are written.
#include "output/szervizlap_nyomt.h"

#include <gtest/gtest.h>

#include <regex>

#include "filing/szervizlap.h"
#include "output/print_demo_fixture.h"
#include "platform/runtime/memvars.h"
#include "platform/term/utf8.h"

namespace vemo {
namespace {

class ServiceSheetPrint : public PrintDemoTest {
protected:
    struct Word {
        double xMin, yMin, xMax;
        std::string text;
    };
    // The page's width and the words of the first page with their boxes (points).
    static std::pair<double, std::vector<Word>> words(const std::string& file) {
        sys::RunOptions o;
        o.collectOutput = true;
        const sys::RunResult r = sys::runProgram({"pdftotext", "-bbox", "-f", "1", "-l", "1", file, "-"}, o);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::smatch m;
        double width = 0;
        if (std::regex_search(r.output, m, std::regex(R"re(<page width="([0-9.]+)")re"))) width = std::stod(m[1]);
        std::vector<Word> out;
        const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
        for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), word); it != std::sregex_iterator(); ++it)
            out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4]});
        return {width, out};
    }
};

TEST_F(ServiceSheetPrint, LongNamesWrapInsideThePageAndTheVersionReadsAsWritten) {
    enterDemo();
    const std::string company = "Nagyon Hosszú Nevű Minta Kereskedelmi Szolgáltató és Tanácsadó Korlátolt Felelősségű Társaság";
    memvars().find("CA")->object().setMember("NEV", Value(term::cp852(company)));
    const std::string file = "NAGYON_HOSSZU_NEVU_MINTA_KERESKEDELMI_SZOLGALTATO_ES_TANACSADO_KFT_2529_12-17_02-45-39.xml";
    const std::string message =
        "Olyan beszámoló típust tölt ki, amelyet nem tudunk kombinációban átadni az OBR rendszernek, ezért az állomány nem készült el.";
    szlapBeallit({{"", term::cp852("Az .xml file neve:"), file, "N", false, false, "", true},
                  {"", term::cp852("Program:"), term::cp852("Vemo - Beszámoló 2025, verzió: 1.0"), "N", false, true, "", true},
                  {"", "Okok:", term::cp852(message), "N", false, true, ""}});
    // The notice that the print service is missing, the PDF printer, "Nyomtatásra elküldve.".
    term->keys({term::K_ESC, term::K_ENTER, term::K_ESC});
    ASSERT_TRUE(WSZERVIZLAPNYOMT("Szervizlap", "SZ", "szervizlap"));
    const std::vector<std::string> files = pdfFiles();
    ASSERT_EQ(files.size(), 1u);
    const auto [pageWidth, all] = words(files[0]);
    ASSERT_GT(pageWidth, 0);
    // The right margin is 20 mm: no word reaches into it.
    const double rightEdge = pageWidth - 20 / 25.4 * 72 + 1;
    std::string joined;
    double pageLabel = 0, pageLabelTop = -1;
    for (const Word& w : all) {
        EXPECT_LE(w.xMax, rightEdge) << w.text;
        joined += w.text;
        if (w.text == "Oldal:") pageLabel = w.xMin, pageLabelTop = w.yMin;
    }
    // Every character of the long names is printed, in order.
    const auto squeezed = [](std::string s) { return std::erase(s, ' '), s; };
    EXPECT_NE(joined.find(squeezed(file)), std::string::npos) << joined;
    EXPECT_NE(joined.find(squeezed(company)), std::string::npos) << joined;
    EXPECT_NE(joined.find(squeezed(message)), std::string::npos) << joined;
    EXPECT_NE(joined.find("verzió:1.0"), std::string::npos) << joined;
    // The company's name ends before the page number on the header's first line.
    ASSERT_GT(pageLabel, 0);
    for (const Word& w : all) {
        if (std::abs(w.yMin - pageLabelTop) < 2 && w.text != "Oldal:" && w.xMin < pageLabel) {
            EXPECT_LT(w.xMax, pageLabel) << w.text;
        }
    }
}

}  // namespace
}  // namespace vemo
