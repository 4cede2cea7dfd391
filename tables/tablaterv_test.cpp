// The table designer's steps on a fixture period: the design table filled from a table and read
// back, and a design written into the table's header, header texts and total rows.
#include "tables/tablaterv.h"

#include <gtest/gtest.h>

#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "tables/ellenorzes.h"
#include "tables/report_model.h"
#include "tables/model_fixture.h"

namespace vemo {
namespace {

class TableDesignTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The shipped design table, as a new period has it.
        for (const char* t : {"tablafej", "tabfej", "tabla", "cellak"}) copyDesignRecords(etalon + "/" + t, folder + "/" + t);
        company->setMember("MEGYSEG", Value(1));
    }

    // The records of the design table XTERV in one table copied into another, in file order.
    void copyDesignRecords(const std::string& fromFile, const std::string& toFile) {
        table::WorkArea& from = use(fromFile, "DESIGN_FROM");
        table::WorkArea& to = use(toFile, "DESIGN_TO");
        from.setOrder(0);  // a first tag may hold only one kind of record
        for (from.goTop(); !from.eof(); from.skip(1)) {
            if (trimmed(fieldText(from, "TABLA")) != "XTERV") continue;
            to.append();
            for (int i = 0; i < from.fieldCount(); ++i) to.putField(i, from.getField(i));
            to.unlockRecord(0);
        }
        table::areas().close(from.number());
        table::areas().close(to.number());
    }

    std::string header(const std::string& code, const char* field) {
        table::WorkArea& h = use(folder + "/tablafej", "HEADREAD");
        std::string out = "<none>";
        for (h.goTop(); !h.eof(); h.skip(1))
            if (!h.deleted() && trimmed(fieldText(h, "TABLA")) == code) out = h.fieldTextCopy(h.fieldPos(field));
        table::areas().close(h.number());
        return out;
    }
    // The live rows of the table in folder/tabla (id -> field).
    std::map<std::string, std::string> rows(const std::string& code, const char* field) {
        table::WorkArea& r = use(folder + "/tabla", "ROWREAD");
        std::map<std::string, std::string> out;
        for (r.goTop(); !r.eof(); r.skip(1))
            if (!r.deleted() && trimmed(fieldText(r, "TABLA")) == code)
                out[trimmed(fieldText(r, "SORAZ"))] = r.fieldTextCopy(r.fieldPos(field));
        table::areas().close(r.number());
        return out;
    }

    int cellsOf(const std::string& code) {
        table::WorkArea& c = use(folder + "/cellak", "CELLCOUNT");
        int n = 0;
        for (c.goTop(); !c.eof(); c.skip(1)) n += !c.deleted() && trimmed(fieldText(c, "TABLA")) == code;
        table::areas().close(c.number());
        return n;
    }

    static TableDesign sample() {
        TableDesign d;
        d.types.fill(' ');
        d.captions[0] = term::cp852("Megnevezés"), d.captions[1] = term::cp852("Összeg"), d.captions[2] = "Darab";
        d.widths = {30, 12, 6};
        d.lengths = {60, 14, 5};
        d.decimals = {0, 2, 0};
        d.types[0] = 'C', d.types[1] = 'N', d.types[2] = 'N';
        d.summed[1] = true;
        d.title = term::cp852("Saját táblázat");
        return d;
    }
};

TEST_F(TableDesignTest, TheDesignTableHoldsTheTablesLayoutAndGivesItBack) {
    head("D900", "CN", 40, 30, {{"OSSZESEN", Value(" I")}});
    record(folder, "tabfej", {{"TABLA", Value("D900")}, {"FEJCELLA", Value("2B")}, {"NEVM", Value(term::cp852("Összeg"))}});
    record(folder, "tabfej", {{"TABLA", Value("D900")}, {"FEJCELLA", Value("XX")}, {"NEVM", Value("Cím")}});
    const TableDesign d = designOfTable("D900");
    EXPECT_EQ(d.types[0], 'C');
    EXPECT_EQ(d.types[1], 'N');
    EXPECT_EQ(d.types[2], ' ');
    EXPECT_EQ(d.widths[1], 30);
    EXPECT_EQ(d.lengths[0], 40);
    EXPECT_TRUE(d.summed[1]);
    EXPECT_FALSE(d.summed[0]);
    EXPECT_EQ(term::toUtf8(d.captions[1]), "Összeg");
    EXPECT_EQ(d.title, "Cím");

    fillDesignTable(sample());
    HASHTABLATOROL("XTERV");  // read back from the stored cells
    const TableDesign back = designOfDesignTable();
    EXPECT_EQ(back.captions, sample().captions);
    EXPECT_EQ(back.widths, sample().widths);
    EXPECT_EQ(back.lengths, sample().lengths);
    EXPECT_EQ(back.decimals, sample().decimals);
    EXPECT_EQ(back.types, sample().types);
    EXPECT_EQ(back.summed, sample().summed);
    EXPECT_EQ(back.title, sample().title);
}

TEST_F(TableDesignTest, ADesignIsWrittenIntoTheHeaderWithTheDefaultsOfANewTable) {
    TableDesign d = sample();
    d.types[1] = ' ';  // a type left empty stays a blank in its place
    applyDesign("D901", d, true);
    EXPECT_EQ(header("D901", "TIPUS").substr(0, 3), "C N");
    EXPECT_EQ(header("D901", "MERET").substr(0, 9), "030012006");
    EXPECT_EQ(header("D901", "HOSSZ").substr(0, 9), "060014005");
    EXPECT_EQ(header("D901", "TIZEDES").substr(0, 3), " 2 ");
    EXPECT_EQ(header("D901", "IGAZITAS"), "C");
    EXPECT_EQ(header("D901", "ROGZIT"), "T");
    EXPECT_EQ(header("D901", "ALABONT"), "F");
    EXPECT_EQ(trimmed(header("D901", "MEGYSEG")), "1");
    EXPECT_EQ(term::toUtf8(TNEV("2A", "M", false, {}, "D901")), "Megnevezés");
    EXPECT_EQ(term::toUtf8(TNEV("NY", "M", false, {}, "D901")), "Saját táblázat");
}

TEST_F(TableDesignTest, TotalRowsFollowTheSummedColumns) {
    applyDesign("D902", sample(), true);
    const auto marks = rows("D902", "JELLEMZO");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks.at("999999").substr(0, 3), "  -") << "numeric but not summed columns show a dash";
    EXPECT_EQ(trimmed(rows("D902", "OSZLOP").at("999999")), "B");
    EXPECT_EQ(trimmed(rows("D902", "CELLAINFO").at("999999")), "555555555");
    EXPECT_EQ(cellsOf("D902"), 1) << "the total row's caption";

    TableDesign none = sample();
    none.summed.fill(false);
    applyDesign("D902", none, false);
    EXPECT_TRUE(rows("D902", "SORAZ").empty()) << "without a summed column the total rows go";
    EXPECT_EQ(cellsOf("D902"), 0) << "the total row's cells went with it";
}

TEST_F(TableDesignTest, TheShippedChecksFindEachPlantedFaultOfADesign) {
    // The design table's shipped checks, as an installation has them.
    copyDesignRecords((builtOnce() / "standard" / "ellenorz").string(), path2 + "/ellenorz");
    const auto findings = [](const TableDesign& d) {
        HASHTABLATOROL("XTERV");
        fillDesignTable(d);
        FELTOLT("XTERV");
        CurrentTable current("XTERV");
        std::vector<std::string> out;
        // Not silent: a silent run only counts its findings.
        for (const CheckFinding& f : runInternalCheck(false).findings) out.push_back(term::toUtf8(f.shortMessage) + " " + f.row1);
        return out;
    };
    EXPECT_EQ(findings(sample()), std::vector<std::string>{}) << "a sound design passes";
    struct Case {
        const char* fault;
        void (*plant)(TableDesign&);
        const char* finding;
    };
    const Case cases[] = {
        {"unknown type", [](TableDesign& d) { d.types[2] = 'X'; }, "Típus 30"},
        {"typed without display width", [](TableDesign& d) { d.widths[2] = 0; }, "Szélesség 20"},
        {"typed without data width", [](TableDesign& d) { d.lengths[0] = 0; }, "Adathossz 40"},
        {"decimals on a text", [](TableDesign& d) { d.decimals[0] = 2; }, "Tizedesjegyek 50"},
        {"decimals as wide as the data", [](TableDesign& d) { d.decimals[2] = 4; }, "Tizedesjegyek 50"},
        {"a text summed", [](TableDesign& d) { d.summed[0] = true; }, "Összesen 70"},
    };
    for (const Case& c : cases) {
        TableDesign d = sample();
        c.plant(d);
        const auto found = findings(d);
        ASSERT_EQ(found.size(), 1u) << c.fault;
        EXPECT_EQ(trimmed(found[0]), c.finding) << c.fault;
    }
}

}  // namespace
}  // namespace vemo
