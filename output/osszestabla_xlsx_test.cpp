// The review workbook of the shipped template tables, read back by openpyxl and compared by
// template_workbook_peer.py with the template folder as dbfread reads it: sheets, headers,
// texts and types. The shipped answers carry no tables yet, so the case attaches some: two
// statement forms and a small table with every kind of cell.
#include "output/osszestabla_xlsx.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/process.h"
#include "platform/sys/test_support.h"
#include "platform/values/hash.h"
#include "platform/term/keys.h"
#include "shell/program_folder_fixture.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class TemplateWorkbook : public ProgramFolderTest {
protected:
    // The first answer of the first question of a questionnaire that has one.
    int firstAnswer(const std::string& questionnaire) {
        table::WorkArea& dok = use(etalon + "/" + questionnaire, "DOKFIXTURE");
        table::WorkArea& answers = use(etalon + "/valasz", "VALASZFIXTURE");
        int found = 0;
        for (dok.goTop(); !dok.eof() && !found; dok.skip(1)) {
            const int kazon = dok.getField(dok.fieldPos("KAZON")).asInt();
            if (!kazon) continue;
            for (answers.goTop(); !answers.eof(); answers.skip(1))
                if (answers.getField(answers.fieldPos("KAZON")).asInt() == kazon) {
                    found = answers.getField(answers.fieldPos("VAZON")).asInt();
                    break;
                }
        }
        table::areas().close(dok.number());
        table::areas().close(answers.number());
        return found;
    }

    void append(const std::string& name, const std::vector<std::vector<std::pair<std::string, Value>>>& records) {
        use(etalon + "/" + name, "APPENDFIXTURE");
        for (const auto& r : records) addRow("APPENDFIXTURE", r);
        table::areas().close(table::areas().aliasArea("APPENDFIXTURE"));
    }

    // A table with a text, a date, a year-month and a numeric column, a group caption over
    // the date and the year-month, a separator row, a row of its own types and a cell of a
    // row the table does not have (its id the start of a row's id: it must not reach that row).
    void smallTable() {
        const auto t = [](const char* s) { return Value(term::cp852(s)); };
        append("tablafej", {{{"TABLA", Value("DTESZT")}, {"TABLANEV", t("Próba")}, {"TIPUS", Value("CDRN")},
                             {"HOSSZ", Value("030010006015")}, {"MERET", Value("030010007015")},
                             {"FEJSOR1B", Value("BC")}}});
        append("tabfej", {{{"TABLA", Value("DTESZT")}, {"FEJCELLA", Value("XX")}, {"NEVM", t("Próba tábla")}},
                          {{"TABLA", Value("DTESZT")}, {"FEJCELLA", Value("1B")}, {"NEVM", t("Időszak")}},
                          {{"TABLA", Value("DTESZT")}, {"FEJCELLA", Value("2A")}, {"NEVM", t("Megnevezés")}},
                          {{"TABLA", Value("DTESZT")}, {"FEJCELLA", Value("2B")}, {"NEVM", t("Kelte")}},
                          {{"TABLA", Value("DTESZT")}, {"FEJCELLA", Value("2C")}, {"NEVM", t("Hónap")}},
                          {{"TABLA", Value("DTESZT")}, {"FEJCELLA", Value("2D")}, {"NEVM", t("Összeg")}}});
        append("tabla", {{{"TABLA", Value("DTESZT")}, {"SORAZ", Value("01")}, {"SORREND", Value(1)}},
                         {{"TABLA", Value("DTESZT")}, {"SORAZ", Value("800000")}, {"SORREND", Value(2)}},
                         {{"TABLA", Value("DTESZT")}, {"SORAZ", Value("02")}, {"SORREND", Value(3)}, {"TIPUS", Value("CCRN")}}});
        append("cellak", {{{"TABLA", Value("DTESZT")}, {"SORAZ", Value("01")}, {"CELLA", Value("A")}, {"SZM", t("Árvíztűrő tükörfúrógép")}},
                          {{"TABLA", Value("DTESZT")}, {"SORAZ", Value("01")}, {"CELLA", Value("B")}, {"SZM", Value("2025.12.31")}},
                          {{"TABLA", Value("DTESZT")}, {"SORAZ", Value("01")}, {"CELLA", Value("C")}, {"SZM", Value("202503")}},
                          {{"TABLA", Value("DTESZT")}, {"SORAZ", Value("01")}, {"CELLA", Value("D")}, {"ERTEK", Value(1234)}},
                          {{"TABLA", Value("DTESZT")}, {"SORAZ", Value("800000")}, {"CELLA", Value("A")}, {"SZM", t("elválasztó")}},
                          {{"TABLA", Value("DTESZT")}, {"SORAZ", Value("0")}, {"CELLA", Value("A")}, {"SZM", t("sor nélküli cella")}},
                          {{"TABLA", Value("DTESZT")}, {"SORAZ", Value("02")}, {"CELLA", Value("A")}, {"SZM", t("  szóközök  ")}},
                          {{"TABLA", Value("DTESZT")}, {"SORAZ", Value("02")}, {"CELLA", Value("B")}, {"SZM", t("szöveg a dátum helyén")}}});
    }

    std::string peer(const std::string& workbook) {
        sys::RunOptions o;
        o.collectOutput = true;
        const sys::RunResult r = sys::runProgram(
            {"/usr/bin/python3", VEMO_TEST_SOURCE_DIR "/template_workbook_peer.py", etalon, workbook}, o);
        EXPECT_TRUE(r.started && r.exitCode == 0) << r.output;
        return r.output;
    }
};

TEST_F(TemplateWorkbook, EveryAttachedTableAsTheTemplateHoldsIt) {
    const int notes = firstAnswer("dokk"), audit = firstAnswer("dokv");
    ASSERT_TRUE(notes && audit);
    smallTable();
    append("tablak", {{{"VAZON", Value(notes)}, {"NYOMTSOR", Value(1)}, {"TABLA", Value("MA")}},
                      {{"VAZON", Value(notes)}, {"NYOMTSOR", Value(2)}, {"TABLA", Value("DTESZT")}},
                      {{"VAZON", Value(notes)}, {"NYOMTSOR", Value(3)}, {"TABLA", Value("NINCSILYEN")}},
                      {{"VAZON", Value(audit)}, {"NYOMTSOR", Value(1)}, {"TABLA", Value("E1")}}});
    term->snapshotOnWait = true;
    term->key(term::K_ESC);
    OSSZESTABLA_XLSX();
    const std::string workbook = path0 + "/doc/Vemo-tablazatok.xlsx";
    ASSERT_TRUE(fs::exists(workbook));
    ASSERT_FALSE(term->snapshots.empty());
    EXPECT_THAT(term->snapshots.back(), HasSubstr("Excel file neve: Vemo-tablazatok.xlsx"));
    EXPECT_THAT(term->snapshots.back(), HasSubstr("Megtalálható   :"));
    EXPECT_THAT(term->snapshots.back(), HasSubstr("/doc mappában."));  // the long test folder wraps

    const std::string out = peer(workbook);
    // The public-benefit annex ships tables of its own; the kinds without any (the business
    // report, the resolutions) get no sheet.
    EXPECT_THAT(out, HasSubstr("sheets Kieg Kvizsg Kozh\n")) << "a kind without tables has no sheet";

    // The headings as the small table's captions make them.
    const std::vector<std::string> headings = OSZLOPNEV_XLS("DTESZT", etalon);
    EXPECT_EQ(term::toUtf8(headings[0]), "Megnevezés");
    EXPECT_EQ(term::toUtf8(headings[1]), "(Időszak) Kelte");
    EXPECT_EQ(term::toUtf8(headings[2]), "(Időszak) Hónap");
    EXPECT_EQ(term::toUtf8(headings[3]), "Összeg");
}

// Every table the shipped answers carry has a heading over each of its columns, in the
// workbook as in the printed and written table.
TEST_F(TemplateWorkbook, EveryShippedTableHasItsColumnHeadings) {
    table::WorkArea& attached = use(etalon + "/tablak", "TABLAKFIXTURE");
    table::WorkArea& heads = use(etalon + "/tablafej", "FEJFIXTURE");
    int tables = 0;
    for (attached.goTop(); !attached.eof(); attached.skip(1)) {
        const std::string code = fieldText(attached, "TABLA");
        if (!model::seekIn(heads, "tablafej", tableKey(code))) continue;
        ++tables;
        const size_t columns = trimmed(fieldText(heads, "TIPUS")).size();
        const std::vector<std::string> headings = OSZLOPNEV_XLS(code, etalon);
        for (size_t c = 0; c < columns; ++c)
            EXPECT_FALSE(c >= headings.size() || trimmed(headings[c]).empty()) << code << " column " << c + 1;
    }
    table::areas().close(attached.number());
    table::areas().close(heads.number());
    EXPECT_GT(tables, 60);
}

TEST_F(TemplateWorkbook, AnswersWithoutTablesGiveAnEmptyWorkbookAndAFolderThatCannotBeWrittenIsReported) {
    // The shipped notes attach tables to some answers: none here.
    use(etalon + "/tablak", "NOTABLES", true).zap();
    table::areas().close(table::areas().aliasArea("NOTABLES"));
    const std::vector<TemplateSheet> none = templateTableSheets(etalon);
    EXPECT_TRUE(none.empty());
    // The DOC folder is a file: the workbook cannot be made, and the user is told so.
    fs::remove_all(path0 + "/doc");
    { std::ofstream(path0 + "/doc") << "nem mappa"; }
    term->snapshotOnWait = true;
    term->key(term::K_ESC);
    OSSZESTABLA_XLSX();
    ASSERT_FALSE(term->snapshots.empty());
    EXPECT_THAT(term->snapshots.back(), HasSubstr("Az Excel fájl nem készült el"));
}

TEST_F(TemplateWorkbook, ACellTextChangedByAnotherWorkstationIsExportedAtOnce) {
    // As an installation's template is: written long before, so what an export reads is kept.
    testutil::dateFilesBack(etalon, std::chrono::hours(1));
    const std::vector<TemplateSheet> before = templateTableSheets(etalon);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(&templateTableSheets(etalon)[0].records.arr(), &before[0].records.arr()) << "kept for the next export";
    // A row's cell text that the memo file of the cells holds once.
    const std::string memoPath = etalon + "/cellak.fpt";
    std::string memo = testutil::readFile(memoPath), text;
    for (const Value& record : before[0].records.arr()) {
        const Hash& h = record.hashValue();
        if (h.at(0).key.text() != "SORAZ") continue;
        for (size_t c = 1; c < h.size() && text.empty(); ++c) {
            const Value& v = h.at(c).value;
            if (v.isText() && v.text().size() >= 6 && memo.find(v.text()) == memo.rfind(v.text())) text = v.text();
        }
        if (!text.empty()) break;
    }
    ASSERT_FALSE(text.empty());
    // Another workstation rewrites it in place: the cells' data file stays as it was.
    const std::string changed(text.size(), 'Q');
    memo.replace(memo.find(text), text.size(), changed);
    testutil::writeFile(memoPath, memo);

    bool seen = false;
    for (const TemplateSheet& sheet : templateTableSheets(etalon))
        for (const Value& record : sheet.records.arr())
            for (size_t c = 0; c < record.hashValue().size(); ++c) {
                const Value& v = record.hashValue().at(c).value;
                seen = seen || (v.isText() && v.text() == changed);
            }
    EXPECT_TRUE(seen) << "the changed text is exported";
}

TEST_F(TemplateWorkbook, ATitleWithTheYearFollowsTheYearBetweenExports) {
    append("tablafej", {{{"TABLA", Value("DEVES")}, {"TIPUS", Value("C")}}});
    append("tabfej", {{{"TABLA", Value("DEVES")}, {"FEJCELLA", Value("XX")}, {"NEVM", Value("Adatok <TARGYEV>")}}});
    append("tablak", {{{"VAZON", Value(firstAnswer("dokk"))}, {"NYOMTSOR", Value(1)}, {"TABLA", Value("DEVES")}}});
    testutil::dateFilesBack(etalon, std::chrono::hours(1));
    const auto titled = [&](const std::string& title) {
        for (const TemplateSheet& sheet : templateTableSheets(etalon))
            for (const Value& record : sheet.records.arr())
                if (record.hashValue().size() > 2 && record.hashValue().at(2).value.asText("") == title) return true;
        return false;
    };
    setPublic("__TARGYEV", Value("2024"));
    EXPECT_TRUE(titled("Adatok 2024"));
    setPublic("__TARGYEV", Value("2025"));
    EXPECT_TRUE(titled("Adatok 2025")) << "the title filled again, not the one of the last export";
}

TEST_F(TemplateWorkbook, AMissingTemplateTableIsNamed) {
    fs::remove(etalon + "/tablak.dbf");
    std::string missing;
    EXPECT_TRUE(templateTableSheets(etalon, &missing).empty());
    EXPECT_EQ(missing, "tablak");
}

}  // namespace
}  // namespace vemo
