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
#include "shell/program_folder_fixture.h"
#include "tools/maintenance_run.h"
#include "tools/rule_conversions.h"
#include "tools/table_text.h"

namespace vemo::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Fields of a fixture table: "NAME C 10", "NAME N 4", "NAME M 10", "NAME L 1".
table::FieldDesc fixtureField(const std::string& spec) {
    std::istringstream in(spec);
    table::FieldDesc f;
    int length = 0;
    in >> f.name >> f.type >> length;
    f.length = static_cast<uint16_t>(length);
    return f;
}

class ConversionTools : public ProgramFolderTest {
protected:
    std::string work() const { return path0 + "/fejleszt"; }

    // A table of the fields with the records (values in field order; fewer values leave the
    // rest empty).
    void makeTable(const std::string& path, const std::vector<std::string>& fields, const std::vector<std::vector<Value>>& records) {
        fs::create_directories(fs::path(path).parent_path());
        TableText t;
        for (const std::string& f : fields) t.fields.push_back(fixtureField(f));
        for (const std::vector<Value>& values : records) {
            TableText::Record r;
            for (size_t i = 0; i < t.fields.size(); ++i) {
                const char type = t.fields[i].type;
                const Value blank = type == 'N' ? Value(0) : type == 'L' ? Value(false) : Value(std::string());
                r.values.push_back(i < values.size() ? values[i] : blank);
            }
            t.records.push_back(std::move(r));
        }
        writeTable(t, path + ".dbf");
    }
    void copyTable(const std::string& from, const std::string& to) {
        fs::create_directories(fs::path(to).parent_path());
        for (const char* ext : {".dbf", ".fpt"})
            if (fs::exists(from + ext)) fs::copy(from + ext, to + ext, fs::copy_options::overwrite_existing);
    }
    void writeFile(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A column of the live (not deleted) records, trimmed, as UTF-8.
    static std::vector<std::string> column(const std::string& path, const std::string& field) {
        const TableText t = readTable(path + ".dbf");
        size_t pos = t.fields.size();
        for (size_t i = 0; i < t.fields.size(); ++i)
            if (t.fields[i].name == field) pos = i;
        EXPECT_LT(pos, t.fields.size()) << field;
        std::vector<std::string> out;
        for (const TableText::Record& r : t.records) {
            if (r.deleted || pos >= t.fields.size()) continue;
            const Value& v = r.values[pos];
            std::string text = v.isNumber() ? std::to_string(v.asInt()) : v.isLogical() ? (v.asLogical() ? "T" : "F") : std::string(v.asText());
            while (!text.empty() && text.back() == ' ') text.pop_back();
            out.push_back(term::toUtf8(text));
        }
        return out;
    }
    std::unique_ptr<ToolRun> run(const char* name, std::vector<std::string> args = {}) {
        for (std::string& a : args) a = term::cp852(a);
        std::unique_ptr<ToolRun> r = runTool(name, args);
        EXPECT_TRUE(r) << name;
        return r;
    }
    static std::string closing(const ToolRun& r) { return term::toUtf8(r.closing()); }
};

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
    makeTable(work() + "/ellenorz", {"TABLA C 8", "SORAZ C 10", "ELL C 1", "KIF M 10", "SZKIF M 10", "SZO C 5", "VEGREHAJT C 100"},
              {{Value("MA"), Value("K1"), Value("B"), Value(""), Value("S('','K2','D')+S('','K3','D')"), Value("D"), Value(";BESZ-T;")},
               {Value("MA"), Value("K1"), Value("K"), Value("S('','K2','D')=0"), Value(""), Value(""), Value("MIKRO")}});
    EXPECT_FALSE(run("UJKIEGKOD")->failed());
    EXPECT_THAT(column(work() + "/ellenorz", "SZKIF"), ElementsAre("s('','K2','TO')+s('','K3','TO')", ""));
    EXPECT_THAT(column(work() + "/ellenorz", "SZO"), ElementsAre("TO", ""));
    EXPECT_THAT(column(work() + "/ellenorz", "KIF"), ElementsAre("", "S('','K2','D')=0"));

    makeTable(work() + "/valtas", {"AZON C 1", "ATADO_T C 1", "KIF M 10"},
              {{Value("T"), Value("M"), Value("TS('M','K1','','D')")},
               {Value("T"), Value("J"), Value("TS('M','K1','','D')")},
               {Value("T"), Value(""), Value("TS('M','K1','','D')")}});
    EXPECT_FALSE(run("UJJKOD")->failed());
    EXPECT_THAT(column(work() + "/valtas", "KIF"),
                ElementsAre("ts('M','K1','','TO')", "TS('M','K1','','D')", "TS('M','K1','','D')"));
}

TEST_F(ConversionTools, FormFieldListsAreComparedWithTheMap) {
    makeTable(path0 + "/anyk/apeh", {"TABLA C 8", "EAZON C 20", "KOD C 10", "APEH_NEV C 100", "IMPKIF C 60"},
              {{Value("TR"), Value("0A0001C0001AA"), Value("RÉGI")}});
    writeFile(path0 + "/anyk/1429.csv", "1,K01," + UTF8TOANSI("Árbevétel") + ",N,15,01,02,c,x,y,0A0001C0001AA\r\n" +
                                            "2,K02," + UTF8TOANSI("Új mező") + ",N,15,01,03,c,x,y,0A0001C0002AA\r\n");
    std::unique_ptr<ToolRun> r = run("CSVFELDTAO");
    EXPECT_EQ(closing(*r), "Kész: 1 talált, 1 uj");
    const std::string map = path0 + "/anyk/apeh";
    EXPECT_THAT(column(map, "KOD"), ElementsAre("K01", "K02"));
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
    writeFile(work() + "/nav.enyk", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<form><MATRICES>"
                                    "<matrix name=\"szekhely_tipus\"><item value=\"1=Bel" + UTF8TOANSI("föld") + "i\"/>"
                                    "<item value=\"2=Külföldi\"/></matrix>"
                                    "<matrix name=\"orszagkod\"><item value=\"HU=Magyarorsz" + UTF8TOANSI("á") + "g\"/></matrix>"
                                    "<matrix name=\"../../kifele\"><item value=\"x=y\"/></matrix>"
                                    "</MATRICES></form>");
    std::unique_ptr<ToolRun> r = run("XML_KIOLVAS");
    EXPECT_EQ(closing(*r), "Kész: 2 lista, 3 tétel");
    EXPECT_THAT(r->lines(), Contains(StartsWith(term::cp852("Fájlnévnek nem alkalmas listanév"))));
    EXPECT_EQ(term::toUtf8(readFile(work() + "/szekhely_tipus.csv")), "1;Belföldi\r\n2;Külföldi\r\n");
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
    makeTable(path0 + "/munka/ellenorz", {"TABLA C 8", "SEGIT M 10"},
              {{Value("MA"), Value("egy ketto")}, {Value("MA"), Value("egy  ketto")}, {Value("MA"), Value("harom  negy")}});
    // The second text is edited and saved (F10), the third left with Esc; the first has no
    // double blank and is not shown.
    term->key(K_CTRL_PGDN).type("!").key(K_F10).type("x").key(K_ESC);
    EXPECT_EQ(closing(*run("SZOKOZOK")), "Kész: 1 szöveg javítva");
    EXPECT_THAT(column(path0 + "/munka/ellenorz", "SEGIT"), ElementsAre("egy ketto", "egy  ketto!", "harom  negy"));
}

TEST_F(ConversionTools, PageCodesConditionsAndMapRulesAreRewritten) {
    makeTable(work() + "/lapok", {"TABLA C 8", "LAP C 8"},
              {{Value("EF"), Value("EFH")}, {Value("TF"), Value("DF1")}, {Value("YEF"), Value("MA")}});
    EXPECT_EQ(closing(*run("FLEVETEL")), "Kész: 2 rekord");
    EXPECT_THAT(column(work() + "/lapok", "TABLA"), ElementsAre("E", "T", "YEF"));
    EXPECT_THAT(column(work() + "/lapok", "LAP"), ElementsAre("EH", "DF1", "MA"));

    const std::string bar = "│";
    makeTable(work() + "/valasz", {"KAZON N 4", "KIMARAD C 100", "VEGREHAJT C 100"},
              {{Value(1), Value(term::cp852(bar + "MIKRO" + bar + "EGYSZ,")), Value(term::cp852(bar))},
               {Value(2), Value(";;A;B;"), Value("C")}});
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
    const std::vector<std::string> rowFields = {"TABLA C 8", "SORAZ C 10", "SORREND N 6", "EREDETI N 6"};
    makeTable(work() + "/tabla", rowFields,
              {{Value("TG"), Value("R1"), Value(5)}, {Value("TG"), Value("R2"), Value(7)}, {Value("TG"), Value("R3"), Value(20)},
               {Value("D50"), Value("1"), Value(1)}, {Value("TZ"), Value("Z1"), Value(1)}, {Value("TZA"), Value("Z2"), Value(2)}});
    makeTable(work() + "/lapok", {"TABLA C 8", "SORREND N 3", "ELSO N 6", "UTOLSO N 6", "KEZDO N 6", "VEGE N 6"},
              {{Value("TG"), Value(2), Value(20), Value(20), Value(100)}, {Value("TG"), Value(1), Value(1), Value(10), Value(10)}});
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

    makeTable(work() + "/apeh", {"TABLA C 8", "EAZON C 20"},
              {{Value("TR"), Value("0A0001")}, {Value("TR"), Value("1B0002")}, {Value("TR"), Value("0A0003")},
               {Value("TR"), Value("AB0001")}, {Value("TRIMPORT"), Value("0A0004")}});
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
