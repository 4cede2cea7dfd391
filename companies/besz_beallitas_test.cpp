// The column setting over a period made from the shipped template: a new company's layout,
// and an existing company's amounts moving to the columns of its new layout.
#include "companies/besz_beallitas.h"

#include <map>

#include "companies/company_fixture.h"
#include "domain/dokmod.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "shell/module_calls.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

class ColumnSetting : public CompanyFolderTest {
protected:
    void SetUp() override {
        CompanyFolderTest::SetUp();
        folder = addPeriod("0001", "0001", "Alfa Kft.");
        setPublic("PATH1", Value(folder));
        ASSERT_TRUE(PARTNER_FELTOLT("0001"));
    }
    void layout(int columns, const char* many) {
        setCaMember("OSZLOPSZAM", Value::number(columns, 1, 0));
        setCaMember("SOKOSZL", Value(many));
    }
    // A field of a record of a period table, found by its key fields.
    std::string field(const char* table, const std::vector<std::pair<const char*, std::string>>& key, const char* name) {
        table::WorkArea& a = use(folder + "/" + table, "LOOK");
        std::string out = "?";
        for (a.goTop(); !a.eof(); a.skip(1)) {
            bool all = true;
            for (const auto& [f, v] : key) all = all && fieldText(a, f) == v;
            if (all) {
                out = fieldText(a, name);
                break;
            }
        }
        table::areas().close(a.number());
        return out;
    }
    std::string row(const char* code, const char* id, const char* name) { return field("tabla", {{"TABLA", code}, {"SORAZ", id}}, name); }
    std::string head(const char* code, const char* name) { return field("tablafej", {{"TABLA", code}}, name); }
    // The amounts of a row by value column, as stored.
    std::map<char, double> amounts(const char* code, const char* id) {
        table::WorkArea& a = use(folder + "/cellak", "LOOK");
        std::map<char, double> out;
        for (a.goTop(); !a.eof(); a.skip(1))
            if (fieldText(a, "TABLA") == code && fieldText(a, "SORAZ") == id && fieldText(a, "CELLA") > "B")
                out[fieldText(a, "CELLA")[0]] = a.getField(a.fieldPos("ERTEK")).asNumber();
        table::areas().close(a.number());
        return out;
    }
    void amount(const char* code, const char* id, char column, double v) {
        table::WorkArea& a = use(folder + "/cellak", "PUT");
        a.append();
        a.putField(a.fieldPos("TABLA"), Value(code));
        a.putField(a.fieldPos("SORAZ"), Value(id));
        a.putField(a.fieldPos("CELLA"), Value(std::string(1, column)));
        a.putField(a.fieldPos("ERTEK"), Value(v));
        table::areas().close(a.number());
    }
    // The company data are stored with a new layout: the snapshot holds the one before.
    void change(int columns, const char* many) {
        CA_ORIG();
        layout(columns, many);
        BESZ_BEALLITAS(false);
    }

    std::string folder;
};

// A new company that shows the previous year gets the previous-year column on every
// statement, with its caption; a rounding aid keeps its one column.
TEST_F(ColumnSetting, ANewCompanysStatementsGetTheColumnsItChose) {
    EXPECT_TRUE(registered("BESZ_BEALLITAS")) << "the company data reach it by name";
    layout(2, "N");
    BESZ_BEALLITAS(true);
    EXPECT_EQ(head("MA", "TIPUS"), "CCNN");
    EXPECT_EQ(head("MAH", "TIPUS"), "CCN");
    EXPECT_EQ(row("MA", "K1", "OSZLOP") + "/" + row("MA", "K1", "SZAMOLT"), "CD/CD");
    EXPECT_EQ(row("MA", "K2020", "OSZLOP") + "/" + row("MA", "K2020", "SZAMOLT"), "CD/");
    EXPECT_EQ(row("MA", "ESZKOZOK", "OSZLOP"), "") << "a heading stays without values";
    EXPECT_EQ(row("MAH", "K2020", "OSZLOP"), "C");
    const HeaderLines lines = FEJCELLAK("MA", folder);
    ASSERT_GE(lines.line1.size(), 4u);
    EXPECT_EQ(trimmed(lines.line1[2]), term::cp852("Előző év"));
    EXPECT_EQ(trimmed(lines.line1[3]), term::cp852("Tárgyév"));
    // The many-column profit and loss: three groups of two, each group on its first column.
    layout(2, "I");
    BESZ_BEALLITAS(true);
    EXPECT_EQ(head("E1", "TIPUS"), "CCNNNNNN");
    EXPECT_EQ(head("E1", "FEJSOR1C") + "," + head("E1", "FEJSOR1D") + "," + head("E1", "FEJSOR1E") + "," + head("E1", "FEJSOR1G"), "CD,,EF,GH");
    EXPECT_EQ(trimmed(FEJCELLAK("E1", folder).line1[2] + FEJCELLAK("E1", folder).line1[3]).substr(0, 4), "Alap");
}

// An existing company's stamped forms keep their figures in the meaning of their columns;
// a form without a stamp only gets the new layout.
TEST_F(ColumnSetting, AmountsMoveWithTheColumnsOfTheNewLayout) {
    layout(2, "N");
    BESZ_BEALLITAS(true);
    amount("MA", "K2020", 'C', 10);
    amount("MA", "K2020", 'D', 20);
    amount("MC", "K2020", 'D', 5);
    MODKEZEL("MA", "mod", "2025.05.31 10:00");
    change(1, "N");
    EXPECT_EQ(amounts("MA", "K2020"), (std::map<char, double>{{'C', 20}})) << "the current year to C, the previous year gone";
    EXPECT_EQ(amounts("MC", "K2020"), (std::map<char, double>{{'D', 5}})) << "a form without a stamp";
    EXPECT_EQ(row("MA", "K2020", "OSZLOP"), "C");
    EXPECT_NE(MODKEZEL("MA", "mod"), "2025.05.31 10:00") << "marked changed";
    change(3, "N");
    EXPECT_EQ(amounts("MA", "K2020"), (std::map<char, double>{{'E', 20}}));
    amount("MA", "K2020", 'C', 7);
    amount("MA", "K2020", 'D', 1);
    change(2, "N");
    EXPECT_EQ(amounts("MA", "K2020"), (std::map<char, double>{{'C', 7}, {'D', 20}})) << "the middle column goes";
    // The many-column profit and loss keeps each figure's meaning across a column count.
    change(1, "I");
    amount("E1", "K5001", 'C', 1);  // basic, business, total activity of the current year
    amount("E1", "K5001", 'D', 2);
    amount("E1", "K5001", 'E', 3);
    MODKEZEL("E1", "mod", "2025.05.31 10:00");
    change(2, "I");
    EXPECT_EQ(amounts("E1", "K5001"), (std::map<char, double>{{'D', 1}, {'F', 2}, {'H', 3}}));
}

}  // namespace
}  // namespace vemo
