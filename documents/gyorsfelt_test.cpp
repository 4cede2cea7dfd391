// The quick fill on rules written for each case: the initial fill that may only skip, the
// requested fill with its text results, the clearing of the simple notes, and the built-in
// rules and rule functions by company shape.
#include "documents/gyorsfelt.h"

#include <gtest/gtest.h>

#include "documents/dokszabalyok.h"
#include "documents/doksi_fixture.h"
#include "documents/kieg.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/keys.h"

namespace vemo {
namespace {

// Cells of the statements the built-in rules read, "M K38 TO" -> value; absent: no cell.
std::map<std::string, Value>& cells() {
    static std::map<std::string, Value> c;
    return c;
}
Value cellStandIn(Args& a) {
    const auto it = cells().find(a.text(0) + " " + a.text(1) + " " + a.text(2));
    return it == cells().end() ? Value() : it->second;
}

class QuickFillTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        cells().clear();
        table::WorkArea& g = use(path2 + "/gyors", "rules", true);
        g.zap();
        table::areas().close(g.number());
        documentEditorRun() = {};
        testing::openCompany({{"KIEGRESZL", Value("T")}, {"EREDFORM", Value("1")}, {"BEVTIP", Value("B")}, {"NEV", Value("Teszt Kft")}});
    }
    void TearDown() override {
        DBCLOSE("TEST");
        setPublic("EPATH", Value(std::string()));
        setPublic("EPATH0", Value(std::string()));
        setPublic("TAVADAT", Value::hash());
        DocumentFixture::TearDown();
    }
    struct Rule {
        int kazon;
        const char* rule;
        bool initial = false;
        const char* omit = "";
        const char* set = "T";
    };
    void rules(std::initializer_list<Rule> list) {
        table::WorkArea& g = use(path2 + "/gyors", "rules");
        for (const Rule& r : list)
            addRow("rules", {{"TIPUS", Value(r.set)}, {"KAZON", Value(r.kazon)}, {"FELTETEL", Value(r.rule)},
                             {"KEZDOGYORS", Value(r.initial)}, {"KIMARAD", Value(r.omit)}});
        table::areas().close(g.number());
    }
    // VAZON of the question with the id.
    int answerOf(int kazon) {
        table::WorkArea& dok = *documentArea();
        for (dok.goTop(); !dok.eof(); dok.skip(1))
            if (readQuestion(dok).kazon == kazon) return readQuestion(dok).vazon;
        return -1;
    }
    std::string textOf(int kazon, int vazon) {
        const std::optional<Answer> a = findAnswer(kazon, vazon);
        return a ? a->text : "<none>";
    }
    void open() { ASSERT_TRUE(DOKSINYIT("TEST", "K", "S")); }
    StandIn cella_{"CELLA", cellStandIn};
};

TEST_F(QuickFillTest, InitialFillOnlySkipsAndRunsOnlyItsOwnRules) {
    questions({{1, 0, 0, 0, 0}, {1, 1, 0, 101, 0}, {1, 2, 0, 102, 0}, {1, 3, 0, 103, 0}, {1, 4, 0, 104, 0}, {1, 5, 0, 105, 7}});
    rules({{101, "5000", true},                       // an answer id: the initial fill gives none
           {102, "9999", true},                       // the bare skip code is for the requested fill only
           {102, "IIF(.T., 9999, 0)", true},          // a computed skip: skipped
           {103, "IIF(.T., 9999, 0)", false},         // not an initial rule
           {104, "9999", false},
           {105, "IIF(.T., 9999, 0)", true, ";1X;"}});  // omitted by its condition: the answer stays
    testing::openCompany({{"KIEGRESZL", Value("T")}, {"EREDFORM", Value("1")}, {"BEVTIP", Value("B")}, {"KONYV", Value("1")}});
    open();
    GYORSFELT(true);
    EXPECT_EQ(answerOf(101), 0);
    EXPECT_EQ(answerOf(102), 9999);
    EXPECT_EQ(answerOf(103), 0);
    EXPECT_EQ(answerOf(104), 0);
    EXPECT_EQ(answerOf(105), 7);
    EXPECT_EQ(documentEditorRun().changeLevel, 1);
}

TEST_F(QuickFillTest, RequestedFillDecidesByTheFirstRuleThatDecides) {
    questions({{1, 0, 0, 0, 0},
               {1, 1, 0, 201, 0},
               {1, 2, 0, 202, 5202},
               {1, 3, 0, 203, 5203},
               {1, 4, 0, 204, 0},
               {1, 5, 0, 205, 5205},
               {1, 6, 0, 206, 5206}});
    answer(201, 5201, "régi szöveg");
    answer(201, 5201, "<cegnev> ajánlott szövege", {}, true);  // the company's name with its article
    answer(203, 1234, "a saját szövegem");
    answer(203, 1234, "ajánlott, nem kerül be", {}, true);
    rules({{201, "'ez nem dönt'"},        // a text without a keyword passes to the next rule
           {201, "5201"},
           {202, "'nemcsinalsemmit'"},   // leaves the question as it is
           {202, "5299"},
           {203, "'csakvazon1234'"},     // the id alone; the text stays
           {204, "9999"},
           {205, "0"},
           {206, "5000 +"}});            // cannot be compiled: decides nothing
    open();
    term->key(K_ESC);  // the notice of the rule that could not run
    GYORSFELT(false);
    EXPECT_EQ(answerOf(201), 5201);
    EXPECT_EQ(textOf(201, 5201), "A Teszt Kft ajánlott szövege");
    EXPECT_EQ(answerOf(202), 5202);
    EXPECT_EQ(answerOf(203), 1234);
    EXPECT_EQ(textOf(203, 1234), "a saját szövegem");
    EXPECT_EQ(answerOf(204), 9999);
    EXPECT_EQ(answerOf(205), 0);
    EXPECT_EQ(answerOf(206), 5206);
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(QuickFillTest, SimpleNotesStartFromNothing) {
    testing::openCompany({{"KIEGRESZL", Value("E")}, {"EREDFORM", Value("1")}, {"BEVTIP", Value("B")}});
    table::WorkArea& a = use(folder + "/dokk", "kerd", true);
    a.zap();
    for (const auto& [kazon, vazon] : {std::pair{301, 5301}, {302, 5302}})
        addRow("kerd", {{"FEJEZET", Value(1)}, {"TEMA", Value(kazon - 300)}, {"KAZON", Value(kazon)}, {"VAZON", Value(vazon)},
                        {"SZURO", Value("E")}, {"JELZO", Value("!?  ")}});
    table::areas().close(a.number());
    rules({{302, "5399", false, "", "E"}});
    open();
    GYORSFELT(false);
    EXPECT_EQ(answerOf(301), 0);
    EXPECT_EQ(answerOf(302), 5399);
    EXPECT_EQ(marks(), (std::vector<std::string>{"    ", "    "}));
}

// Last period's answer carried over with its text, the company's former name replaced.
TEST_F(QuickFillTest, LastPeriodsAnswerIsCarriedOverWithTheNewName) {
    const std::string last = addCompany("0002", "Regi Kft");
    DBOPEN("TEST", "tablafej", last, "INDEXEL");  // last period's folder has its indexes
    DBCLOSE("TEST", "INDEXEL");
    {
        table::WorkArea& a = use(last + "/dokk", "TAVALYI", true);
        a.zap();
        addRow("TAVALYI", {{"FEJEZET", Value(1)}, {"TEMA", Value(1)}, {"KAZON", Value(950)}, {"VAZON", Value(9501)}, {"SZURO", Value("T")}});
        addRow("TAVALYI", {{"FEJEZET", Value(1)}, {"TEMA", Value(2)}, {"KAZON", Value(951)}, {"VAZON", Value(9511)}, {"SZURO", Value("T")}});
        table::areas().close(a.number());
        table::WorkArea& v = use(last + "/valasz", "TAVVAL");
        addRow("TAVVAL", {{"KAZON", Value(950)}, {"VAZON", Value(9501)}, {"SZOVEG", Value("A Regi Kft kereskedelemmel foglalkozik.")}});
        addRow("TAVVAL", {{"KAZON", Value(951)}, {"VAZON", Value(9511)}, {"SZOVEG", Value("Nincs benne név.")}});
        table::areas().close(v.number());
    }
    testing::openCompany({{"KIEGRESZL", Value("T")}, {"NEV", Value("Teszt Kft")}, {"ELOZOKOD", Value("0002")}, {"ELOZOEV", Value(true)}});
    setPublic("EPATH0", Value(path0));
    setPublic("EPATH", Value(last));
    questions({{1, 0, 0, 0, 0}, {1, 1, 0, 950, 0}, {1, 2, 0, 951, 0}});
    for (int kazon : {950, 951}) {
        table::WorkArea& v = use(folder + "/valasz", "IDEI");
        addRow("IDEI", {{"KAZON", Value(kazon)}, {"VAZON", Value(kazon * 10 + 1)}, {"SZOVEG", Value("ajánlott")}, {"TVAZON", Value(true)}});
        table::areas().close(v.number());
    }
    rules({{950, "IIF(TAVVALASZ(1), TAVVALASZ(2), 'tovabb')"}, {951, "IIF(TAVVALASZ(1), TAVVALASZ(2), 'tovabb')"}});
    open();
    term->snapshotOnWait = true;
    term->keys({K_ESC, K_ESC});  // help 127 on the changed name; the notice to check the name
    GYORSFELT(false);
    EXPECT_EQ(answerOf(950), 9501);
    EXPECT_EQ(textOf(950, 9501), "A Teszt Kft kereskedelemmel foglalkozik.");
    EXPECT_EQ(answerOf(951), 9511);
    EXPECT_EQ(textOf(951, 9511), "Nincs benne név.");
    bool told = false;
    for (const std::string& shot : term->snapshots) told = told || shot.find("A cég nevét kérem ellenőrizze") != std::string::npos;
    EXPECT_TRUE(told) << "a text without the former name could not have it replaced";
    EXPECT_EQ(term->pending(), 0u);
}

// The built-in rules by the company's shape.
TEST_F(QuickFillTest, BuiltInRulesFollowTheStatements) {
    questions({{1, 1, 0, 560, 4321}});
    open();
    struct Case {
        const char* code;
        std::map<std::string, Value> cells;
        std::string taxSheet;
        Value expected;
    };
    const std::map<std::string, Value> unchangedEquity{{"M K38 TO", Value(0)},   {"M K39 TO", Value(0)},
                                                       {"M K6 EO", Value(3000)}, {"M K6 TO", Value(3000)},
                                                       {"M K35 EO", Value(10)},  {"M K35 TO", Value(10)}};
    std::map<std::string, Value> changedEquity = unchangedEquity;
    changedEquity["M K6 TO"] = Value(3500);
    std::map<std::string, Value> missingCell = unchangedEquity;
    missingCell.erase("M K35 EO");
    const std::map<std::string, Value> noDeferredTax{{"M K91 TO", Value(0)}, {"M K92 TO", Value(0)}, {"E K93 TO", Value(0)}};
    const Case cases[] = {
        {"PRG560", unchangedEquity, "TZ", Value(9999)},
        {"PRG560", changedEquity, "TZ", Value(0)},
        {"PRG560", missingCell, "TZ", Value(0)},
        {"PRG801", noDeferredTax, "TZ", Value(4142)},
        {"PRG801", {{"M K91 TO", Value(5)}, {"M K92 TO", Value(0)}, {"E K93 TO", Value(0)}}, "TZ", Value("nemcsinalsemmit")},
        {"PRG801", {}, "TZ", Value("nemcsinalsemmit")},
        {"PRG790", {}, "", Value(9999)},              // no tax sheet
        {"PRG790", {}, "TZ", Value("nemcsinalsemmit")},  // no table to fill without the take-over rules
        {"PRG765", {}, "TZ", Value(0)},
        {"PRGXYZ", {}, "TZ", Value()},
    };
    for (const Case& c : cases) {
        cells() = c.cells;
        testing::answers()["TIPUSKERES(T)"] = Value(c.taxSheet);
        const Value got = builtInRule(c.code);
        EXPECT_EQ(got.isNumber() ? std::to_string(got.asInt()) : std::string(got.asText("NIL")),
                  c.expected.isNumber() ? std::to_string(c.expected.asInt()) : std::string(c.expected.asText("NIL")))
            << c.code;
    }
}

TEST_F(QuickFillTest, FormChangeAndAuditorsReportKind) {
    // Without a previous-period link every item answers 0.
    testing::openCompany({{"BESZALAP", Value("1")}, {"BEVFORM", Value("1")}, {"ELOZOEV", Value(true)}});
    EXPECT_FALSE(FORMVALT().asLogical());
    EXPECT_EQ(FORMVALT("bevform").asInt(), 0);
    setPublic("EPATH", Value(path0 + "/P99999"));
    Value last = Value::hash();
    for (const auto& [key, value] : {std::pair{"BESZALAP", "1"}, {"BEVFORM", "3"}, {"EREDFORM", "1"}, {"BEVTIP", "A"},
                                     {"BEVIDO1", "20240101"}, {"BEVIDO2", "20241231"}})
        last.hashValue().set(Value(key), Value(value));
    setPublic("TAVADAT", last);
    const struct {
        testing::Members company;
        const char* item;
        int expected;
    } cases[] = {
        {{{"BESZALAP", Value("1")}, {"BEVFORM", Value("2")}}, "bevform", 640},  // form 3 counts as 2
        {{{"BESZALAP", Value("1")}, {"BEVFORM", Value("1")}}, "BEVFORM", 650},
        {{{"BESZALAP", Value("2")}, {"BEVFORM", Value("2")}}, "bevform", 651},  // last period's basis differs
        {{{"BESZALAP", Value("1")}, {"EREDFORM", Value("1")}}, "eredform", 670},
        {{{"BESZALAP", Value("1")}, {"EREDFORM", Value("2")}}, "eredform", 675},
        {{{"BESZALAP", Value("3")}, {"EREDFORM", Value("1")}}, "eredform", 0},
        {{{"BESZALAP", Value("1")}, {"BEVTIP", Value("A")}}, "bevtip", 690},
        {{{"BESZALAP", Value("1")}, {"BEVTIP", Value("B")}}, "bevtip", 695},
        {{{"BESZALAP", Value("2")}, {"BEVTIP", Value("B")}}, "bevtip", 9999},
        {{{"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")}}, "naptev", 740},
        {{{"BEVIDO1", Value("20250701")}, {"BEVIDO2", Value("20260630")}}, "naptev", 0},
        {{{"BESZALAP", Value("1")}}, "semmi", 0},
    };
    for (const auto& c : cases) {
        testing::Members company = c.company;
        company.emplace_back("ELOZOEV", Value(true));
        testing::openCompany(company);
        EXPECT_TRUE(FORMVALT().asLogical());
        EXPECT_EQ(FORMVALT(c.item).asInt(), c.expected) << c.item;
    }
    const struct {
        const char* elkvizsg;
        const char* elveltip;
        int expected;
    } kinds[] = {{"4", "", 7871}, {"3", "1", 7872}, {"3", "4", 7875}, {"3", "", 9999}, {"1", "1", 9999}};
    for (const auto& k : kinds) {
        testing::openCompany({{"ELKVIZSG", Value(k.elkvizsg)}, {"ELVELTIP", Value(k.elveltip)}});
        EXPECT_EQ(P1780(), k.expected) << k.elkvizsg << k.elveltip;
    }
}

}  // namespace
}  // namespace vemo
