// The chapter editor driven headless with scripted keys over the shipped notes.
#include "documents/kieg.h"

#include <gtest/gtest.h>

#include "documents/doksi_fixture.h"
#include "companies/company_object.h"
#include "domain/company_values.h"
#include "domain/dokmod.h"
#include "domain/foglalas.h"
#include "domain/other_workstation.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/color.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"

namespace vemo {
namespace {

using namespace term;

class ChapterEditorTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        testing::openCompany({{"KIEGRESZL", Value("T")}, {"EREDFORM", Value("1")}, {"BEVTIP", Value("B")},
                              {"CEG_DOKSI", Value("K")}, {"NEV", Value("Teszt Kft")}});
    }
    // VAZON of the question with the id in the period's notes.
    int answerOf(int kazon, const char* file = "dokk") {
        table::WorkArea& a = use(folder + "/" + file, "nez");
        int vazon = -1;
        for (a.goTop(); !a.eof(); a.skip(1))
            if (a.getField(a.fieldPos("KAZON")).asInt() == kazon) vazon = a.getField(a.fieldPos("VAZON")).asInt();
        table::areas().close(a.number());
        return vazon;
    }
    bool shown(const char* utf8) const {
        for (const std::string& s : term->snapshots)
            if (s.find(utf8) != std::string::npos) return true;
        return false;
    }
    // Some screen showed a line holding both texts, the first before the second.
    bool lineShown(const char* first, const char* second) const {
        for (const std::string& s : term->snapshots)
            for (size_t at = s.find(first); at != std::string::npos; at = s.find(first, at + 1)) {
                const size_t end = s.find('\n', at);
                if (s.substr(at, end - at).find(second) != std::string::npos) return true;
            }
        return false;
    }
};

TEST_F(ChapterEditorTest, BrowseShowsChapterNumbersTextsAndStates) {
    term->snapshotOnWait = true;
    term->key(K_ESC);
    KIEGT1("SZ");
    const std::string& screen = term->snapshots.front();
    // Theme and question lines indented under their chapter; the question's number cut to ten.
    EXPECT_NE(screen.find(" 1.        Általános rész"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  1.01.    A társaság bemutatása"), std::string::npos) << screen;
    EXPECT_NE(screen.find("   1.01.02 A társaság fő tevékenysége"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Kiegészítő melléklet - Teljes"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[Kihagy(F6)]"), std::string::npos) << screen;
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChapterEditorTest, SkipToggleBringsAQuestionBackUnansweredAndClearsTheCheck) {
    MODKEZEL("K", "ELL", "1");
    term->snapshotOnWait = true;
    term->keys({K_DOWN, K_DOWN, K_F6});  // 1.01.01: skipped
    term->keys({K_DOWN, K_F6, K_F6});    // 1.01.02: skipped and back
    term->key(K_ESC);
    KIEGT1("SZ");
    EXPECT_EQ(answerOf(2), 9999);
    EXPECT_EQ(answerOf(3), 0);
    EXPECT_EQ(MODKEZEL("K", "ELL"), "");
    EXPECT_EQ(documentEditorRun().changeLevel, 2);
    EXPECT_TRUE(lineShown("1.01.01 A társaság alapadatai", "kihagy"));
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChapterEditorTest, SkippingAThemeAsksAndTakesItsQuestionsAlong) {
    term->keys({K_DOWN, K_F6}).type("N");  // asked, refused: nothing changes
    term->keys({K_F6}).type("I");
    term->key(K_ESC);
    KIEGT1("SZ");
    EXPECT_EQ(answerOf(2), 9999);
    EXPECT_EQ(answerOf(3), 9999);
    EXPECT_EQ(answerOf(4), 0);  // the next theme stays
    term->snapshotOnWait = true;
    term->keys({K_DOWN, K_F6}).type("I").key(K_ESC);
    KIEGT1("SZ");
    EXPECT_TRUE(shown("Az egész fejezetet 'Kihagy'-ról vissza állítja???"));
    EXPECT_EQ(answerOf(2), 0);
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChapterEditorTest, TypedChapterNumberMovesTheBar) {
    // "3" typed, taken back, "2": chapter 2 found, then skipped whole.
    term->type("3").key(K_BS).type("2").key(K_F6).type("I").key(K_ESC);
    KIEGT1("SZ");
    const Value first = Value(answerOf(2));
    EXPECT_EQ(first.asInt(), 0);
    table::WorkArea& a = use(folder + "/dokk", "nez");
    int skipped = 0, inChapter = 0;
    for (a.goTop(); !a.eof(); a.skip(1)) {
        // Questions that do not apply to the company stay out of the chapter's skip.
        if (a.getField(a.fieldPos("FEJEZET")).asInt() != 2 || a.getField(a.fieldPos("KIHAGY")).asLogical()) continue;
        ++inChapter;
        skipped += a.getField(a.fieldPos("VAZON")).asInt() == 9999;
    }
    table::areas().close(a.number());
    EXPECT_GT(inChapter, 1);
    EXPECT_EQ(skipped, inChapter);
}

TEST_F(ChapterEditorTest, EnterOpensTheChooserOnAQuestionOnly) {
    term->snapshotOnWait = true;
    term->key(K_ENTER).key(K_ESC);                     // on a heading
    term->keys({K_DOWN, K_DOWN, K_ENTER}).key(K_ESC);  // the answer chooser, left without a choice
    term->key(K_F10).key('N');                         // the compilation of an unchecked document: not now
    term->key(K_ESC);
    KIEGT1("SZ");
    EXPECT_TRUE(shown("Nem kérdés."));
    EXPECT_TRUE(shown("[Válasznak elfogad(Enter)]"));
    EXPECT_TRUE(shown("Nem ellenőrzött dokumentum, kéri a nyomtatást?"));
    EXPECT_EQ(answerOf(2), 0);
    EXPECT_EQ(documentEditorRun().changeLevel, 0);
    EXPECT_FALSE(documentEditorRun().fullCheckRan);
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChapterEditorTest, TheStatementKeysShowTheCompanysOwnStatements) {
    testing::answers()["TIPUSKERES(E)"] = Value("E1");
    term->snapshotOnWait = true;
    term->keys({K_ALT_M, K_ESC, K_ALT_E, K_ESC, K_ESC});  // each viewer left with Esc, then the editor
    KIEGT1("SZ");
    EXPECT_FALSE(shown("Nem létező tábla."));
    EXPECT_TRUE(shown("ESZKÖZÖK")) << "the balance sheet's lines";
    EXPECT_TRUE(shown("Értékesítés nettó árbevétele")) << "the P&L's lines";
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChapterEditorTest, SearchMarksAndHighlightsMatchingLinesAndEscClearsThem) {
    term->snapshotOnWait = true;
    term->key(K_ALT_K).type("tulajdonos").key(K_ENTER);
    term->key(K_ALT_K).key(K_ESC);
    term->key(K_ESC);
    KIEGT1("SZ");
    bool marked = false, cleared = false;
    for (const std::string& s : term->snapshots) {
        marked = marked || s.find("  K    1.02.    Tulajdonosok") != std::string::npos;
        cleared = marked && s.find("║       1.02.    Tulajdonosok") != std::string::npos;
    }
    EXPECT_TRUE(marked);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChapterEditorTest, FoundLinesShowTheirMarkAndTheTextInTheSearchColour) {
    term->key(K_ALT_K).type("tulajdonos").key(K_ENTER).key(K_ESC);
    KIEGT1("SZ");
    const term::Headless::Pos at = term->locate("Tulajdonosok, kapcsolt");
    ASSERT_GE(at.row, 0);
    const Attr found = *parseColor("W/GR");
    EXPECT_EQ(term->text(at.row, 4, 1), "K");
    EXPECT_EQ(screen().cellAt(at.row, 4).attr, found);
    EXPECT_EQ(screen().cellAt(at.row, at.col).attr, found);       // "Tulajdonos" in the text
    EXPECT_NE(screen().cellAt(at.row, at.col + 12).attr, found);  // the rest of the line
}

TEST_F(ChapterEditorTest, AnalysisMarksIndicatorsNotEvaluableAndExtremeValues) {
    setPublic("MIEZ", Value("R"));
    testing::openCompany({{"CEG_DOKSI", Value("R")}});
    questions({{1, 0, 0, 0, 0}, {1, 0, 1, 801, 8011}, {1, 0, 2, 802, 8021}, {1, 0, 3, 803, 8031}}, "dokr");
    answer(801, 8011, "Nem értékelhető.", "X");
    answer(802, 8021, "<EX0802A> kiugró", {}, true);
    answer(802, 8021, "Kiugró.");
    answer(803, 8031, "<EX0803A> kiugró", {}, true);
    answer(803, 8031, "Rendes.");
    table::WorkArea& m = use(folder + "/mutertek", "mut");
    addRow("mut", {{"KOD", Value("EX0802A")}, {"ERTC", Value("12,5")}});
    addRow("mut", {{"KOD", Value("EX0803A")}, {"ERTC", Value("")}});
    table::areas().close(m.number());
    term->snapshotOnWait = true;
    term->key(K_ESC);
    KIEGT1("SZ");
    EXPECT_TRUE(lineShown("║-       1.01.", "Kérdés 801"));
    EXPECT_TRUE(lineShown("║ !      1.02.", "Kérdés 802"));
    EXPECT_TRUE(lineShown("║        1.03.", "Kérdés 803"));  // no value: nothing extreme
    EXPECT_TRUE(shown("- nem értékelhető mutató , ! extrém érték megjelölés"));
    EXPECT_EQ(answerOf(801, "dokr"), 8011);  // "X" is no omit condition
}

TEST_F(ChapterEditorTest, PublicBenefitAnnexSkipsOnlyItsRepresentativeLines) {
    setPublic("MIEZ", Value("H"));
    testing::openCompany({{"CEG_DOKSI", Value("H")}});
    term->snapshotOnWait = true;
    term->keys({K_DOWN, K_F6}).key(K_ESC);
    term->key(K_END).key(K_F6).key(K_ESC);
    KIEGT1("SZ");
    EXPECT_TRUE(shown("Ez a fejezet nem hagyható ki."));
    EXPECT_EQ(answerOf(3500, "dokh"), 0);
    EXPECT_EQ(answerOf(3512, "dokh"), 9999);
    for (const std::string& s : term->snapshots) EXPECT_EQ(s.find("Alt-G"), std::string::npos);
}

TEST_F(ChapterEditorTest, FirstOpeningTakesOverOnceAndAsksForTheFillHelper) {
    testing::openCompany({{"KIEGRESZL", Value("T")}, {"CEG_DOKSI", Value("")}});
    StandIn fill("GYORSFELT", [](Args&) { return Value(); });
    term->snapshotOnWait = true;
    term->type("N").key(K_ESC);
    KIEGT1("SZ");
    EXPECT_TRUE(shown("Indítja a kitöltés segítő funkciót?"));
    EXPECT_EQ(trimmed(caText("CEG_DOKSI")), "K");
    term->snapshots.clear();
    term->key(K_ESC);
    KIEGT1("SZ");
    EXPECT_FALSE(shown("Indítja a kitöltés segítő funkciót?"));
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChapterEditorTest, TheFirstOpeningOffersTheFillHelper) {
    testing::openCompany({{"KIEGRESZL", Value("T")}, {"CEG_DOKSI", Value("")}});
    term->snapshotOnWait = true;
    term->key('N').key(K_ESC);
    KIEGT1("SZ");
    EXPECT_TRUE(shown("Indítja a kitöltés segítő funkciót?"));
    EXPECT_EQ(trimmed(caText("CEG_DOKSI")), "K");
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChapterEditorTest, ADocumentEditedElsewhereIsNeitherOpenedNorTakenOver) {
    testing::openCompany({{"KIEGRESZL", Value("T")}, {"CEG_DOKSI", Value("")}});
    const pid_t other = testing::otherWorkstation([] {
        bool held = false;
        FOGLALAS("K", "K", true, "foglal", held);
        return held;
    });
    struct Ends {
        pid_t pid;
        ~Ends() { testing::killWorkstation(pid); }
    } ends{other};
    term->snapshotOnWait = true;
    term->key(K_ESC).type("N");  // the message, "Felszabadítja a dokumentumot?"
    KIEGT1("SZ");
    EXPECT_TRUE(shown("A dokumentum egy másik munkamenetben használatban van!"));
    EXPECT_FALSE(shown("Egyszeri adatátvétel."));
    EXPECT_FALSE(shown("[Kihagy(F6)]"));
    EXPECT_EQ(trimmed(caText("CEG_DOKSI")), "");
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChapterEditorTest, AnswersNoLongerOfferedAreDroppedOnOpeningAndTheChaptersNamed) {
    questions({{1, 0, 0, 0, 0}, {1, 0, 1, 901, 9011}, {1, 0, 2, 902, 9021}});
    answer(901, 9011, "Marad.");
    answer(902, 9021, "Kimarad.", "BFORM-R");
    testing::openCompany({{"KIEGRESZL", Value("T")}, {"CEG_DOKSI", Value("K")}, {"BEVFORM", Value("1")}});
    term->snapshotOnWait = true;
    term->key(K_ESC).key(K_ESC);  // the message, the editor
    KIEGT1("SZ");
    EXPECT_TRUE(shown("1.02."));
    EXPECT_TRUE(shown("kérem ellenőrizze!"));
    EXPECT_EQ(answerOf(901), 9011);
    EXPECT_EQ(answerOf(902), 0);
    EXPECT_EQ(term->pending(), 0u);
}

// What the stand-ins of the other modules saw and answer.
struct Calls {
    std::vector<int> chooser;      // the question the answer chooser opened on
    bool accepts = true;           // the user accepts an answer in the chooser
    std::vector<int> checkResults; // what the check answers, in turn (-1 when none is left)
    std::vector<std::string> parameters;
    std::vector<int> compilerResults;
    std::vector<int> compiledFrom;  // the question each compilation's preview started at
    std::vector<std::string> fills;  // each quick fill: "initial"/"asked" and the detail level
};
Calls& calls() {
    static Calls c;
    return c;
}
// The chooser accepts the question's first prepared answer.
Value chooserStandIn(Args&) {
    const Question q = currentQuestion();
    calls().chooser.push_back(q.kazon);
    if (!calls().accepts) return Value(false);
    const std::vector<Answer> answers = answersOf(q.kazon);
    if (!answers.empty()) setAnswer("K", answers.front().vazon);
    return Value(true);
}
// The full check stamps the document as checked.
Value checkStandIn(Args& a) {
    if (a[0].asLogical()) MODKEZEL("K", "ELL", "1");
    if (calls().checkResults.empty()) return Value(-1);
    const int r = calls().checkResults.front();
    calls().checkResults.erase(calls().checkResults.begin());
    return Value(r);
}
Value parametersStandIn(Args& a) {
    calls().parameters.push_back(std::string(a[0].asText()));
    return Value(true);
}
Value compilerStandIn(Args& a) {
    calls().compiledFrom.push_back(a[0].asInt());
    if (calls().compilerResults.empty()) return Value(0);
    const int r = calls().compilerResults.front();
    calls().compilerResults.erase(calls().compilerResults.begin());
    return Value(r);
}

Value quickFillStandIn(Args& a) {
    calls().fills.push_back((a[0].asLogical() ? "initial " : "asked ") + caCode("KIEGRESZL"));
    return Value(true);
}

class EditorWithModules : public ChapterEditorTest {
protected:
    void SetUp() override {
        ChapterEditorTest::SetUp();
        calls() = {};
    }
    StandIn chooser_{"KIEGR", chooserStandIn};
    StandIn check_{"KIEGELL", checkStandIn};
    StandIn parameters_{"NYOMT_PARAMETEREK", parametersStandIn};
    StandIn compiler_{"KIEGNY", compilerStandIn};
    StandIn quickFill_{"GYORSFELT", quickFillStandIn};
};

TEST_F(EditorWithModules, TheImmediateCheckSendsTheBarToTheQuestionItNames) {
    calls().checkResults = {5, -1};
    // 1.01.01 (id 2) answered; the check names id 5, whose chooser opens; then the bar moves
    // on to the next line (id 6), which F6 skips.
    term->keys({K_DOWN, K_DOWN, K_ENTER, K_F6, K_ESC});
    KIEGT1("SZ");
    EXPECT_EQ(calls().chooser, (std::vector<int>{2, 5}));
    EXPECT_GT(answerOf(2), 0);
    EXPECT_GT(answerOf(5), 0);
    EXPECT_EQ(answerOf(6), 9999);
    EXPECT_EQ(documentEditorRun().changeLevel, 2);
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(EditorWithModules, WithoutTheImmediateCheckTheBarMovesDownAfterAnAnswer) {
    calls().checkResults = {5};
    term->keys({K_DOWN, K_DOWN, K_ALT_R, K_ENTER, K_F6, K_ESC});
    KIEGT1("SZ");
    EXPECT_EQ(calls().chooser, (std::vector<int>{2}));
    EXPECT_EQ(answerOf(3), 9999);
    EXPECT_EQ(calls().checkResults.size(), 1u);  // never asked
}

TEST_F(EditorWithModules, ALeftChooserChangesNothingAndKeepsTheBar) {
    calls().accepts = false;
    calls().checkResults = {5};
    term->keys({K_DOWN, K_DOWN, K_ENTER, K_ESC});
    KIEGT1("SZ");
    EXPECT_EQ(calls().chooser, (std::vector<int>{2}));
    EXPECT_EQ(documentEditorRun().changeLevel, 0);
    EXPECT_EQ(calls().checkResults.size(), 1u);  // nothing to check
    term->keys({K_DOWN, K_DOWN, K_ENTER, K_F6, K_ESC});
    KIEGT1("SZ");
    EXPECT_EQ(answerOf(2), 9999);  // F6 found the bar where Enter left it
}

TEST_F(EditorWithModules, PrintingAnUncheckedDocumentAsksAndAnswersQuestionsChosenInThePreview) {
    calls().compilerResults = {3};  // the preview sends the user to id 3 once
    term->snapshotOnWait = true;
    term->key(K_F10).type("I").key(K_ESC);
    KIEGT1("SZ");
    EXPECT_TRUE(shown("Nem ellenőrzött dokumentum, kéri a nyomtatást?"));
    EXPECT_EQ(calls().parameters, (std::vector<std::string>{"4"}));  // asked once
    EXPECT_EQ(calls().compiledFrom, (std::vector<int>{0, 3}));  // from the heading, then the corrected question
    EXPECT_EQ(calls().chooser, (std::vector<int>{3}));

    // A checked document is printed without asking; action NY compiles and leaves.
    MODKEZEL("K", "ELL", "1");
    calls() = {};
    term->snapshots.clear();
    KIEGT1("NY");
    EXPECT_FALSE(shown("Nem ellenőrzött dokumentum"));
    EXPECT_EQ(calls().compiledFrom.size(), 1u);
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(EditorWithModules, AChangeAfterTheFullCheckClearsItsStamp) {
    term->keys({K_F4, K_DOWN, K_DOWN, K_F6, K_ESC});
    KIEGT1("SZ");
    EXPECT_TRUE(documentEditorRun().fullCheckRan);
    EXPECT_EQ(MODKEZEL("K", "ELL"), "");  // the skip came after the check
    term->keys({K_DOWN, K_DOWN, K_F6, K_F4, K_ESC});
    KIEGT1("SZ");
    EXPECT_EQ(MODKEZEL("K", "ELL"), "1");  // the check came last
}

TEST_F(EditorWithModules, FirstOpeningOfTheNotesFillsEveryDetailLevelTheCompanysOwnLast) {
    testing::openCompany({{"KIEGRESZL", Value("K")}, {"CEG_DOKSI", Value("")}});
    term->snapshotOnWait = true;
    term->type("I").key(K_ESC);  // the start-up question presses Alt-G, which then asks nothing
    KIEGT1("SZ");
    EXPECT_EQ(calls().fills, (std::vector<std::string>{"initial E", "initial T", "initial K", "asked K"}));
    EXPECT_FALSE(shown("Egyértelmű válaszok kitöltése"));
    EXPECT_EQ(documentEditorRun().changeLevel, 1);
    EXPECT_EQ(caCode("KIEGRESZL"), "K");

    // Later, Alt-G asks first.
    calls() = {};
    term->snapshots.clear();
    term->key(K_ALT_G).type("N").key(K_ALT_G).type("I").key(K_ESC);
    KIEGT1("SZ");
    EXPECT_TRUE(shown("Egyértelmű válaszok kitöltése"));
    EXPECT_EQ(calls().fills, (std::vector<std::string>{"asked K"}));
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(EditorWithModules, CheckActionRunsTheFullCheckAndLeaves) {
    KIEGT1("ELL");
    EXPECT_TRUE(documentEditorRun().fullCheckRan);
    EXPECT_EQ(term->pending(), 0u);
}

}  // namespace
}  // namespace vemo
