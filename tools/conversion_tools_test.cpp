// The rule and template conversions, the imports of the form lists and the reviews of the
// maintainers, each on a small working copy under PATH0/fejleszt (or the shipped tables):
// what they write is read back from the tables and files, a missing input is told, and a
// name from outside that is not a bare file name never becomes a path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/ticonv.h"
#include "platform/term/keys.h"
#include "tools/maintenance_run.h"
#include "tools/maintenance_test_fixture.h"
#include "tools/rule_conversions.h"
#include "tools/table_text.h"

namespace vemo::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class ConversionTools : public WorkingCopyTest {};

TEST(RuleConversions, OldExpressionsInTheCurrentForm) {
    struct Case {
        const char* old;
        const char* converted;
    };
    // Take-over: the statements by their old numbers, their rows under "K", columns A and B
    // now C and D; the document tables' numbered columns now letters.
    for (const Case& c : std::vector<Case>{
             {"KK(998,12,'A')", "kk('M','K12','C')"},
             {"kk(999, 5, \"B\") + KK(994,7,'A')", "kk('T','K5','D')+kk('E','K7','C')"},
             {"KK(1003,25,'2')-KK(1019,1,'6')", "kk('D1003','25','B')-kk('D1019','1','F')"},
         }) {
        EXPECT_EQ(convertedTakeOverExpression(c.old), c.converted) << c.old;
    }
    // Checks of the old one-column statements: only the S() columns of the condition's kind.
    EXPECT_EQ(convertedStatementCheck("S('','K1','D')=S('','K2','D') .AND. IIF(.T.,1,0)=1", "BESZ-T"),
              "s('','K1','TO')=s('','K2','TO') .and. iif(.t.,1,0)=1");
    EXPECT_EQ(convertedStatementCheck("S('','K1','C')+TS('','K2','C')", "BESZ-E"), "s('','K1','EO')+TS('','K2','C')");
    EXPECT_EQ(convertedStatementCheck("S('','K1','D') .OR. S('','K2','C')", "BESZ-K"), "s('','K1','KO') .or. s('','K2','C')");
    EXPECT_EQ(convertedStatementCheck("S('','K1','D')", "BESZ-X"), "S('','K1','D')") << "another condition: unchanged";
    // Transfers: TS() columns, names in lower case, never inside a longer name.
    EXPECT_EQ(convertedTransfer("ROUND(TS('M','K1','','D')*SZAZALEK(1),0)+M('X')+PARTNER->GFKOD+NUM(2)+GF"),
              "round(ts('M','K1','','TO')*szazalek(1),0)+m('X')+partner->GFKOD+NUM(2)+gf");
    EXPECT_EQ(convertedTransfer("TS('E','K2','','C')+ADAT->RLSZ+KS(1)"), "ts('E','K2','','EO')+adat->rlsz+ks(1)");
}

TEST_F(ConversionTools, KiegkonvFillsTheTakeOverRulesFromTheOldFiles) {
    copyTable(path2 + "/atadas", work() + "/atadas");
    const size_t shipped = column(work() + "/atadas", "TIPUS").size();
    const std::vector<std::string> old = {"ATADT N 4", "ATADS C 10", "ATADO C 2", "FOGADT N 4", "FOGADS C 10", "FOGADO C 2"};
    makeTable(work() + "/tav_atad", old,
              {{Value(1003), Value("25"), Value("2"), Value(1003), Value("25"), Value("3")},
               {Value(1010), Value(""), Value(""), Value(1010), Value(""), Value("Q")}});
    makeTable(work() + "/atad", {"ATADT N 4", "FOGADT N 4", "FOGADS C 10", "FOGADO C 2", "KIF M 10"},
              {{Value(998), Value(1002), Value("10"), Value("1"), Value("KK(998,12,'A')")}});
    const std::unique_ptr<ToolRun> r = run("KIEGKONV");
    EXPECT_FALSE(r->failed()) << closing(*r);
    const std::string rules = work() + "/atadas";
    const std::vector<std::string> kinds = column(rules, "TIPUS");
    ASSERT_EQ(kinds.size(), shipped + 3);
    const auto added = [&](const char* field) {
        const std::vector<std::string> all = column(rules, field);
        return std::vector<std::string>(all.end() - 3, all.end());
    };
    EXPECT_THAT(added("TIPUS"), ElementsAre("E", "E", "T"));
    EXPECT_THAT(added("ATADT"), ElementsAre("D1003", "D1010", "M"));
    EXPECT_THAT(added("ATADO"), ElementsAre("B", "", ""));
    EXPECT_THAT(added("FOGADT"), ElementsAre("D1003", "D1010", "D1002"));
    EXPECT_THAT(added("FOGADO"), ElementsAre("C", "", "A"));
    EXPECT_THAT(added("KIF"), ElementsAre("", "Q", "kk('M','K12','C')"));

    fs::remove(work() + "/atad.dbf");
    EXPECT_THAT(closing(*run("KIEGKONV")), StartsWith("Nem találom a táblát: "));
    EXPECT_EQ(column(rules, "TIPUS").size(), shipped + 3) << "nothing added when an input is missing";
}

TEST_F(ConversionTools, CheckAndTransferRulesGetTheirSymbolicColumns) {
    makeTableLike(work() + "/ellenorz", path2 + "/ellenorz",
                  {{{"TABLA", Value("MA")}, {"SORAZ", Value("K1")}, {"ELL", Value("B")}, {"SZKIF", Value("S('','K2','D')+S('','K3','D')")},
                    {"SZO", Value("D")}, {"VEGREHAJT", Value(";BESZ-T;")}},
                   {{"TABLA", Value("MA")}, {"SORAZ", Value("K1")}, {"ELL", Value("K")}, {"KIF", Value("S('','K2','D')=0")},
                    {"VEGREHAJT", Value("MIKRO")}}});
    EXPECT_FALSE(run("UJKIEGKOD")->failed());
    EXPECT_THAT(column(work() + "/ellenorz", "SZKIF"), ElementsAre("s('','K2','TO')+s('','K3','TO')", ""));
    EXPECT_THAT(column(work() + "/ellenorz", "SZO"), ElementsAre("TO", ""));
    EXPECT_THAT(column(work() + "/ellenorz", "KIF"), ElementsAre("", "S('','K2','D')=0"));

    makeTableLike(work() + "/valtas", path2 + "/valtas",
                  {{{"AZON", Value("T")}, {"ATADO_T", Value("M")}, {"KIF", Value("TS('M','K1','','D')")}},
                   {{"AZON", Value("T")}, {"ATADO_T", Value("J")}, {"KIF", Value("TS('M','K1','','D')")}},
                   {{"AZON", Value("T")}, {"KIF", Value("TS('M','K1','','D')")}}});
    EXPECT_FALSE(run("UJJKOD")->failed());
    EXPECT_THAT(column(work() + "/valtas", "KIF"),
                ElementsAre("ts('M','K1','','TO')", "TS('M','K1','','D')", "TS('M','K1','','D')"));
}

TEST_F(ConversionTools, FormFieldListsAreComparedWithTheMap) {
    makeTableLike(path0 + "/anyk/apeh", path2 + "/apeh", {{{"TABLA", Value("TR")}, {"EAZON", Value("0A0001C0001AA")}, {"KOD", Value("REGI")}}});
    writeFile(path0 + "/anyk/1429.csv", "1,K01," + UTF8TOANSI("Árbevétel") + ",N,15,01,02,c,x,y,0A0001C0001AA\r\n" +
                                            "2,K02," + UTF8TOANSI("Új mező") + ",N,15,01,03,c,x,y,0A0001C0002AA\r\n");
    std::unique_ptr<ToolRun> r = run("CSVFELDTAO");
    EXPECT_EQ(closing(*r), "Kész: 1 talált, 1 uj");
    const std::string map = path0 + "/anyk/apeh";
    EXPECT_THAT(column(map, "KOD"), ElementsAre("K01", "K02")) << "the field found is updated";
    EXPECT_THAT(column(map, "APEH_NEV"), Contains("Árbevétel"));
    EXPECT_THAT(column(map, "IMPKIF"), ElementsAre("talalt", "uj"));

    fs::remove(path0 + "/anyk/1429.csv");
    EXPECT_THAT(closing(*run("CSVFELDTAO")), StartsWith("A bemenő fájl nem nyitható meg: "));
}

TEST_F(ConversionTools, AnalysisQuestionsAndAnswersAreImported) {
    copyTable(etalon + "/dokr", work() + "/dokr");
    copyTable(etalon + "/valasz", work() + "/valasz");
    const size_t questionsBefore = column(work() + "/dokr", "KAZON").size();
    writeFile(work() + "/elemzes.txt", term::cp852("3\t1\t2\t7001\tLikviditás\tI\t7101\tJó\tA likviditás jó.\n"
                                                   "3\t1\t2\t7001\t\t\t7102\tRossz\tGyenge.\n"
                                                   "\t\t\t\tazonosító nélkül\n"
                                                   "3\t1\t3\t7002\tTőkeerő\tN\n"));
    const std::unique_ptr<ToolRun> r = run("RDOKFELTOLT", {"elemzes.txt"});
    EXPECT_EQ(closing(*r), "Kész: 2 kérdés, 2 válasz");
    EXPECT_THAT(r->lines(), ElementsAre(StartsWith(term::cp852("Kérdésazonosító nélküli sor kimaradt"))));
    const std::vector<std::string> ids = column(work() + "/dokr", "KAZON");
    ASSERT_EQ(ids.size(), questionsBefore + 2);
    EXPECT_THAT(std::vector<std::string>(ids.end() - 2, ids.end()), ElementsAre("7001", "7002"));
    const std::vector<std::string> filters = column(work() + "/dokr", "SZURO"), printed = column(work() + "/dokr", "NYOMT");
    EXPECT_EQ(filters.back(), "R");
    EXPECT_THAT(std::vector<std::string>(printed.end() - 2, printed.end()), ElementsAre("T", "F"));
    const std::vector<std::string> order = column(work() + "/valasz", "SORREND"), texts = column(work() + "/valasz", "SZOVEG");
    EXPECT_THAT(std::vector<std::string>(order.end() - 2, order.end()), ElementsAre("1", "2"));
    EXPECT_EQ(texts.back(), "Gyenge.");
}

TEST_F(ConversionTools, CodeListsOfTheFormTemplateBecomeFilesAndRows) {
    makeTable(work() + "/kodok", {"NEV C 50", "TABLA C 8", "NEV1 C 50", "OA C 20", "NEV2 C 100", "OB C 100"}, {});
    writeFile(work() + "/nav.enyk", UTF8TOANSI("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<form><MATRICES>"
                                               "<matrix name=\"szekhely_tipus\"><item value=\"1=Belföldi\"/><item value=\"2=Külföldi\"/></matrix>"
                                               "<matrix name=\"orszagkod\"><item value=\"HU=Magyarország\"/></matrix>"
                                               "<matrix name=\"../../kifele\"><item value=\"x=y\"/></matrix>"
                                               "</MATRICES></form>"));
    std::unique_ptr<ToolRun> r = run("XML_KIOLVAS");
    EXPECT_EQ(closing(*r), "Kész: 2 lista, 3 tétel");
    EXPECT_THAT(r->lines(), Contains(StartsWith(term::cp852("Fájlnévnek nem alkalmas listanév"))));
    EXPECT_EQ(readFile(work() + "/szekhely_tipus.csv"), term::cp852("1;Belföldi\r\n2;Külföldi\r\n")) << "in the program's code page";
    EXPECT_FALSE(fs::exists(path0 + "/kifele.csv"));
    EXPECT_THAT(column(work() + "/kodok", "TABLA"), ElementsAre("KTJELLEG", "KTJELLEG", "ORSZAG"));
    EXPECT_THAT(column(work() + "/kodok", "OA"), ElementsAre("1", "2", "HU"));
    EXPECT_THAT(column(work() + "/kodok", "OB"), ElementsAre("Belföldi", "Külföldi", "Magyarország"));

    writeFile(work() + "/nav.enyk", "<form><MATRICES><matrix name=\"a\">");
    r = run("XML_KIOLVAS");
    EXPECT_TRUE(r->failed());
    EXPECT_THAT(closing(*r), StartsWith("A nyomtatványsablon nem olvasható: nav.enyk"));
}

TEST_F(ConversionTools, QuestionnaireDumpShowsQuestionsWithTheirAnswers) {
    const std::unique_ptr<ToolRun> r = run("DOK_TXT", {"V"});
    EXPECT_EQ(closing(*r), "dok_txt kész.");
    std::vector<std::string> lines;
    std::istringstream text(ANSITOUTF8(readFile(work() + "/konyvvizsg.txt")));
    for (std::string line; std::getline(text, line);) lines.push_back(line.substr(0, line.size() - (line.ends_with('\r') ? 1 : 0)));
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0],
              "Szuro|Fejezet|Tema|Kerdes|Fejezet név|Kazon|Fej_nev_nyomtat|egyeb_par_Zsu|Kotelezo fejezet|help_azonosito|dokhelp|"
              "gyorskitöltés|Vazon|Valasz sorrend|Kimarad a valasz|Tavalyi valasz|valasz_nev|valasz_nev_nyomtat|"
              "szoveg_nem módosítható|Tartalom|Tábla|Ellenőrzés|hiba_kif|");
    for (const std::string& l : lines) EXPECT_EQ(std::count(l.begin(), l.end(), '|'), 23) << l;
    // The answer 8500 of question 1600 under its question, the question id in its column.
    EXPECT_THAT(lines, Contains(StartsWith("|||||1600|||||||8500|")));
    EXPECT_FALSE(fs::exists(work() + "/kieg.txt")) << "only the questionnaire chosen";
    EXPECT_TRUE(run("DOK_TXT", {"X"})->failed());
}

TEST_F(ConversionTools, TextsWithDoubleBlanksAreOpenedAndSavedWhenConfirmed) {
    makeTableLike(path0 + "/munka/ellenorz", path2 + "/ellenorz",
                  {{{"TABLA", Value("MA")}, {"SEGIT", Value("egy ketto")}},
                   {{"TABLA", Value("MA")}, {"SEGIT", Value("egy  ketto")}},
                   {{"TABLA", Value("MA")}, {"SEGIT", Value("harom  negy")}}});
    // The second text is edited and saved (F10), the third left with Esc; the first has no
    // double blank and is not shown.
    term->key(term::K_CTRL_PGDN).type("!").key(term::K_F10).type("x").key(term::K_ESC);
    EXPECT_EQ(closing(*run("SZOKOZOK")), "Kész: 1 szöveg javítva");
    EXPECT_THAT(column(path0 + "/munka/ellenorz", "SEGIT"), ElementsAre("egy ketto", "egy  ketto!", "harom  negy"));
}

TEST_F(ConversionTools, PageCodesConditionsAndMapRulesAreRewritten) {
    makeTableLike(work() + "/lapok", etalon + "/lapok",
                  {{{"TABLA", Value("EF")}, {"LAP", Value("EFH")}}, {{"TABLA", Value("TF")}, {"LAP", Value("DF1")}},
                   {{"TABLA", Value("YEF")}, {"LAP", Value("MA")}}});
    EXPECT_EQ(closing(*run("FLEVETEL")), "Kész: 2 rekord");
    EXPECT_THAT(column(work() + "/lapok", "TABLA"), ElementsAre("E", "T", "YEF"));
    EXPECT_THAT(column(work() + "/lapok", "LAP"), ElementsAre("EH", "DF1", "MA"));

    const std::string bar = "│";
    makeTableLike(work() + "/valasz", etalon + "/valasz",
                  {{{"KAZON", Value(1)}, {"KIMARAD", Value(term::cp852(bar + "MIKRO" + bar + "EGYSZ,"))}, {"VEGREHAJT", Value(term::cp852(bar))}},
                   {{"KAZON", Value(2)}, {"KIMARAD", Value(";;A;B;")}, {"VEGREHAJT", Value("C")}}});
    EXPECT_EQ(closing(*run("ATIR")), "Kész: 2 rekord");
    EXPECT_THAT(column(work() + "/valasz", "KIMARAD"), ElementsAre("MIKRO;EGYSZ", "A;B"));
    EXPECT_THAT(column(work() + "/valasz", "VEGREHAJT"), ElementsAre("", "C"));

    const std::vector<std::string> map = {"EAZON C 20", "OSZLOP C 5", "KIF M 10", "KIMARAD C 100", "VEGREHAJT C 100"};
    makeTable(work() + "/tr_old", map,
              {{Value("0A0001C0001AA"), Value("TO"), Value("K1"), Value("X"), Value("Y")},
               {Value("0A0002C0001AAZZ"), Value("EO"), Value("K2")}});
    makeTable(work() + "/tr_uj", map, {{Value("0A0001C0001AA")}, {Value("0A0002C0001AAQQ")}, {Value("0B0001C0001AA")}});
    EXPECT_EQ(closing(*run("OLD_UJ")), "Kész: 2 átvéve, 1 nincs a régiben");
    EXPECT_THAT(column(work() + "/tr_uj", "KIF"), ElementsAre("K1", "K2", ""));
    EXPECT_THAT(column(work() + "/tr_uj", "OSZLOP"), ElementsAre("TO", "EO", ""));
    EXPECT_THAT(column(work() + "/tr_uj", "VEGREHAJT"), ElementsAre("Y", "", ""));
}

TEST_F(ConversionTools, TablesAreRemovedSplitAndRenumbered) {
    for (const char* t : {"tablafej", "tabfej", "tabla", "cellak"}) copyTable(etalon + "/" + t, work() + "/" + t);
    const auto row = [](const char* table, const char* id, int order) {
        return Fields{{"TABLA", Value(table)}, {"SORAZ", Value(id)}, {"SORREND", Value(order)}};
    };
    makeTableLike(work() + "/tabla", etalon + "/tabla",
                  {row("TG", "R1", 5), row("TG", "R2", 7), row("TG", "R3", 20), row("D50", "1", 1), row("TZ", "Z1", 1), row("TZA", "Z2", 2)});
    const auto page = [](int order, int first, int last, int start) {
        return Fields{{"TABLA", Value("TG")}, {"SORREND", Value(order)}, {"ELSO", Value(first)}, {"UTOLSO", Value(last)}, {"KEZDO", Value(start)}};
    };
    makeTableLike(work() + "/lapok", etalon + "/lapok", {page(2, 20, 20, 100), page(1, 1, 10, 10)});
    EXPECT_EQ(closing(*run("ATSZAMOZO")), "Kész: 3 rekord");
    EXPECT_THAT(column(work() + "/tabla", "SORREND"), ElementsAre("10", "20", "100", "1", "1", "2"));
    EXPECT_THAT(column(work() + "/tabla", "EREDETI"), ElementsAre("5", "7", "20", "0", "0", "0"));
    EXPECT_THAT(column(work() + "/lapok", "VEGE"), ElementsAre("100", "20"));
    EXPECT_THAT(column(work() + "/lapok", "ELSO"), ElementsAre("100", "10"));

    copyTable(path2 + "/atadas", work() + "/atadas");
    EXPECT_FALSE(run("D50_D51_TOROL")->failed());
    EXPECT_THAT(column(work() + "/tabla", "TABLA"), ElementsAre("TG", "TG", "TG", "TZ", "TZA"));

    const std::unique_ptr<ToolRun> split = run("TZ_KIEMEL");
    EXPECT_FALSE(split->failed()) << closing(*split);
    EXPECT_THAT(column(work() + "/tz_t", "SORAZ"), ElementsAre("Z1", "Z2"));
    EXPECT_THAT(column(work() + "/tabla", "TABLA"), ElementsAre("TG", "TG", "TG"));
    EXPECT_TRUE(fs::exists(work() + "/tz_fej.dbf"));

    // Renaming a family: the target's own rows go first, so that no code is there twice.
    makeTableLike(work() + "/cellak", etalon + "/cellak", {{{"TABLA", Value("TR")}, {"SORAZ", Value("R9")}}});
    EXPECT_EQ(closing(*run("ATALAKIT_KIVA", {"tg", "tr"})), "Kész: 3 rekord");
    EXPECT_THAT(column(work() + "/tabla", "TABLA"), ElementsAre("TR", "TR", "TR"));
    EXPECT_THAT(column(work() + "/cellak", "TABLA"), ElementsAre());
    EXPECT_TRUE(run("ATALAKIT_KIVA", {"TR", "T/"})->failed());

    const auto field = [](const char* group, const char* id) { return Fields{{"TABLA", Value(group)}, {"EAZON", Value(id)}}; };
    makeTableLike(work() + "/apeh", path2 + "/apeh",
                  {field("TR", "0A0001"), field("TR", "1B0002"), field("TR", "0A0003"), field("TR", "AB0001"), field("TRIMPORT", "0A0004")});
    EXPECT_EQ(closing(*run("APEH_SZETBONT")), "Kész: 4 tábla");
    EXPECT_THAT(column(work() + "/pk6420a", "EAZON"), ElementsAre("0A0001", "0A0003"));
    EXPECT_THAT(column(work() + "/pk6421b", "EAZON"), ElementsAre("1B0002"));
    EXPECT_THAT(column(work() + "/pk642_rest", "EAZON"), ElementsAre("AB0001"));
    EXPECT_THAT(column(work() + "/pk642_imp", "EAZON"), ElementsAre("0A0004"));
}

TEST_F(ConversionTools, NamesFromOutsideStayInTheirFolder) {
    for (const char* hostile : {"../standard/x.txt", "/etc/passwd", "a/b.txt", ".."}) {
        const std::unique_ptr<ToolRun> r = run("RDOKFELTOLT", {hostile});
        EXPECT_THAT(closing(*r), StartsWith("Csak fájlnév adható meg")) << hostile;
    }
}

}  // namespace
}  // namespace vemo::tools
