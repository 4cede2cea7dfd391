// The answer chooser: the acceptance tests, storing an answer (also while another workstation
// holds the question's record), the chooser's keys, the sub-answer ids and the auditor picker.
#include "documents/kiegr.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "documents/alvalasz.h"
#include "documents/doksi_fixture.h"
#include "documents/kieg.h"
#include "documents/tablamod.h"
#include "documents/valaszszerk.h"
#include "domain/cella.h"
#include "domain/dokmod.h"
#include "domain/other_workstation.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/keys.h"
#include "shell/locks.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using namespace term;

class ChooserTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        documentEditorRun() = {};
        HASHTABLATOROL("osszes");
    }
    void TearDown() override {
        DBCLOSE("TEST");
        HASHTABLATOROL("osszes");
        DocumentFixture::TearDown();
    }
    void open() {
        ASSERT_TRUE(DOKSINYIT("TEST", "K", "S"));
        openAnswerFiles("TEST");
    }
    // An answer with its name.
    void named(int kazon, int vazon, const std::string& name, const std::string& text) {
        table::WorkArea& a = use(folder + "/valasz", "val");
        addRow("val", {{"KAZON", Value(kazon)}, {"VAZON", Value(vazon)}, {"NEV", Value(term::cp852(name))},
                       {"SZOVEG", Value(term::cp852(text))}, {"TVAZON", Value(true)}});
        table::areas().close(a.number());
    }
    void record(const std::string& table, const std::vector<std::pair<std::string, Value>>& fields) {
        table::WorkArea& a = use(folder + "/" + table, "FIX_" + table);
        addRow("FIX_" + table, fields);
        table::areas().close(a.number());
    }
    // A one-row document table attached to the answer; filled: cell B of row "10" holds a name.
    void docTable(int vazon, const std::string& code, bool obligatory, bool filled, bool header = true) {
        record("tablak", {{"VAZON", Value(vazon)}, {"NYOMTSOR", Value(1)}, {"TABLA", Value(code)}});
        if (!header) return;
        record("tablafej", {{"TABLA", Value(code)}, {"TIPUS", Value("CS")}, {"HOSSZ", Value("010040")}, {"MERET", Value("010040")},
                            {"TIZEDES", Value("00")}, {"KOTELEZO", Value(obligatory)}, {"ROGZIT", Value(true)}});
        record("tabla", {{"TABLA", Value(code)}, {"SORAZ", Value("10")}, {"SORREND", Value(10)}, {"OSZLOP", Value("B")}});
        if (filled) record("cellak", {{"TABLA", Value(code)}, {"SORAZ", Value("10")}, {"CELLA", Value("B")}, {"SZM", Value("Kiss Anna")}});
    }
    int answerOf(int kazon) {
        table::WorkArea& dok = *documentArea();
        for (dok.goTop(); !dok.eof(); dok.skip(1))
            if (readQuestion(dok).kazon == kazon) return readQuestion(dok).vazon;
        return -1;
    }
    void onQuestion(int kazon) {
        table::WorkArea& dok = *documentArea();
        for (dok.goTop(); !dok.eof(); dok.skip(1))
            if (readQuestion(dok).kazon == kazon) return;
    }
    bool shown(const char* utf8) const {
        for (const std::string& s : term->snapshots)
            if (s.find(utf8) != std::string::npos) return true;
        return false;
    }
};

// The acceptance tests (a)-(d): what each asks, and what the answer to it leads to.
TEST_F(ChooserTest, AcceptanceTestsAskForTheTextOrTheTable) {
    questions({{1, 0, 0, 0, 0}, {1, 1, 0, 900, 0}});
    named(900, 150, "Részesedés", "A részesedés <kresz%> mértékű.");
    named(900, 151, "Részesedés kitöltve", "A részesedés 25% mértékű.");
    named(900, 5900, "Saját fogalmazás", "  ");
    named(900, 5901, "Kipontozott", "A tulajdonos neve: .........");
    named(900, 5902, "Kötelező tábla", "Lásd lent.");
    docTable(5902, "D901", true, false);
    named(900, 5903, "Szöveg kér táblát", "A részleteket a következő táblázat tartalmazza.");
    docTable(5903, "D902", false, false);
    named(900, 5904, "Egyik kötelező kitöltve", "Lásd lent.");
    docTable(5904, "D903", true, false);
    docTable(5904, "D904", true, true);
    named(900, 5905, "Fej nélküli tábla", "Lásd lent.");
    docTable(5905, "D905", true, false, false);
    named(900, 5906, "Nem kötelező tábla", "Lásd lent.");
    docTable(5906, "D906", false, false);
    open();
    const struct {
        int vazon;
        std::string keys;  // the answers to the questions asked, in turn
        Acceptance expected;
        const char* asked;  // the question asked last ("" none)
    } cases[] = {
        {150, "", Acceptance::Edit, ""},  // (a) the share percentage is asked in the editor
        {151, "", Acceptance::Accept, ""},
        {5900, "N", Acceptance::Edit, "A kiválasztott válasznak nincs szövegtartalma."},  // (b)
        {5900, "I", Acceptance::Accept, "A kiválasztott válasznak nincs szövegtartalma."},
        {5901, "N", Acceptance::Edit, "A szöveg tartalmaz kipontozott részt."},  // (c)
        {5901, "I", Acceptance::Accept, "A szöveg tartalmaz kipontozott részt."},
        {5902, "N", Acceptance::Table, "Nem töltötte ki a válaszhoz tartozó táblázatot."},  // (d) by the header
        {5902, "I", Acceptance::Accept, "Nem töltötte ki a válaszhoz tartozó táblázatot."},
        {5903, "N", Acceptance::Table, "Nem töltötte ki a válaszhoz tartozó táblázatot."},  // (d) by the text
        {5904, "", Acceptance::Accept, ""},  // one required table filled is enough
        {5905, "", Acceptance::Accept, ""},  // a table without a header is not required
        {5906, "", Acceptance::Accept, ""},
    };
    for (const auto& c : cases) {
        term->snapshots.clear();
        term->snapshotOnWait = true;
        for (char k : c.keys) term->key(k);
        const std::optional<Answer> a = findAnswer(900, c.vazon);
        ASSERT_TRUE(a) << c.vazon;
        EXPECT_EQ(acceptanceTests("K", *a), c.expected) << c.vazon << " " << c.keys;
        if (*c.asked) EXPECT_TRUE(shown(c.asked)) << c.vazon;
        else EXPECT_TRUE(term->snapshots.empty()) << c.vazon;
        EXPECT_EQ(term->pending(), 0u) << c.vazon;
    }
    // Both an edit and the table asked for: the table wins.
    named(900, 5907, "Saját fogalmazás", "");
    docTable(5907, "D907", true, false);
    term->keys({'N', 'N'});
    EXPECT_EQ(acceptanceTests("K", *findAnswer(900, 5907)), Acceptance::Table);
}

TEST_F(ChooserTest, AcceptingAnotherAnswerAsksFirstAndRaisesTheChangeLevel) {
    questions({{1, 0, 0, 0, 0}, {1, 1, 0, 910, 9101}});
    named(910, 9101, "Első", "Első válasz.");
    named(910, 9102, "Második", "Második válasz.");
    record("tablak", {{"VAZON", Value(9102)}, {"NYOMTSOR", Value(1)}, {"TABLA", Value("D910")}});
    open();
    onQuestion(910);
    term->snapshotOnWait = true;
    term->key(K_ENTER);  // the chosen answer again: nothing asked, nothing changes
    EXPECT_TRUE(KIEGR()) << (term->snapshots.empty() ? std::string() : term->snapshots.back());
    EXPECT_FALSE(shown("Módosítja a választ ?"));
    EXPECT_EQ(documentEditorRun().changeLevel, 0);
    EXPECT_TRUE(shown("*│Első"));
    EXPECT_TRUE(shown("│Második") && shown("!tábla"));

    term->keys({K_DOWN, K_ENTER, 'N', K_ESC});  // another one, refused, and the chooser left
    EXPECT_FALSE(KIEGR());
    EXPECT_TRUE(shown("Módosítja a választ ?"));
    EXPECT_EQ(answerOf(910), 9101);

    term->keys({K_DOWN, K_ENTER, 'I'});
    EXPECT_TRUE(KIEGR());
    EXPECT_EQ(answerOf(910), 9102);
    EXPECT_EQ(documentEditorRun().changeLevel, 2);
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(ChooserTest, AnAnswerIsStoredOnceTheOtherWorkstationLetsGoOfTheQuestion) {
    questions({{1, 0, 0, 0, 0}, {1, 1, 0, 920, 0}});
    open();
    onQuestion(920);
    const uint32_t record = documentArea()->recno();
    const std::string file = folder + "/dokk";
    // The other workstation holds the question's record for a while and marks it meanwhile.
    const pid_t other = testing::otherWorkstation([&] {
        table::WorkArea& own = use(file, "MASIK");
        own.goTo(record);
        if (!REC_LOCK()) return false;
        own.putField(own.fieldPos("JELZO"), Value("  K "));
        ::usleep(300 * 1000);
        own.unlockRecord(record);
        return true;
    });
    struct Ends {
        pid_t pid;
        ~Ends() { testing::killWorkstation(pid); }
    } ends{other};
    VISSZAMOD(9201);
    table::WorkArea& dok = *documentArea();
    dok.goTo(record);
    const Question q = readQuestion(dok);
    EXPECT_EQ(q.vazon, 9201);
    EXPECT_EQ(q.marks, "  K ") << "the other workstation's mark is kept";
    EXPECT_EQ(documentEditorRun().changeLevel, 2);
}

TEST_F(ChooserTest, SubAnswerIdsStayClearOfFixedIdsAndBelowTheNextMainAnswer) {
    EXPECT_EQ(nextSubAnswerId(9000, {9000, 9001, 9003}), 9002);
    std::vector<int> used;
    for (int id = 9000; id < 9524; ++id) used.push_back(id);
    EXPECT_EQ(nextSubAnswerId(9000, used), 9525) << "9524 opens the signatories";
    for (int id = 9525; id < 9600; ++id) used.push_back(id);
    EXPECT_EQ(nextSubAnswerId(9000, used), std::nullopt) << "never into the public-benefit answers";
    used.clear();
    for (int id = 9600; id < 9998; ++id) used.push_back(id);
    EXPECT_EQ(nextSubAnswerId(9600, used), 9998);
    used.push_back(9998);
    EXPECT_EQ(nextSubAnswerId(9600, used), std::nullopt) << "never 9999, the skip";
    EXPECT_EQ(nextSubTableCode("D9000", {"D9000001", "D9000003"}), "D9000002");
}

TEST_F(ChooserTest, TheHundredthSubAnswerIsRefused) {
    questions({{1, 0, 0, 0, 0}, {1, 1, 0, 3600, 9600}});
    named(3600, 9600, "[Közhasznú tevékenységek bemutatása]", "");
    record("tablak", {{"VAZON", Value(9600)}, {"NYOMTSOR", Value(1)}, {"TABLA", Value("D960")}});
    static std::vector<std::string> copies;
    copies.clear();
    StandIn copy("TABLAMASOL", [](Args& a) {
        copies.push_back(a.text(1));
        return Value();
    });
    open();
    for (int i = 0; i < 99; ++i) {
        int id = 0;
        std::string code;
        ASSERT_TRUE(AL_VALASZ_UJ(3600, 9600, id, code)) << i;
        EXPECT_NE(id, 9614);
        EXPECT_NE(id, 9641);
    }
    int id = 0;
    std::string code;
    EXPECT_FALSE(AL_VALASZ_UJ(3600, 9600, id, code));
    EXPECT_EQ(AL_VALASZ_SZAMA(3600, 9600), 99);
    ASSERT_EQ(copies.size(), 99u);
    EXPECT_EQ(copies.front(), "D960001");
    EXPECT_EQ(copies.back(), "D960099");
    const std::vector<Answer> subs = subAnswers(3600, 9600);
    ASSERT_EQ(subs.size(), 99u);
    EXPECT_EQ(subs.front().vazon, 9601);
    EXPECT_EQ(subs.front().order, 1);
    EXPECT_EQ(subs.back().order, 99);
}

TEST_F(ChooserTest, TakingOverLastPeriodsAnswerFollowsWhatThisPeriodOffers) {
    std::vector<Answer> offered(2);
    offered[0].vazon = 100;
    offered[0].takeOver = true;
    offered[1].vazon = 200;
    EXPECT_EQ(takeOverRight(100, offered), TakeOver::Allowed);
    EXPECT_EQ(takeOverRight(200, offered), TakeOver::NotRecommended);
    EXPECT_EQ(takeOverRight(300, offered), TakeOver::ViewOnly);
    EXPECT_EQ(withSharePercentage("arány: <KRESZ%>, <kresz%>", 25), "arány: 25%, 25%");
}

TEST_F(ChooserTest, AnotherCompanysAuditorIsTakenOnlyByThePickAndOnlyIntoTheTable) {
    const std::string otherFolder = addCompany("0002", "Masik Kft");
    {
        table::WorkArea& c = use(otherFolder + "/cellak", "MASCELLAK");
        addRow("MASCELLAK", {{"TABLA", Value("D410")}, {"SORAZ", Value("10")}, {"CELLA", Value("B")}, {"SZM", Value("Kiss Anna")}});
        addRow("MASCELLAK", {{"TABLA", Value("D410")}, {"SORAZ", Value("20")}, {"CELLA", Value("B")}, {"SZM", Value("Budapest")}});
        addRow("MASCELLAK", {{"TABLA", Value("D410")}, {"SORAZ", Value("30")}, {"CELLA", Value("B")}, {"SZM", Value("007")}});
        table::areas().close(c.number());
    }
    record("tablafej", {{"TABLA", Value("D411")}, {"TIPUS", Value("CS")}, {"HOSSZ", Value("010040")}, {"MERET", Value("010040")},
                        {"TIZEDES", Value("00")}});
    for (const char* row : {"10", "20", "30"})
        record("tabla", {{"TABLA", Value("D411")}, {"SORAZ", Value(row)}, {"SORREND", Value(std::atoi(row))}, {"OSZLOP", Value("B")}});
    testing::answers()["MILYENURLAP"] = Value("PK");
    StandIn form("MILYENURLAP", testing::answerByName);
    const std::vector<AuditorChoice> choices = auditorChoices("D411");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].name, "Kiss Anna");

    term->key(K_ESC);  // offered, not taken
    EXPECT_FALSE(KIVALASZT("D411"));
    HASHTABLATOROL("osszes");
    EXPECT_TRUE(CELLA(Value("D411"), Value("10"), Value("B"), Value(), Value(), true).asText().empty());

    term->key(K_ENTER);
    EXPECT_TRUE(KIVALASZT("D411"));
    HASHTABLATOROL("osszes");
    EXPECT_EQ(CELLA(Value("D411"), Value("10"), Value("B"), Value(), Value(), true).asText(), "Kiss Anna");
    EXPECT_EQ(CELLA(Value("D411"), Value("30"), Value("B"), Value(), Value(), true).asText(), "007");
    table::WorkArea& own = use(folder + "/cimek", "SAJATCIMEK");
    for (own.goTop(); !own.eof(); own.skip(1)) EXPECT_NE(fieldText(own, "TIPUS"), "KVIZSGALO") << "no address copied";
    table::areas().close(own.number());
    EXPECT_EQ(term->pending(), 0u);
}

}  // namespace
}  // namespace vemo
