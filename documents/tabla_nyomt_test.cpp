// A document table rendered into the list image, its print conditions and correction rows.
#include "documents/tabla_nyomt.h"

#include "documents/demo_notes_fixture.h"
#include "documents/elokeszit.h"
#include "documents/tablak_nyomtatasa.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/keys.h"
#include "domain/cegpar.h"

namespace vemo {
namespace {

class TableRendering : public DemoNotesTest {
protected:
    // D900: a code, a text, last year and this year; the totals row sums column D.
    void SetUp() override {
        DemoNotesTest::SetUp();
        NYPMOD("ejel", term::cp852("szóköz"), "sep");
        NYPMOD("tjel", term::cp852("vessző"), "sep");
        docTable("D900", "CCNN", {3, 12, 10, 10},
                 {{"1", 1, "ABCD", "", ""},
                  {"2", 2, "ABCD", "   *", ""},
                  {"3", 3, "AB", "  --", ""},
                  {"4", 4, "ABCD", "", ""},
                  {"800000", 5, "", "", ""},
                  {"999999", 6, "AB", "  - ", ""}},
                 {{"NEVNYOMT", Value(true)}, {"OSSZESEN", Value("   I")}});
        for (const auto& [cellId, text] : std::vector<std::pair<std::string, std::string>>{
                 {"2B", "Megnevezés"}, {"2C", "Előző év"}, {"2D", "Tárgyév"}, {"XX", "Próba táblázat"}})
            record("tabfej", {{"TABLA", Value("D900")}, {"FEJCELLA", Value(cellId)}, {"NEVM", Value(term::cp852(text))}});
        cell("D900", "1", "A", Value("1."));
        cell("D900", "1", "B", Value("Rövid"));
        cell("D900", "1", "C", Value(1234567));
        cell("D900", "2", "A", Value("2."));
        cell("D900", "2", "B", Value("Hosszabb megnevezés"));
        cell("D900", "2", "C", Value(5));
        cell("D900", "2", "D", Value(-0.8989));
        cell("D900", "3", "B", Value("Csak szöveg"));
        cell("D900", "4", "B", Value("Rejtett"));
        cell("D900", "999999", "B", Value("Összesen"));
        // The print condition of single rows hides row 4.
        record("ellenorz", {{"TABLA", Value("D900")}, {"SORAZ", Value("NEMNULLA")}, {"ELL", Value("N")}, {"KIF", Value("'?' <> '4'")}},
               path2);
    }
};

std::string centred(const std::string& utf8) {
    const std::string s = term::cp852(utf8);
    const size_t left = (kListaSzel - s.size()) / 2;
    return term::toUtf8(std::string(left, ' ') + s);
}

TEST_F(TableRendering, TitleHeadersRowsAndRulesCentredUnderTheQuestion) {
    ASSERT_TRUE(TABLANYOMT("D900", 2, 77));
    const std::string rule = "───┼────────────┼──────────┼──────────";
    std::vector<std::string> expected{
        "",
        "Próba táblázat",
        centred("    " " Megnevezés " " " " Előző év " " " " Tárgyév  " " "),
        centred(rule + "─"),
        centred("1. │Rövid       │ 1 234 567│         0 "),
        centred(rule + "─"),
        centred("   │Hosszabb    │          │           "),
        centred("2. │megnevezés  │         5│    *      "),
        centred(rule + "─"),
        centred("   │Csak szöveg │    -     │    -      "),
        centred(rule + "─"),
        centred("   │Összesen    │    -     │         0 "),
        centred(rule + "─"),
        "",
        "",
    };
    std::vector<std::string> got;
    for (const std::string& t : texts()) got.push_back(term::toUtf8(t));
    for (std::string& e : expected) e.erase(e.find_last_not_of(' ') + 1);
    EXPECT_EQ(got, expected);
    for (size_t i = 0; i + 2 < listaKep().size(); ++i) EXPECT_EQ(idOf(i), 77) << i;
    EXPECT_EQ(idOf(listaKep().size() - 1), 0);
}

TEST_F(TableRendering, PrintConditionsDecideWhetherAndWhatPrints) {
    // Mode 1 prints a filled table only.
    docTable("D920", "CN", {10, 10}, {{"1", 1, "AB", "", ""}});
    EXPECT_FALSE(TABLANYOMT("D920", 1, 77));
    EXPECT_TRUE(listaKep().empty());
    EXPECT_TRUE(TABLANYOMT("D900", 1, 77));
    EXPECT_FALSE(TABLANYOMT("D404", 2, 77)) << "no header";
    // A table-level condition that fails, and one that names another table to print.
    record("ellenorz", {{"TABLA", Value("D900")}, {"SORAZ", Value("NYOMTFELT")}, {"ELL", Value("N")}, {"KIF", Value(".F.")}}, path2);
    HASHTABLATOROL("osszes");
    EXPECT_TRUE(ELOKESZIT("D900", 2).table.empty());
    EXPECT_EQ(ELOKESZIT("D900", 0).table, tableKey("D900")) << "mode 0 loads without conditions";
}

TEST_F(TableRendering, ATableWiderThanTheListKeepsItsLastColumns) {
    // Four columns of 40: the last one starts past the list width.
    docTable("D930", "CCCC", {40, 40, 40, 40}, {{"1", 1, "ABCD", "", ""}});
    cell("D930", "1", "A", Value("Első"));
    cell("D930", "1", "D", Value("Negyedik"));
    ASSERT_TRUE(TABLANYOMT("D930", 2, 77));
    bool lastColumn = false;
    for (const std::string& t : texts()) {
        EXPECT_LE(t.size(), 4u * 41u);
        lastColumn = lastColumn || term::toUtf8(t).find("Negyedik") != std::string::npos;
    }
    EXPECT_TRUE(lastColumn);
}

TEST_F(TableRendering, HiddenRowsAreMarkedForTheWritersAndClearedAgain) {
    const NyomtatandoTabla t = ELOKESZIT("D900", 2);
    EXPECT_EQ(t.hidden, (std::set<std::string>{rowKey("4")}));
    const auto hiddenOnDisk = [this] {
        std::set<std::string> ids;
        table::WorkArea& r = use(folder + "/tabla", "TABLAREAD");
        for (r.goTop(); !r.eof(); r.skip(1))
            if (r.getField(r.fieldPos("KIHAGY")).asLogical()) ids.insert(fieldText(r, "SORAZ"));
        table::areas().close(r.number());
        return ids;
    };
    EXPECT_EQ(hiddenOnDisk(), (std::set<std::string>{"4"}));
    ELOKESZIT("D900", 0);
    EXPECT_TRUE(hiddenOnDisk().empty());
}

TEST_F(TableRendering, CorrectionRowsWithoutDataLeaveTheTableOut) {
    docTable("D910", "CN", {10, 10}, {{"1", 1, "AB", "", "KORREKCIO"}, {"2", 2, "AB", "", "KORREKCIO"}});
    docTable("D911", "CN", {10, 10}, {{"1", 1, "AB", "", ""}});
    EXPECT_FALSE(KORREKCIOS_TABLA_VIZSG("D910"));
    EXPECT_TRUE(KORREKCIOS_TABLA_VIZSG("D911")) << "no correction rows";
    cell("D910", "2", "B", Value(12));
    HASHTABLATOROL("osszes");
    EXPECT_TRUE(KORREKCIOS_TABLA_VIZSG("D910"));
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

TEST_F(TableRendering, ATablePreviewHandsTheWriterItsTableAndLetter) {
    static std::string seen;
    StandIn writer("RTFNYOMT", [](Args&) -> Value {
        seen = std::string(memvars().find("_DOK")->asText()) + "|" + std::string(memvars().find("TABLAKOD")->asText()) + "|" +
               std::to_string(memvars().find("_TJEGYZEK")->asInt()) + "|" + std::to_string(listaKep().size());
        return {};
    });
    term->keys({term::K_F2, term::K_ESC});
    TABLANY("T", "D900");
    EXPECT_EQ(seen, "T|D900|2|17") << "mode 0: every row, the hidden one too";
    EXPECT_EQ(memvars().find("TABLAKOD"), nullptr) << "the print context ends with the preview";
}

}  // namespace
}  // namespace vemo
