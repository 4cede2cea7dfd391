// Names against in-memory work areas: fields of the current area before memory variables,
// aliases, bindings that follow the selected table, macros, and the index keys and FOR
// conditions of the table catalogue over real record shapes.
#include "platform/expr/test_support.h"
#include "platform/runtime/memvars.h"

namespace vemo::expr {
namespace {

using testing::ExprTest;
using testing::setPublic;
using testing::show;

Value mikroCall(Args&) { return Value("call"); }

class Names : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        registerFunctions({{"MIKRO", mikroCall}});
        tabla.addRow({"MA      ", "0100      ", 12, "I"});
        areas.open(kod);
        areas.open(tabla);
        setPublic("soraz", Value("memvar"));
        setPublic("csak_memvar", Value(5));
    }
    void TearDown() override {
        memvars().release("soraz");
        memvars().release("csak_memvar");
        ExprTest::TearDown();
    }

    MemoryTable kod{"kodtab", {"kod", "soraz"}};
    MemoryTable tabla{"tabla", {"tabla", "soraz", "sorrend", "mikro"}};
};

TEST_F(Names, FieldsComeBeforeMemoryVariables) {
    kod.addRow({"K1", "kod-soraz"});
    EXPECT_EQ(shown("soraz"), "\"0100      \"");
    EXPECT_EQ(shown("M->soraz"), "\"memvar\"");
    EXPECT_EQ(shown("MEMVAR->soraz"), "\"memvar\"");
    EXPECT_EQ(shown("FIELD->soraz"), "\"0100      \"");
    EXPECT_EQ(shown("csak_memvar * 2"), "10");
    EXPECT_EQ(shown("kodtab->soraz"), "\"kod-soraz\"");
    EXPECT_EQ(shown("KODTAB->(soraz + kod)"), "\"kod-sorazK1\"");
    EXPECT_EQ(areas.selected(), 2);  // alias->(...) restores the selected area
    // A field and a function of the same name: a call only with parentheses.
    EXPECT_EQ(shown("mikro"), "\"I\"");
    EXPECT_EQ(shown("mikro()"), "\"call\"");
}

TEST_F(Names, AssignmentWritesTheFieldWhenThereIsOne) {
    EXPECT_EQ(shown("sorrend := sorrend + 1"), "13");
    EXPECT_EQ(show(tabla.at(0, 2)), "13");
    EXPECT_EQ(shown("tabla->soraz := 'x'"), "\"x\"");
    EXPECT_EQ(show(tabla.at(0, 1)), "\"x\"");
    EXPECT_EQ(shown("uj_valtozo := 'v'"), "\"v\"");  // no such field: a memory variable
    EXPECT_EQ(memvars().find("UJ_VALTOZO")->text(), "v");
    memvars().release("uj_valtozo");
}

TEST_F(Names, BindingFollowsTheSelectedTable) {
    kod.addRow({"K1", "kod-soraz"});
    ExpressionRef e = compile("soraz");
    EXPECT_EQ(show(e->eval()), "\"0100      \"");  // tabla: second field
    areas.select(1);
    EXPECT_EQ(show(e->eval()), "\"kod-soraz\"");   // kodtab: also second, other table
    ExpressionRef k = compile("kod");
    EXPECT_EQ(show(k->eval()), "\"K1\"");
    areas.select(2);
    EXPECT_EQ(failure("kod").subCode, 1003);       // tabla has no KOD and no such variable
    areas.select(3);                                // an empty area: memory variables only
    EXPECT_EQ(show(e->eval()), "\"memvar\"");
}

TEST_F(Names, MissingNamesAndAliases) {
    Error e = failure("nincs_ilyen + 1");
    EXPECT_EQ(e.genCode, EG_NOVAR);
    EXPECT_EQ(e.operation, "NINCS_ILYEN");
    EXPECT_EQ(e.expression, "nincs_ilyen + 1");
    EXPECT_EQ(failure("nincs->kod").genCode, EG_NOALIAS);
    EXPECT_EQ(failure("nincs->(1)").genCode, EG_NOALIAS);
    EXPECT_EQ(failure("tabla->nincs").operation, "TABLA->NINCS");
    EXPECT_EQ(failure("M->nincs_ilyen").genCode, EG_NOVAR);
    setWorkAreas(nullptr);
    EXPECT_EQ(shown("soraz"), "\"memvar\"");
    EXPECT_EQ(failure("FIELD->soraz").genCode, EG_NOVAR);
}

TEST_F(Names, Macros) {
    setPublic("cexpr", Value("1 + 2"));
    setPublic("cnev", Value("soraz"));
    setPublic("cmakro", Value("&cexpr * 10"));
    EXPECT_EQ(shown("&cexpr * 2"), "6");           // the macro is one operand
    EXPECT_EQ(shown("&cexpr. + 1"), "4");          // "." ends the macro name
    EXPECT_EQ(shown("&cnev"), "\"0100      \"");   // the text is compiled as written: a field here
    EXPECT_EQ(shown("&('upper(' + 'tabla' + ')')"), "\"MA      \"");
    EXPECT_EQ(shown("&cmakro"), "30");
    Error e = failure("&('1 +')");
    EXPECT_EQ(e.genCode, EG_SYNTAX);
    EXPECT_EQ(e.expression, "1 +");
    EXPECT_EQ(failure("&csak_memvar").subCode, 1065);  // not a text
    memvars().release("cexpr");
    memvars().release("cnev");
    memvars().release("cmakro");
}

TEST_F(Names, MacroThatExpandsToItselfIsRefusedNotOverflowed) {
    setPublic("ckor", Value("&ckor"));
    EXPECT_EQ(failure("&ckor").genCode, EG_COMPLEXITY);
    memvars().release("ckor");
}

// Index keys and FOR conditions of the table catalogue, over records of their tables.
TEST_F(Names, CatalogueKeysOverRealRecords) {
    MemoryTable dokk("dokk", {"fejezet", "tema", "kerdes", "kazon"});
    dokk.addRow({1, 0, 0, 1001});
    dokk.addRow({12, 3, 0, 1002});
    dokk.addRow({2, 5, 7, 1003});
    areas.select(areas.open(dokk));
    const char* dokfi =
        "alltrim(str(fejezet,2)) + iif(tema= 0, space(2) , strzero(tema,2)) + "
        "iif(kerdes= 0 , space(2) , strzero(kerdes,2))";
    const char* expected[] = {"\"1    \"", "\"1203  \"", "\"20507\""};
    for (size_t r = 0; r < 3; ++r) {
        dokk.go(r);
        EXPECT_EQ(shown(dokfi), expected[r]) << r;
    }
    dokk.go(2);
    EXPECT_EQ(shown("strzero(fejezet,2)+strzero(tema,2) + strzero(kerdes,2)"), "\"020507\"");

    MemoryTable valasz("valasz", {"kazon", "vazon", "sorrend"});
    valasz.addRow({12, 345, 3});
    areas.select(areas.open(valasz));
    EXPECT_EQ(shown("str(kazon,4) + str(vazon,4)"), "\"  12 345\"");
    EXPECT_EQ(shown("str(kazon,4) + str(sorrend,2)"), "\"  12 3\"");

    MemoryTable ellenorz("ellenorz", {"tabla", "soraz", "ell", "szo"});
    ellenorz.addRow({"ma      ", "0100a     ", "B", "TO"});
    ellenorz.addRow({"MA      ", "0100      ", "B", "  "});
    ellenorz.addRow({"MA      ", "0100      ", "BK", "C"});
    areas.select(areas.open(ellenorz));
    ExpressionRef key = compile("upper(tabla)+upper(soraz)");
    ExpressionRef ellS = compile("ell = \"B\" .AND. !empty(szo)");
    const char* forResults[] = {".T.", ".F.", ".T."};  // "BK" = "B": SET EXACT is off here
    for (size_t r = 0; r < 3; ++r) {
        ellenorz.go(r);
        EXPECT_EQ(show(ellS->eval()), forResults[r]) << r;
    }
    ellenorz.go(0);
    EXPECT_EQ(show(key->eval()), "\"MA      0100A     \"");
    settings().exact = true;
    ellenorz.go(2);
    EXPECT_EQ(show(ellS->eval()), ".F.");
}

}  // namespace
}  // namespace vemo::expr
