#include "domain/print_texts.h"

#include "domain/cegpar.h"
#include "domain/memo_text_fixture.h"
#include "foundation/numsep.h"
#include "platform/term/utf8.h"
#include "platform/values/text_edit.h"
#include "tables/model_fixture.h"

namespace vemo {
namespace {

class PrintTexts : public ModelTest {
protected:
    void report(int unit) { head("MA", "CCN", 12, 14, {{"MEGYSEG", Value(unit)}}); }
};

// A period made before its separators were set.
void unsetSeparators() {
    NYPMOD("ejel", "", "sep");
    NYPMOD("tjel", "", "sep");
}

TEST_F(PrintTexts, SeparatorsByTarget) {
    EXPECT_EQ(SEP_BEALL(), (std::pair<std::string, std::string>{" ", ","})) << "a new period: the Hungarian ones";
    unsetSeparators();
    EXPECT_EQ(SEP_BEALL(), (std::pair<std::string, std::string>{"", ""})) << "nothing set: none";
    NYPMOD("ejel", term::cp852("szóköz"), "sep");
    NYPMOD("tjel", term::cp852("vessző"), "sep");
    EXPECT_EQ(SEP_BEALL("rtf"), (std::pair<std::string, std::string>{"\\~", ","}));
    EXPECT_EQ(SEP_BEALL("win").first, "\xFF");
    EXPECT_EQ(SEP_BEALL("elokep").first, "\xFF");
    EXPECT_EQ(SEP_BEALL().first, " ");
    NYPMOD("ejel", "pont", "sep");
    EXPECT_EQ(SEP_BEALL("rtf").first, ".");
}

TEST_F(PrintTexts, UnitWordsBoundToTheirAmountOnPrintersOnly) {
    report(1);
    NYPMOD("ejel", term::cp852("szóköz"), "sep");
    NYPMOD("tjel", term::cp852("vessző"), "sep");
    const std::string softBreak = "\x8D\n", nbsp = "\xFF";
    const std::string text = term::cp852("Az árbevétel 1,234,567 E Ft, 12.5 %") + softBreak + term::cp852("nőtt.\r\nVége   \r\n");
    EXPECT_EQ(STRING_PRN(text, "rtf"),
              term::cp852("Az árbevétel 1\\~234\\~567\\~E\\~Ft, 12,5\\~%nőtt.") + "\x1C" + term::cp852("Vége"));
    EXPECT_EQ(STRING_PRN(term::cp852("5 EFt és 6 E Ft"), "win"),
              "5" + nbsp + "EFt" + term::cp852(" és 6") + nbsp + "E" + nbsp + "Ft");
    EXPECT_EQ(STRING_PRN(text), text.substr(0, text.size() - 5)) << "without a target only the end is trimmed";
    EXPECT_EQ(STRING_PRN("1,234 E Ft" + softBreak + "x", "elokep"), "1" + nbsp + "234 E Ftx")
        << "the preview re-separates but binds no unit words";
}

TEST_F(PrintTexts, OnlyADigitSeparatorDigitRunIsReSeparated) {
    report(1);
    NYPMOD("ejel", term::cp852("szóköz"), "sep");
    NYPMOD("tjel", term::cp852("vessző"), "sep");
    const std::pair<const char*, const char*> cases[] = {
        {"1.5", "1,5"}, {".5", ".5"}, {"5.", "5."}, {"5", "5"}, {",", ","}, {"a, b. 2.5", "a, b. 2,5"},
        {"x 1,000", "x 1\xFF" "000"}, {"a.b,c", "a.b,c"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(STRING_PRN(text, "elokep"), expected) << text;
}

TEST_F(PrintTexts, EachReplacementRunsLeftToRightOverTheTextOnce) {
    report(1);
    const struct {
        const char* text;
        const char* rtf;
    } cases[] = {
        {" %x % %", "\\~%x\\~%\\~%"},
        {"%% %  %", "%%\\~% \\~%"},
        {"a\r\r\n\n\rb", "a\r\x1C\x1C\rb"},
        {"\x8D\x8D\n\nx", "\x8D\x1Cx"},
        {"E Ft E Ft  E Ft EFtE Ft", "E\\~Ft\\~E\\~Ft \\~E\\~Ft\\~EFtE\\~Ft"},
        {"x E E Ft", "x E\\~E\\~Ft"},
    };
    for (const auto& c : cases) EXPECT_EQ(STRING_PRN(c.text, "rtf"), c.rtf) << c.text;
}

TEST_F(PrintTexts, AnUnsetDecimalMarkKeepsThePoint) {
    // A company whose print parameters were never set: no grouping, the point kept.
    unsetSeparators();
    EXPECT_EQ(STRING_PRN("1,234.56 Ft, 2025.12.31", "elokep"), "1234.56 Ft, 2025.12.31");
    NYPMOD("ejel", term::cp852("szóköz"), "sep");
    EXPECT_EQ(STRING_PRN("1,234.56 Ft", "elokep"), "1\xFF" "234.56 Ft");
}

// STRING_PRN spelled out as its steps, each over the whole text in turn.
std::string stepByStep(std::string text, std::string_view target, const PrintSettings& s) {
    if (!target.empty()) text = replaceAll(text, "\x8D\n", "");
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    const bool printer = target == "rtf" || target == "win";
    if (printer) text = replaceAll(replaceAll(text, "\r\n", "\x1C"), "\n", "\x1C");
    if (target.empty()) return text;
    const std::string decimal = s.separators.second.empty() ? "." : s.separators.second;
    text = STRCHGSEP(text, Value(decimal), Value(s.separators.first));
    if (!printer || s.currency != "HUF") return text;
    const std::string u = target == "rtf" ? "\\~" : "\xFF";
    const char* words[] = {"", "E", "M", "Száz"};
    if (s.unit >= 1 && s.unit <= 3) {
        const std::string w = term::cp852(words[s.unit]);
        text = replaceAll(text, " " + w + " Ft", u + w + u + "Ft");
        text = replaceAll(text, " " + w + "Ft", u + w + "Ft");
        text = replaceAll(text, w + " Ft", w + u + "Ft");
    }
    return replaceAll(text, " %", u + "%");
}

TEST(PrintTextSteps, TheWholePreparationIsItsStepsInTurn) {
    std::mt19937 random(852);
    for (const char* target : {"", "elokep", "win", "rtf"}) {
        const std::vector<PrintSettings> variety = printSettingsVariety(target == std::string("rtf") ? "\\~" : "\xFF");
        for (int n = 0; n < 5000; ++n) {
            const std::string text = randomMemoText(random);
            const PrintSettings& s = variety[random() % variety.size()];
            ASSERT_EQ(STRING_PRN(text, target, s), stepByStep(text, target, s))
                << "target " << target << ", separators " << s.separators.first << " " << s.separators.second
                << ", " << s.currency << " unit " << s.unit << ", text " << text;
        }
    }
}

}  // namespace
}  // namespace vemo
