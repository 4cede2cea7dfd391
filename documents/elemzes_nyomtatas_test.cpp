// The demo company's notes with their numerical analysis printed to PDF with charts on: the
// ratio sentences read back by pdftotext and the structure pies found on the rendered pages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "documents/elemzes_szamit.h"
#include "domain/cegpar.h"
#include "output/dok_nyomtatas.h"
#include "output/print_demo_fixture.h"
#include "platform/runtime/stand_in.h"

namespace vemo {
namespace {

// Whether a binary PPM image holds a pixel of exactly the colour.
bool ppmHolds(const std::string& path, unsigned char r, unsigned char g, unsigned char b) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "P6", width, height, maximum, each followed by one blank.
    size_t at = 0;
    for (int token = 0; token < 4 && at < data.size(); ++token) {
        while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    }
    for (++at; at + 2 < data.size(); at += 3)
        if (static_cast<unsigned char>(data[at]) == r && static_cast<unsigned char>(data[at + 1]) == g &&
            static_cast<unsigned char>(data[at + 2]) == b)
            return true;
    return false;
}

class AnalysisPrint : public PrintDemoTest {};

TEST_F(AnalysisPrint, TheNotesPrintTheRatiosAndTheStructureCharts) {
    StandIn printable("TVIZSGAL", answerHasText);
    demoNotes();
    AUTELEMZES();
    NYPMOD("grafika", "I", "kieg");
    NYPMOD("szinkod", "1", "kieg");
    NYPMOD("elemz_nev", "I", "kieg");
    term->snapshotOnWait = true;
    term->key(term::K_ESC);  // "Nyomtatásra elküldve."
    ASSERT_TRUE(WDOKNYOMT("PDF"));
    const std::vector<std::string> files = pdfFiles();
    ASSERT_EQ(files.size(), 1u);

    std::string text;
    for (const std::string& l : pdfLines(files[0])) text += l + "\n";
    EXPECT_NE(text.find("saját tőke aránya az összes forráson belül"), std::string::npos);
    EXPECT_NE(text.find("Az eszközök szerkezete"), std::string::npos);

    // The first slice colour of the pies appears on a rendered page and nowhere else in the notes.
    const std::string stem = pdfFolder() + "/lap";
    sys::RunOptions o;
    o.collectOutput = true;
    ASSERT_EQ(sys::runProgram({"pdftoppm", "-r", "40", files[0], stem}, o).exitCode, 0);
    bool pie = false;
    for (const auto& e : std::filesystem::directory_iterator(pdfFolder()))
        if (e.path().extension() == ".ppm") pie = pie || ppmHolds(e.path().string(), 188, 143, 143);
    EXPECT_TRUE(pie) << "no page shows a pie slice in its colour";
}

}  // namespace
}  // namespace vemo
