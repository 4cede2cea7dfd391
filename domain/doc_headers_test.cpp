// Header rows over a company folder made from the shipped template and the shipped forms of
// business (113 is registered by a court of registration, 131 by another authority, 529 is a
// civil organisation).
#include "domain/doc_headers.h"

#include "companies/company_fixture.h"
#include "domain/classification.h"
#include "domain/fordit.h"
#include "platform/term/utf8.h"
#include "shell/publikus.h"

namespace vemo {

void PrintTo(const HeaderRow& r, std::ostream* os) { *os << "{" << r.label << "|" << r.value << "|" << r.flag << "}"; }

namespace {

class DocHeaders : public CompanyFolderTest {
protected:
    void SetUp() override {
        CompanyFolderTest::SetUp();
        setPublic("PATH1", Value(addPeriod("0001", "0001", "Teszt")));
        setPublic("NYELV", Value("M"));
        PARTNER_FELTOLT("init");
        for (const auto& [member, value] : std::vector<std::pair<const char*, const char*>>{
                 {"adoig", "12345678242"}, {"cegbir", "Cg.       "}, {"cegjegyzek", "0109123456"},
                 {"trv_kod", "02"}, {"ugyszam", "1234560000010000"}, {"trv_nyilv", "02020001234"},
                 {"cegnev", "Próba Kereskedelmi Kft."}})
            setCaMember(member, Value(term::cp852(value)));
    }
    static std::vector<HeaderRow> utf8(std::vector<HeaderRow> rows) {
        for (HeaderRow& r : rows) r.label = term::toUtf8(r.label), r.value = term::toUtf8(r.value);
        return rows;
    }
    static void formOfBusiness(const char* gf) {
        setCaMember("gf", Value(gf));
        GFTALAL({}, {}, true);
    }
};

TEST_F(DocHeaders, IdentificationRowsByTheKindOfRegistry) {
    const HeaderRow tax{"Adószám:", "12345678-2-42", true}, none{};
    formOfBusiness("113");
    EXPECT_EQ(utf8(FEJADAT()), (std::vector<HeaderRow>{tax, {"Cégbíróság:", "Cg.", false},
                                                      {"Cégjegyzékszám:", "01-09-123456", true}, none, none, none}));
    // The court's code, as the company data keep it, is printed as the court's name.
    setCaMember("cegbir", Value("01"));
    EXPECT_EQ(utf8(FEJADAT())[1], (HeaderRow{"Cégbíróság:", "Fővárosi Törvényszék Cégbírósága", false}));
    setCaMember("cegbir", Value(term::cp852("Cg.       ")));
    formOfBusiness("131");
    EXPECT_EQ(utf8(FEJADAT()), (std::vector<HeaderRow>{tax, {"Bejegyző szerv:", "Cg.", false},
                                                      {"Regisztrációs szám:", "0109123456", true}, none, none, none}));
    formOfBusiness("529");
    EXPECT_EQ(utf8(FEJADAT()), (std::vector<HeaderRow>{tax, none, none, {"Törvényszék:", "Pécsi Törvényszék", false},
                                                      {"Ügyszám:", "1234 56 000001/0000", true},
                                                      {"Nyilvántartási szám:", "02/02/0001234", true}}));
}

TEST_F(DocHeaders, CoverBlockAlignsTheLabelsWithOneColon) {
    formOfBusiness("113");
    memvars().declarePublic("LISTAKEP") = Value::array();
    ELOLAPCEGNEV();
    std::vector<std::string> lines;
    for (const Value& l : memvars().find("LISTAKEP")->arr()) {
        lines.push_back(term::toUtf8(std::string(l.arr()[0].asText())));
        EXPECT_EQ(l.arr()[1].asNumber(), 0);
    }
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Adószám       : 12345678-2-42");
    EXPECT_EQ(lines[2], "Cégjegyzékszám: 01-09-123456");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[5].find("Próba Kereskedelmi Kft."), (89u - 23u) / 2);
    EXPECT_EQ(lines[6].find("─"), 0u);
}

TEST_F(DocHeaders, PeriodRowsLeaveOutWhatIsEmpty) {
    FORDIT_TAROL("m1", "2025. december 31.", "M");
    FORDIT_TAROL("e1", "2025.01.01 - 2025.12.31", "M");
    const std::vector<HeaderRow> rows = utf8(NY_SOROK());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (HeaderRow{"A mérleg fordulónapja:", "2025. december 31."}));
    EXPECT_EQ(rows[2], HeaderRow{});  // no reason stored
    EXPECT_EQ(rows[3], HeaderRow{});

    FORDIT_TAROL("ok", term::cp852("Éves beszámoló"), "M");
    setPublic("MIEZ", Value("R"));
    EXPECT_EQ(DOKSOR()[2], HeaderRow{});
    setPublic("MIEZ", Value("K"));
    EXPECT_EQ(utf8(DOKSOR())[0].label, "Fordulónap:");
    EXPECT_EQ(utf8(DOKSOR())[2].value, "Éves beszámoló");
}

TEST_F(DocHeaders, LinesOfAWrappedText) {
    EXPECT_EQ(ELVAG("rovid", 1, 8), "rovid   ");
    EXPECT_EQ(ELVAG("rovid", 2, 8), "");
    EXPECT_EQ(ELVAG("egy ketto harom", 1, 9), "egy ketto");
    EXPECT_EQ(ELVAG("egy ketto harom", 2, 9), "harom");
    EXPECT_EQ(ELVAG("egy ketto harom", 3, 9), "");
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

TEST_F(DocHeaders, TitleSuffixOfTheUnitAndCurrency) {
    table::WorkArea& form = use(periodFolder() + "/bevallas", "bevallas");
    form.append();
    table::WorkArea& head = use(periodFolder() + "/tablafej", "tablafej");
    head.append();
    const auto set = [](table::WorkArea& a, const char* field, const Value& v) {
        a.lockRecord(a.recno(), false);
        a.putField(a.fieldPos(field), v);
        a.unlockRecord(a.recno());
    };
    struct Case {
        const char *company, *code, *headCurrency, *mode, *suffix;
    } cases[] = {
        {"HUF", "MA", "HUF", "nyomt", ""},
        {"HUF", "MAH", "HUF", "nyomt", "Segédtábla"},
        {"HUF", "MA", "EUR", "nyomt", "1000EUR"},
        {"HUF", "MAH", "EUR", "", "1000EUR Segédtábla"},
        {"HUF", "EAH", "EUR", "fajl", "1000EUR_Segédtábla"},
        {"EUR", "TZ", "EUR", "nyomt", ""},  // the currency version is printed under its own title
        {"EUR", "TZ", "EUR", "fajl", "1000EUR"},
        {"HUF", "TZ", "HUF", "fajl", ""},
        {"HUF", "D52", "EUR", "fajl", ""},
    };
    setCaMember("megyseg", Value(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.headCurrency + " " + c.mode);
        setCaMember("dnem", Value(c.company));
        set(form, "TABLA", Value(c.code));
        set(head, "DNEM", Value(c.headCurrency));
        set(head, "MEGYSEG", Value(1));
        EXPECT_EQ(term::toUtf8(NYOMTNEVKIEG(c.mode)), c.suffix);
    }
    EXPECT_EQ(DNEMNELKUL("Eredmény (1000EUR)"), "Eredmény ");  // the emptied brackets go too
}

}  // namespace
}  // namespace vemo
