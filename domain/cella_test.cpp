// CELLA, the data tests, ATVALT and the column codes over fixture tables and a company
// object with the members each case needs.
#include "domain/cella.h"

#include <gtest/gtest.h>

#include "platform/expr/expression.h"
#include "platform/term/utf8.h"
#include "tables/model_fixture.h"

namespace vemo {
namespace {

using Cella = ModelTest;

TEST_F(Cella, ReadsTheCompanysStatementInItsUnit) {
    head("MA", "CCN");
    row("MA", "K7", 1, "ABC");
    cell("MA", "K7", "C", Value(1234567));
    member("MEGYSEG", Value(1));
    EXPECT_EQ(CELLA(Value("M"), Value("K7"), Value("TO")).asNumber(), 1235);
    EXPECT_EQ(CELLA(Value("m"), Value("K7"), Value("TO"), Value("HUF"), Value(0)).asNumber(), 1234567);
    EXPECT_EQ(expr::evaluate("CELLA('M','K7','TO')").asNumber(), 1235);
    stamp("MA", false);  // never changed: not filled
    EXPECT_TRUE(CELLA(Value("M"), Value("K7"), Value("TO")).isNil());
    EXPECT_EQ(CELLA(Value("M"), Value("K7"), Value("TO"), Value(), Value(), true).asNumber(), 1235);
    EXPECT_TRUE(CELLA(Value(), Value("K7"), Value("TO")).isNil());
}

TEST_F(Cella, AlternativesTakeTheFirstThatYields) {
    member("OSZLOPSZAM", Value(2));
    head("MA", "CCNN");
    head("EA", "CCNN");
    row("MA", "K7", 1, "ABCD");
    row("EA", "K4", 1, "ABCD");
    row("EA", "K7", 2, "ABCD");
    cell("MA", "K7", "C", Value(70));
    cell("EA", "K4", "C", Value(40));
    const Value tables("M,E"), rows("K7,K4"), columns("EO,EO");
    EXPECT_EQ(CELLA(tables, rows, columns).asNumber(), 70);
    stamp("MA", false);
    EXPECT_EQ(CELLA(tables, rows, columns).asNumber(), 40);
    // A filled table with the row but no cell ends the search with 0.
    EXPECT_EQ(CELLA(Value("E,M"), Value("K7,K7"), Value("EO,EO")).asNumber(), 0);
    EXPECT_TRUE(CELLA(Value("M,E"), Value("K7"), Value("EO,EO")).isNil());  // E has no row piece
    EXPECT_TRUE(CELLA(Value("M"), Value("K7"), Value("KO")).isNil());       // no middle column
}

TEST_F(Cella, TaxSheetsInHufOrInTheReportCurrency) {
    member("DNEM", Value("EUR"));
    kind("T", "TG");
    stamp("TG");
    stamp("TGD");
    prepares("TA_BEV");
    for (const char* code : {"TG", "TGD"}) {
        head(code, "CCCCN", 12, 14, {{"MEGYSEG", Value(std::string(code) == "TG" ? 1 : 0)}, {"DNEM", Value(std::string(code) == "TG" ? "HUF" : "EUR")}});
        row(code, "0101", 1, "ABCDE");
    }
    cell("TG", "0101", "E", Value(400000));
    cell("TGD", "0101", "E", Value(1000));
    EXPECT_EQ(CELLA(Value("TG"), Value("0101"), Value("E"), Value("ta_huf")).asNumber(), 400000);
    EXPECT_EQ(CELLA(Value("TGD"), Value("0101"), Value("E"), Value("TA_HUF")).asNumber(), 400000);
    EXPECT_EQ(CELLA(Value("TG"), Value("0101"), Value("E")).asNumber(), 1000);
    EXPECT_EQ(TA_TABLA_KOD("TG"), "TGD");
    EXPECT_EQ(TA_TABLA_KOD("YTG"), "YTGD");
    EXPECT_EQ(TA_TABLA_KOD("TGA"), "TGDA");
    EXPECT_EQ(TA_TABLA_KOD("TGD"), "TGD");
    EXPECT_EQ(TA_TABLA_KOD("TG      "), "TGD     ");
    EXPECT_EQ(TA_TABLA_KOD("MA"), "MA");
    member("DNEM", Value("HUF"));
    member("MEGYSEG", Value(1));
    EXPECT_EQ(TA_TABLA_KOD("TG"), "TG");
}

TEST_F(Cella, CurrencyAndUnitOfATableHead) {
    head("MA", "CCN", 12, 14, {{"MEGYSEG", Value(2)}, {"DNEM", Value("EUR ")}});
    EXPECT_EQ(TABLA_ME("MA"), 2);
    EXPECT_EQ(TABLA_DN("MA"), "EUR");
    const TableUnits report = reportUnits();  // no statement loaded: the balance sheet's head
    EXPECT_EQ(report.currency, "EUR");
    EXPECT_EQ(report.unit, 2);
    EXPECT_EQ(TABLA_ME("XX"), 0);
    EXPECT_EQ(TABLA_DN("XX"), "");
}

TEST_F(Cella, ConversionsRoundOnceAndRefuseWithoutARate) {
    struct Case {
        double value;
        const char *from;
        int fromUnit;
        const char* to;
        std::optional<int> toUnit;
        int decimals;
        double rate;
        std::optional<double> expected;
    } cases[] = {
        {1234567, "HUF", 0, "EUR", 1, 0, 400, 3},
        {5, "EUR", 1, "EUR", 0, 0, 0, 5000},
        {5, "EUR", 1, "EUR", std::nullopt, 0, 0, 5},
        {1234567, "HUF", 0, "HUF", 1, 0, 0, 1235},
        {1234567, "HUF", 0, "HUF", 2, 2, 0, 1.23},
        {7, "HUF", 3, "HUF", 1, 1, 0, 0.7},
        {2, "HUF", 2, "HUF", 3, 0, 0, 20000},
        {10, "EUR", 0, "HUF", 0, 0, 390.5, 3905},
        {0, "EUR", 0, "USD", 0, 0, 0, 0},
        {10, "EUR", 0, "USD", 0, 0, 0, std::nullopt},  // no cross rate
        {10, "HUF", 0, "GBP", 0, 0, 0, std::nullopt},  // no rate anywhere
    };
    for (const Case& c : cases) {
        std::string why;
        const Value v = ATVALT(Value(c.value), c.from, c.fromUnit, c.to, c.toUnit, c.decimals, c.rate, &why);
        if (c.expected) EXPECT_DOUBLE_EQ(v.asNumber(-1), *c.expected) << c.value << c.from << c.to;
        else EXPECT_TRUE(v.isNil() && !why.empty()) << c.value << c.from << c.to;
    }
    // The notice names the currency whose rate is missing (CHF and GBP are not shipped).
    for (const char* currency : {"CHF", "GBP"}) {
        std::string why;
        EXPECT_TRUE(ATVALT(Value(10), "HUF", 0, currency, 0, 0, 0, &why).isNil());
        EXPECT_EQ(why, term::cp852("Nincs árfolyam megadva: ") + currency);
    }
    // The company's rate, then the rate table.
    member("ARF", Value(400));
    EXPECT_EQ(ATVALT(Value(800), "HUF", 0, "EUR", 0).asNumber(), 2);
    member("ARF", Value(0));
    record(path2, "arfolyam", {{"DNEM", Value("GBP")}, {"ARF", Value(500)}});
    EXPECT_EQ(ATVALT(Value(10), "GBP", 0, "HUF", 1, 0).asNumber(), 5);
    EXPECT_EQ(ATVALT(Value("szöveg"), "HUF", 0, "EUR", 0).asText(), "szöveg");
}

TEST_F(Cella, UnitAndCurrencyWords) {
    EXPECT_EQ(ME_CS(1, 3) + DNEM_CS("HUF", 2), "EFt");
    EXPECT_EQ(ME_CS(2, 3) + DNEM_CS("HUF", 2), "MFt");
    EXPECT_EQ(ME_CS(3, 3) + DNEM_CS("HUF", 2), term::cp852("SzázFt"));
    EXPECT_EQ(ME_CS(0, 3) + DNEM_CS("HUF", 2), "Ft");
    EXPECT_EQ(ME_CS(1, 1), "1000");
    EXPECT_EQ(ME_CS(1, 2), "ezer");
    EXPECT_EQ(ME_CS(2, 1), term::cp852("Millió"));
    EXPECT_EQ(DNEM_CS("EUR", 2), "EUR");
    EXPECT_EQ(DNEM_CS("HUF", 1), "HUF");
    member("MEGYSEG", Value(2));
    EXPECT_EQ(ME_CS(std::nullopt, 3), "M");
}

TEST_F(Cella, ColumnCodes) {
    struct Case {
        const char *code, *table;
        int columns;
        const char *many, *letter;
    } cases[] = {
        {"TO", "MA", 1, "", "C"},   {"TO", "MA", 3, "", "E"},   {"EO", "MA", 1, "", ""},   {"EO", "MA", 2, "", "C"},
        {"KO", "MA", 2, "", ""},    {"KO", "MA", 3, "", "D"},   {"XYZ", "MA", 3, "", ""},  {"C", "MA", 3, "", "C"},
        {"TO", "D44", 3, "", "TO"}, {"VTO", "E1", 3, "I", "H"}, {"OEO", "EA", 2, "I", "G"}, {"EO", "EA", 3, "I", "I"},
        {"TO", "EA", 1, "I", "E"},  {"AKO", "EA", 2, "I", ""},  {"TO", "MA", 2, "I", "D"},  {"EO", "MAH", 2, "", ""},
        {"TO", "MAH", 3, "", "C"},  {"TO", "EAH", 3, "I", "E"}, {"VTO", "EAH", 3, "I", "D"}, {"TO", "YMA", 2, "", "D"},
        {"XX", "MA", 2, "", "XX"},
    };
    for (const Case& c : cases) EXPECT_EQ(OSZLOPKOD(c.code, c.table, c.columns, c.many), c.letter) << c.code << " " << c.table;
    member("OSZLOPSZAM", Value(2));
    EXPECT_EQ(OSZLOPKODCSERE("s('MA','K1','TO')+s('MA','K1','EO')", "MA"), "s('MA','K1','D')+s('MA','K1','C')");
    member("SOKOSZL", Value("I"));
    EXPECT_EQ(OSZLOPKODCSERE("s('E1','K1','VTO')-s('E1','K1','TO')", "E1"), "s('E1','K1','F')-s('E1','K1','H')");
    EXPECT_EQ(OSZLOP_N("c"), 3);
    EXPECT_EQ(OSZLOP_C(15), "O");
    EXPECT_EQ(OSZLOP_N("P"), 0);
    EXPECT_EQ(expr::evaluate("OSZLOP(3,'C')").asText(), "C");
}

TEST_F(Cella, DataPresence) {
    for (const char* code : {"D100", "D101"}) {
        head(code, "CN");
        row(code, "1", 1, "AB");
        row(code, "999999", 2, "AB");
        cell(code, "1", "A", Value("x"));
        cell(code, "999999", "B", Value(5));
    }
    EXPECT_FALSE(VANADAT("D100"));
    EXPECT_TRUE(VANADAT("D101"));
    EXPECT_TRUE(KITOLTOTTE("D101"));
    EXPECT_FALSE(KITOLTOTTE("D100"));
    EXPECT_FALSE(VALID_ADAT("D101", Value(-0.89891)));
    EXPECT_TRUE(VALID_ADAT("MA", Value(-0.8989)));
    EXPECT_FALSE(VALID_ADAT("D101", Value(0)));
    EXPECT_FALSE(VALID_ADAT("D101", Value()));
    EXPECT_TRUE(VALID_ADAT("D101", Value(-0.898)));
    EXPECT_TRUE(SORBANADAT("D101", "1"));
    EXPECT_FALSE(SORBANADAT("D101", "1", "A"));
    EXPECT_TRUE(OSZLOPBANADAT("D101", "A"));
    EXPECT_FALSE(OSZLOPBANADAT("D101", "C"));
    // Statement tables: the company's own, changed, and prepared.
    head("MA", "CCN");
    head("KA", "CCN");
    EXPECT_TRUE(KITOLTOTTE("M"));
    EXPECT_TRUE(KITOLTOTTE("MA"));
    EXPECT_FALSE(KITOLTOTTE("MB"));
    EXPECT_FALSE(KITOLTOTTE("YMA"));
    kind("K", "KA");
    stamp("KA");
    EXPECT_FALSE(KITOLTOTTE("K"));  // the calculation sheet is not prepared
    prepares("TA_KALK");
    EXPECT_TRUE(KITOLTOTTE("K"));
    EXPECT_EQ(SZETBONT("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SZETBONT("a"), (std::vector<std::string>{"a"}));
}

TEST_F(Cella, DocumentTablesCountOnlyWhenTheirAnswerIsChosen) {
    head("D20", "N");
    row("D20", "1", 1, "A");
    cell("D20", "1", "A", Value(3));
    EXPECT_TRUE(KITOLTOTTE("D20"));  // attached to no answer: data decide
    record(folder, "tablak", {{"VAZON", Value(12)}, {"TABLA", Value("D20")}});
    EXPECT_FALSE(KITOLTOTTE("D20"));
    EXPECT_TRUE(KITOLTOTTE("D20", false));
    record(folder, "dokh", {{"KAZON", Value(1)}, {"VAZON", Value(12)}});
    EXPECT_TRUE(KITOLTOTTE("D20"));
}

TEST_F(Cella, RowsWithDataFromARowOnward) {
    head("D21", "CN");
    for (int i = 1; i <= 4; ++i) row("D21", std::to_string(i), i, "AB");
    cell("D21", "3", "B", Value(1));
    record(folder, "bevallas", {{"TABLA", Value("D21")}});
    table::WorkArea& forms = use(folder + "/bevallas", "BEVALLAS");
    forms.goTop();
    EXPECT_TRUE(VIZSGALGAT("1", "4"));
    EXPECT_TRUE(VIZSGALGAT("3", "3"));
    EXPECT_FALSE(VIZSGALGAT("1", "2"));
    EXPECT_FALSE(VIZSGALGAT("4", "4"));
    EXPECT_FALSE(VIZSGALGAT("9", "4"));
}

}  // namespace
}  // namespace vemo
