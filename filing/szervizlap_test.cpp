// The service sheet: its lines composed from definition rows for company and form shapes, the
// cross-check totals, the sheets that are emptied, and the preview's layout.
#include "filing/szervizlap.h"

#include "domain/cegpar.h"
#include "domain/dokmod.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/keys.h"
#include "platform/values/date.h"
#include "tables/model_fixture.h"

namespace vemo {
namespace {

// Fixture for the tests: an empty `szlap` table in path2, the company members the composer reads,
// and `bevallas` opened under the alias SHEET, so that form() can append lines and the composer
// reads its current row.
class ServiceSheet : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Empties the definitions so each test's define() rows are the only ones a sheet is
        // composed from.
        empty(path2, "szlap");
        // Each member is added as an empty string so the composer finds every one; TAOKALK is then
        // overwritten with a logical false.
        for (const char* name : {"TAOKOD", "KOZH", "GF", "BESZOK", "VEGDAT", "TAOKALK", "KONYV"}) company->addMember(name, Value(""));
        company->setMember("TAOKALK", Value(false));
        DBOPEN("SHEET", "bevallas", folder, "bevallas");
    }
    // Closes SHEET and releases the export memvars that tests declare public, before the base
    // teardown, so a later test does not compose with an earlier test's XMLFILENEV, PDF_MELL or
    // ISMERETLEN.
    void TearDown() override {
        DBCLOSE("SHEET");
        for (const char* name : {"XMLFILENEV", "XMLAZ", "PDF_MELL", "ISMERETLEN"}) memvars().release(name);
        ModelTest::TearDown();
    }

    // One definition row; the defaults give a normal, non-fixed line with no mark, condition or
    // fixed value. `item` is written to FELTETEL.
    struct Def {
        Def(std::string sheet, int item, std::string label = {}, std::string mark = {}, std::string style = "N", bool fixed = false,
            std::string condition = {}, std::string fixedValue = {})
            : sheet(std::move(sheet)), item(item), label(std::move(label)), mark(std::move(mark)), style(std::move(style)),
              fixed(fixed), condition(std::move(condition)), fixedValue(std::move(fixedValue)) {}
        std::string sheet;
        int item;
        std::string label, mark, style;
        bool fixed;
        std::string condition, fixedValue;
    };
    void define(const std::vector<Def>& defs) {
        // SORREND runs 10, 20, 30, … in the order the rows are listed, so the listing order is the
        // line order. Labels and fixed values go through cp852 because the tests write UTF-8, and
        // every row gets the colour W+/B, which the check test reads back.
        int order = 0;
        for (const Def& d : defs)
            record(path2, "szlap", {{"AZONOSITO", Value(d.sheet)}, {"SORREND", Value(order += 10)}, {"FELTETEL", Value(d.item)},
                                    {"SZOVEG", Value(term::cp852(d.label))}, {"HIBAJEL", Value(d.mark)}, {"STILUS", Value(d.style)},
                                    {"FIXSOR", Value(d.fixed)}, {"FELTKIF", Value(d.condition)},
                                    {"FIXTART", Value(term::cp852(d.fixedValue))},
                                    {"SZIN", Value("W+/B")}});
    }
    // A line of the form list; the `bevallas` area stands on the last one added.
    void form(const std::string& code, std::vector<int> counts = {0, 0, 0, 0}, bool shown = true, const std::string& note = {}) {
        // Finds the work area by its alias, not by SHEET, so the appended line is the row the
        // composer reads.
        table::WorkArea& b = *table::areas().area(table::areas().aliasArea("bevallas"));
        b.append();
        const char* fields[] = {"BHIBA", "BFIGY", "KHIBA", "KFIGY"};
        // Padding to four lets a shorter or empty vector (FormItems passes {}) stand for zero
        // counts.
        counts.resize(4);
        b.putField(b.fieldPos("TABLA"), Value(code));
        b.putField(b.fieldPos("FILTER"), Value(shown));
        b.putField(b.fieldPos("SZOVEG"), Value(note));
        // BHIBA and BFIGY feed the internal check's error and warning lines. KHIBA and KFIGY feed
        // the cross-check lines and the KULSOELL totals.
        for (size_t i = 0; i < 4; ++i) b.putField(b.fieldPos(fields[i]), Value(counts[i]));
        // Releases the appended record while the area stays on it.
        b.unlockRecord(0);
    }
    // The labels and values of the composed sheet, "label=value" (marks as "(mark)").
    static std::vector<std::string> shown() {
        std::vector<std::string> out;
        // A mark becomes an entry of its own, as it stands above its line. Values are compared
        // after conversion from cp852 to UTF-8.
        for (const SzlapSor& l : szlapSorai()) {
            if (!l.jel.empty()) out.push_back(l.jel);
            std::string value = l.ertek;  // line breaks as "|"
            // Each CRLF becomes "|" so that a value of several lines compares as one string. The
            // search resumes at the "|" just written.
            for (size_t at = value.find("\r\n"); at != std::string::npos; at = value.find("\r\n", at)) value.replace(at, 2, "|");
            out.push_back(term::toUtf8(l.szoveg) + "=" + term::toUtf8(value));
        }
        return out;
    }
};

// One definition line (item 9, mark "!") is shown only for some company shapes. The id is given in
// lower case to show that any case is accepted.
TEST_F(ServiceSheet, OrganisationsOutsideTheElectronicRoute) {
    define({{"OBR", 9, "Nem adható be", "!"}});
    const struct {
        std::vector<std::pair<const char*, const char*>> members;
        bool listed;
    } cases[] = {
        {{{"TAOKOD", "G"}}, true},
        {{{"TAOKOD", "p"}}, true},
        {{{"TAOKOD", "S"}, {"GF", "113"}}, false},
        {{{"KOZH", "I"}, {"GF", "572"}}, true},
        {{{"KOZH", "N"}, {"GF", "572"}}, false},
        {{{"GF", "521"}}, true},  // a civil organisation
        {{{"GF", "581"}}, true},
        {{{"BESZOK", "V2"}, {"VEGDAT", "20060630"}}, true},
        {{{"BESZOK", "V3F"}, {"VEGDAT", "20060701"}}, false},
        // A liquidation without its date did not end before 1 July 2006.
        {{{"BESZOK", "V2"}, {"VEGDAT", ""}}, false},
        {{{"BESZOK", "N"}, {"VEGDAT", "20050101"}}, false},
    };
    for (const auto& c : cases) {
        // All five members are reset before each case so one case's settings do not leak into the
        // next.
        for (const char* name : {"TAOKOD", "KOZH", "GF", "BESZOK", "VEGDAT"}) member(name, Value(""));
        std::string trace;
        for (const auto& [name, value] : c.members) {
            member(name, Value(value));
            trace += std::string(name) + "=" + value + " ";
        }
        // A failure names the member settings of the case that failed.
        SCOPED_TRACE(trace);
        SZERVIZLAPOSSZEALLIT("obr");
        // A listed case gives the mark already in parentheses and the label with an empty value.
        // Otherwise the sheet has no lines at all.
        const std::vector<std::string> expected = c.listed ? std::vector<std::string>{"(!)", "Nem adható be="} : std::vector<std::string>{};
        EXPECT_EQ(shown(), expected);
    }
}

TEST_F(ServiceSheet, CheckLinesWithTheCrossCheckTotals) {
    define({{"ELL_LAP", 4, "Nyomtatvány:", "", "NB", true}, {"ELL_LAP", 2, "", "*", "N", true},
            {"ELL_LAP", 1, "Utolsó módosítás:", "", "N", true}});
    company->setMember("TAOKALK", Value(false));
    // The form's heading name carries a unit suffix; the composed sheet is expected to show only
    // "Mérleg".
    record(folder, "tabfej", {{"TABLA", Value("MA")}, {"FEJCELLA", Value("XX")}, {"NEVM", Value(term::cp852("Mérleg (1000HUF)"))}});
    head("MA", "CCN", 9, 11, {{"MEGYSEG", Value(1)}});
    // Counted: E1 (cross-checked), MA and the HUF tax sheet of a company reporting in thousands
    // of HUF; left out: the aid, the copy, the headings, the calculation without the
    // calculation module, and what the form list does not show.
    form("E1", {0, 0, 2, 1});
    form("MAH", {0, 0, 50, 50});
    form("XBESZ", {0, 0, 50, 50});
    form("KJ", {0, 0, 50, 50});
    form("TZ", {0, 0, 50, 50});
    form("E3", {0, 0, 50, 50}, false);
    form("MASEG", {0, 0, 50, 50});
    form("MA", {3, 1, 4, 2});
    // Stamps: E1's "kul" makes it the one cross-checked form; MA's "nyomt" stamp appears as the
    // last print date.
    MODKEZEL("E1", "kul", "2025.06.01 10:00");
    MODKEZEL("MA", "ell", "2025.06.01 10:00");
    MODKEZEL("MA", "nyomt", "2025.06.02 11:00");
    const KulsoEll cross = KULSOELL();
    // Worked totals: errors 2 (E1) + 50 (MAH) + 4 (MA) = 56; warnings 1 + 50 + 2 = 53. Three forms
    // are counted and one has been cross-checked.
    EXPECT_EQ(cross.hibak, 56);
    EXPECT_EQ(cross.figyelmeztetesek, 53);
    EXPECT_EQ(cross.szamolt, 3);
    EXPECT_EQ(cross.futtatott, 1);
    SZERVIZLAPOSSZEALLIT("ELL_LAP");
    // With 1 of the 3 counted forms cross-checked, the cross-check line is expected to read
    // "futtatva, de nem teljeskörű". The MA line's own counts are followed by the period totals.
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "Nyomtatvány:=Mérleg", "(*)", "Belső ellenőrzés:=futtatva", "Hibák száma:=3",
                           "Figyelmeztető üzenetek száma:=1", "(*)", "Külső összefüggések:=futtatva, de nem teljeskörű",
                           "Hibák száma:=4 (összes: 56)", "Figyelmeztető üzenetek száma:=2 (összes: 53)",
                           "Utolsó nyomtatás dátuma:=2025.06.02 11:00", "Utolsó módosítás:=2025.05.31 10:00"}));
    const std::vector<SzlapSor> lines = szlapSorai();
    const std::vector<bool> rules = [&] {
        std::vector<bool> r;
        for (const SzlapSor& l : lines) r.push_back(l.vonal);
        return r;
    }();
    // Nine flags for the eleven shown entries, because the two "(*)" marks belong to their lines
    // and are not lines themselves.
    EXPECT_EQ(rules, (std::vector<bool>{true, false, false, true, false, false, true, true, true}));
    EXPECT_EQ(lines[0].stilus, "NB");
    EXPECT_EQ(lines[1].szin, "W+/B");
    // A check sheet of fixed lines only is kept; any other such sheet is emptied.
    define({{"OBR", 0, "Fejléc", "", "N", true}, {"OBR", 8, "Azonosító:", "", "N", false}});
    SZERVIZLAPOSSZEALLIT("OBR");
    EXPECT_TRUE(szlapSorai().empty());
    memvars().declarePublic("XMLAZ") = Value("2529");
    SZERVIZLAPOSSZEALLIT("OBR");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Fejléc=", "Azonosító:=2529"}));
}

TEST_F(ServiceSheet, ExportItems) {
    // Records each folder lookup, showing when the composer asks for the file's folder and with
    // which argument.
    static std::string asked;
    StandIn folders("FILE_HOLVAN", [](Args& a) {
        asked += std::string(a[0].asText()) + " ";
        return Value("C:\\export\\anyk");
    });
    // The "ANYK*" rows come before the ANYKZ rows, and the ANYKG row is not on this sheet. The row
    // with the false condition "1 > 2" is dropped, and the row with a fixed value shows that
    // value.
    define({{"ANYK*", 5, "Program:"},
            {"ANYK*", 7},
            {"ANYKZ", 16},
            {"ANYKZ", 10, "Csatolmányok:"},
            {"ANYKZ", 12, "Hiányzó kötelező csatolmány"},
            {"ANYKZ", 14, "Van csatolmány"},
            {"ANYKZ", 11, "Okok:"},
            {"ANYKZ", 23, "Ismeretlen mezők:"},
            {"ANYKZ", 0, "Feltételes", "", "N", false, "1 > 2"},
            {"ANYKZ", 0, "Rögzített", "", "N", false, "", "érték"},
            {"ANYKG", 0, "Másik lap"}});
    NYPMOD("mastipus", "I", "obrxml");
    NYPMOD("hibas", "N", "obrxml");
    // Each unknown field is given on a row of the value; the shown value ends with a line break.
    memvars().declarePublic("ISMERETLEN") = Value::array({Value("MEZO1"), Value("MEZO2")});
    // No file written: no file lines.
    SZERVIZLAPOSSZEALLIT("anykz", {{true, "", "", term::cp852("Mérleg:")}, {false, "kieg.pdf", "/tmp/k.pdf", term::cp852("Kiegészítő melléklet:")}});
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "Program:=Vemo - Beszámoló 2025, verzió: 1.0",
                           "Csatolmányok:=Kiegészítő melléklet: kieg.pdf|",
                           "Hiányzó kötelező csatolmány=Mérleg:|", "Van csatolmány=",
                           "Okok:=Olyan beszámoló típust tölt ki, amelyet nem tudunk kombinációban átadni az OBR rendszernek.|",
                           "Ismeretlen mezők:=MEZO1|MEZO2|", "Rögzített=érték"}));
    // Without XMLFILENEV no file lines are composed and the folder is never looked up.
    EXPECT_EQ(asked, "");
    memvars().declarePublic("XMLFILENEV") = Value("minta_2529");
    memvars().declarePublic("PDF_MELL") = Value(true);
    // With a file name and PDF_MELL set, item 7 gives the .xml and .xcz names, each followed by
    // its folder, and asks ANYK_XML_XCZ once per file. The backslashes are shown as slashes.
    SZERVIZLAPOSSZEALLIT("ANYKZ", {});
    const std::vector<std::string> lines = shown();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5),
              (std::vector<std::string>{"Az .xml file neve:=minta_2529.xml", "Megtalálható:=C:/export/anyk",
                                        "Az .xcz file neve:=minta_2529.xcz", "Megtalálható:=C:/export/anyk"}));
    EXPECT_EQ(asked, "ANYK_XML_XCZ ANYK_XML_XCZ ");
    // The rule follows the first file's folder line, not its name line.
    EXPECT_TRUE(szlapSorai()[2].vonal);
    EXPECT_FALSE(szlapSorai()[1].vonal);
}

TEST_F(ServiceSheet, FormItems) {
    define({{"PKXML", 1, "Módosítva:"}, {"PKXML", 3, "Megjegyzés:"}, {"PKXML", 6, "Készült:"}, {"PKXML", 20, "Keltezés később:"},
            {"PKXML", 13, "Okok:"}, {"PKXML-NEM", 21, "Érintett sorok"}, {"PKXML-NEM", 24, "A sorok"}});
    head("MA", "CCC");
    // The note carries a "\x8D\n" break, which the sheet is expected to join into one run of text.
    form("MA", {}, true, term::cp852("Első sor") + "\x8D\n" + term::cp852("második"));
    // MA's record is kept so the later part can return to it after the copy is appended.
    const uint32_t ma = table::areas().area(table::areas().aliasArea("bevallas"))->recno();
    form("MASEG");
    record(folder, "cimek", {{"TIPUS", Value("KELT_OBR2")}, {"DATUM", Value("20991231")}});
    NYPMOD("kozhell", "I", "pkxml");
    // Fixed clock of 20 March 2026 at (14·60+5)·60000 ms, that is 14:05, as the "Készült" value
    // shows. The clock is restored right after so later code uses the real one.
    const Timestamp fixed{fromYmd(2026, 3, 20), (14 * 60 + 5) * 60000};
    setClockForTesting(&fixed);
    SZERVIZLAPOSSZEALLIT("PKXML");  // on the copy: the stamp and the note of its form
    setClockForTesting(nullptr);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Módosítva:=2025.05.31 10:00", "Megjegyzés:=Első sormásodik",
                                                 "Készült:=2026.03.20 14:05", "Keltezés később:=2099.12.31",
                                                 "Okok:=NEM ELLENŐRZÖTT közhasznúsági mellékletet szeretne exportálni.|"}));
    // The rows a form marks as affected, unless they say "nem érintett".
    row("MA", "RNY01X", 10, "ABC");
    // Only the row whose column C does not say "nem érintett" should count.
    cell("MA", "RNY01X", "C", Value(term::cp852("nem érintett")));
    row("MA", "A05X", 20, "ABC");
    cell("MA", "A05X", "C", Value(term::cp852("érintett")));
    // Returns the area to MA, so the sheet is composed for that form and not for the copy.
    table::areas().area(table::areas().aliasArea("bevallas"))->goTo(ma);
    SZERVIZLAPOSSZEALLIT("pkxml-nem");
    EXPECT_EQ(shown(), (std::vector<std::string>{"A sorok="}));
}

TEST_F(ServiceSheet, PreviewLayout) {
    const std::string sixty = "Hatvan karakter hosszú címke, amely két sorba törik a negyvennégy szélességen";
    // Lines set directly, without composing: a marked line with a rule after it, a label longer
    // than 44 columns, and a value of two lines.
    szlapBeallit({{"(!)", term::cp852("Rövid"), "", "N", false, true, "R"},
                  {"", term::cp852(sixty), "12", "N", false, false, ""},
                  {"", "Alap", "egy\r\nketto", "N", false, false, ""}});
    const std::vector<SzlapKepSor> image = szervizlapKep(szlapSorai());
    std::vector<std::string> texts;
    for (const SzlapKepSor& l : image) texts.push_back(term::toUtf8(l.szoveg));
    // Seven rows: the mark, "Rövid" (no value, wrapped at 80), the rule, then the long label in
    // two rows beside "12", then "Alap" beside "egy" and an empty label beside "ketto".
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "(!)");
    EXPECT_EQ(texts[1], "Rövid");
    std::string rule;
    for (int i = 0; i < 80; ++i) rule += "─";
    EXPECT_EQ(texts[2], rule);
    // The rule has no colour, while the other lines keep their own.
    EXPECT_EQ(image[2].szin, "");
    EXPECT_EQ(image[1].szin, "R");
    // The label at 44 (the longest, cut there), two blanks, the value at the longest value line's width.
    const auto line = [](std::string label, std::string value) {
        // The width is counted in cp852 bytes, so an accented letter takes one column. The value
        // width is 5, the length of "ketto", which is the longest value line.
        const auto pad = [](std::string s, size_t w) { return s + std::string(w - term::cp852(s).size(), ' '); };
        return pad(std::move(label), 44) + "  " + pad(std::move(value), 5);
    };
    EXPECT_EQ(texts[3], line("Hatvan karakter hosszú címke, amely két", "12"));
    EXPECT_EQ(texts[4], line("sorba törik a negyvennégy szélességen", ""));
    EXPECT_EQ(texts[5], line("Alap", "egy"));
    EXPECT_EQ(texts[6], line("", "ketto"));
}

// The preview re-separates an amount as the company prints it, but not the digits of a name:
// the program's version, a file, a folder read as they are written (the PDF and the RTF file
// show them the same way).
TEST_F(ServiceSheet, ANamesDigitsAreNotReseparated) {
    // A comma as the company's decimal separator: the amount "0.5" must show as "0,5", while "1.5"
    // and "v2.5" in names stay as written.
    NYPMOD("tjel", term::cp852("vessző"), "sep");
    define({{"ANYK*", 5, "Program:"}, {"ANYK*", 7}});
    StandIn folders("FILE_HOLVAN", [](Args&) { return Value("/mnt/v2.5/anyk"); });
    memvars().declarePublic("XMLFILENEV") = Value("minta_1.5");
    SZERVIZLAPOSSZEALLIT("ANYKZ");
    std::vector<SzlapSor> lines = szlapSorai();
    lines.push_back({"", "Amount", "0.5", "N", false, false, ""});
    std::string image;
    for (const SzlapKepSor& l : szervizlapKep(lines)) image += term::toUtf8(l.szoveg) + "\n";
    EXPECT_NE(image.find("Vemo - Beszámoló 2025, verzió: 1.0"), std::string::npos) << image;
    EXPECT_NE(image.find("minta_1.5.xml"), std::string::npos) << image;
    EXPECT_NE(image.find("/mnt/v2.5/anyk"), std::string::npos) << image;
    // The longest label, "Az .xml file neve:", is 18 columns. "Amount" is padded to 18 and two
    // blanks follow, which gives 14 blanks before "0,5".
    EXPECT_NE(image.find("Amount              0,5"), std::string::npos) << image;
}

// A value takes the line's room its labels leave: a file name beside short labels is not cut
// in two, and a long one wraps at the line's width.
TEST_F(ServiceSheet, AValueWrapsAtTheRoomItsLabelsLeave) {
    // The labels are 18 columns at most, so a value gets 80 − 18 − 2 = 60 columns. The
    // 36-character name fits, and the 85-character folder breaks after 60.
    const std::string name = "MINTA_ALA_PK-1142_12-17_03-11-23.xml", folder = "/home/konyveles/ugyfelek/" + std::string(60, 'x');
    const std::vector<SzlapKepSor> image = szervizlapKep({{"", "Az .xml file neve:", name, "N", false, false, "", true},
                                                           {"", term::cp852("Megtalálható:"), folder, "N", false, false, "", true}});
    std::vector<std::string> texts;
    for (const SzlapKepSor& l : image) texts.push_back(trimmed(term::toUtf8(l.szoveg)));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Az .xml file neve:  " + name);
    EXPECT_EQ(texts[1], "Megtalálható:       " + folder.substr(0, 60));
    EXPECT_EQ(texts[2], folder.substr(60));
    // Each row stays within the 80 columns: 18 + 2 + 60.
    for (const SzlapKepSor& l : image) EXPECT_LE(term::cp852(term::toUtf8(l.szoveg)).size(), 80u);
}

TEST_F(ServiceSheet, AnEmptySheetIsNotPreviewed) {
    szlapBeallit({});
    // Snapshots are taken when the terminal waits for a key; ESC is queued to dismiss the message.
    // The empty sheet shows "Üres lista." and returns without opening the preview.
    term->snapshotOnWait = true;
    term->key(term::K_ESC);
    SZERVIZLAPNYOMTAT("Szervizlap", "SZ");
    ASSERT_FALSE(term->snapshots.empty());
    EXPECT_NE(term->snapshots[0].find("Üres lista."), std::string::npos);
}

}  // namespace
}  // namespace vemo
