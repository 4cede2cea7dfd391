#include "platform/expr/expression.h"

#include "platform/expr/test_support.h"
#include "platform/runtime/memvars.h"

namespace vemo::expr {
namespace {

using testing::ExprTest;
using testing::setPublic;
using testing::show;

struct Case {
    const char* text;
    const char* expected;  // show() of the value
};

// Lists the type letters of its arguments: shows how many arrived and which were NIL.
Value argTypes(Args& a) {
    std::string s;
    for (size_t i = 0; i < a.size(); ++i) s += a[i].typeLetter();
    return Value(s);
}

// Fails the test when called: proves that a branch was not evaluated.
Value mustNotRun(Args&) {
    ADD_FAILURE() << "evaluated a branch that should have been skipped";
    return Value();
}

class Language : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        registerFunctions({{"T_ARGS", argTypes}, {"T_NEVER", mustNotRun}});
    }
    void check(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(shown(c.text), c.expected) << c.text;
    }
};

TEST_F(Language, Literals) {
    check({
        {"12", "12"}, {"1.50", "1.5"}, {".5", "0.5"}, {"0x1F", "31"},
        {"\"ab\" + 'cd' + [ef]", "\"abcdef\""}, {"'say \"hi\"' + [it's]", "\"say \"hi\"it's\""},
        {".T.", ".T."}, {".y.", ".T."}, {".F.", ".F."}, {".n.", ".F."}, {"nil", "NIL"},
        {"{}", "{}"}, {"{1, 'a', {2}}", "{1, \"a\", {2}}"}, {"{1,,3}", "{1, NIL, 3}"},
        {"{'a' => 1, 2 => 'b'}", "{\"a\"=>1, 2=>\"b\"}"}, {"{=>}", "{=>}"},
        {"{|x| x}", "B{|x| x}"},
    });
    // Literal decimals are the display decimals of the number.
    EXPECT_EQ(eval("1.50").numberInfo().decimals, 2);
    EXPECT_EQ(eval("7").numberInfo().decimals, 0);
}

TEST_F(Language, PrecedenceAndAssociativity) {
    check({
        {"2 + 3 * 4", "14"}, {"(2 + 3) * 4", "20"}, {"10 - 2 - 3", "5"}, {"24 / 4 / 2", "3"},
        {"2 ** 3 ** 2", "64"},      // left to right
        {"-2 ** 2", "4"},           // unary minus binds tighter than **
        {"2 ^ -1", "0.5"}, {"7 % 3 * 2", "2"}, {"- - 3", "3"}, {"+3", "3"},
        {"1 + 2 = 3", ".T."}, {"1 < 2 = .T.", ".T."},
        {"!1 = 2", ".T."},          // ! takes the whole comparison
        {"1 = 1 .AND. !2 = 3", ".T."},
        {".T. .OR. .F. .AND. .F.", ".T."}, {"(.T. .OR. .F.) .AND. .F.", ".F."},
        {".NOT. .F. .AND. .F.", ".F."}, {"!.F..AND..F.", ".F."},
        {"'a' + 'b' $ 'xaby'", ".T."}, {"'ab' == 'a' + 'b'", ".T."},
        {"(1, 2, 3)", "3"}, {"1, 2", "2"},
    });
}

TEST_F(Language, ShortCircuitAndSingleBranch) {
    check({
        {".F. .AND. T_NEVER()", ".F."}, {".T. .OR. T_NEVER()", ".T."},
        {"iif(.T., 1, T_NEVER())", "1"}, {"IF(.F., T_NEVER(), 'b')", "\"b\""},
        {"iif(1 > 2, T_NEVER())", "NIL"},
        {".T. .AND. 'x' $ 'xy'", ".T."},
    });
}

TEST_F(Language, NilAndOmittedArguments) {
    check({
        {"T_ARGS()", "\"\""}, {"T_ARGS(1,,'c')", "\"NUC\""}, {"T_ARGS(,)", "\"UU\""}, {"T_ARGS(nil)", "\"U\""},
        {"NIL = NIL", ".T."}, {"NIL == 0", ".F."}, {"'' != NIL", ".T."}
    });
}

TEST_F(Language, ArraysAndHashes) {
    setPublic("ta", Value::array({10, Value::array({20, 21}), "x"}));
    Value h = Value::hash();
    h.hashValue().set(Value("Kod"), Value(7));
    setPublic("th", h);
    check({
        {"ta[1]", "10"}, {"ta[2][2]", "21"}, {"ta[2, 1]", "20"}, {"{5, 6}[2]", "6"},
        {"th['KOD']", "7"}, {"th['kod'] + 1", "8"},
        {"ta[1] := 11", "11"}, {"ta[1]", "11"}, {"ta[2][1] += 5", "25"}, {"ta[2, 1]", "25"},
        {"th['uj'] := 'new'", "\"new\""}, {"th['UJ']", "\"new\""},
    });
    Error e = failure("ta[4]");
    EXPECT_EQ(e.genCode, EG_BOUND);
    EXPECT_EQ(e.subCode, 1132);
    EXPECT_EQ(failure("th['nincs']").genCode, EG_BOUND);
    EXPECT_EQ(failure("ta['x']").subCode, 1068);
    EXPECT_EQ(failure("5[1]").subCode, 1068);
    EXPECT_EQ(failure("ta[0] := 1").subCode, 1133);
}

TEST_F(Language, AssignmentForms) {
    setPublic("tn", Value(5));
    setPublic("ts", Value("ab"));
    check({
        {"tn := 7", "7"}, {"tn += 3", "10"}, {"tn -= 4", "6"}, {"tn *= 2", "12"}, {"tn /= 4", "3"},
        {"tn %= 2", "1"}, {"tn **= 3", "1"}, {"tn ^= 2", "1"},
        {"tn++", "1"}, {"tn", "2"}, {"++tn", "3"}, {"tn--", "3"}, {"--tn", "1"},
        {"ts += 'c'", "\"abc\""}, {"ts", "\"abc\""},
        {"tn := tu := 9", "9"}, {"tu", "9"},
        {"M->tn := 4", "4"}, {"M->tn", "4"},
    });
    memvars().release("tu");
}

TEST_F(Language, ByReferenceArgumentsAreWrittenBack) {
    registerFunctions({{"T_BUMP", [](Args& a) {
                            a.ref(0) = Value(a[0].asNumber() + 1);
                            return Value(true);
                        }}});
    setPublic("tr", Value(1));
    EXPECT_EQ(shown("T_BUMP(@tr)"), ".T.");
    EXPECT_EQ(shown("tr"), "2");
    EXPECT_EQ(shown("T_BUMP(tr)"), ".T.");
    EXPECT_EQ(shown("tr"), "2");  // by value: unchanged
}

TEST_F(Language, CompiledFormsAreCachedByText) {
    ExpressionRef a = compile("1 + 41");
    EXPECT_EQ(a, compile("1 + 41"));
    EXPECT_NE(a, compile("1+41"));
    EXPECT_EQ(show(a->eval()), "42");
    Value out("old buffer that is long enough to be on the heap");
    compile("'key' + 'part'")->eval(out);
    EXPECT_EQ(show(out), "\"keypart\"");
}

TEST_F(Language, ObjectMembersAndMethods) {
    auto ca = std::make_shared<DynamicObject>("PARTNER_ADATOK");
    ca->addMember("oszlopszam", Value(3));
    ca->addMember("dnem", Value("HUF"));
    ca->addMethod("szoroz", makeBlock([](std::span<Value> a) { return Value(a[1].asNumber() * a[2].asNumber()); }));
    setPublic("ca", Value(ObjectRef(ca)));
    check({
        {"ca:oszlopszam + 1", "4"}, {"CA:DNEM", "\"HUF\""}, {"ca:szoroz(6, 7)", "42"},
        {"ca:oszlopszam := 2", "2"}, {"ca:oszlopszam++", "2"}, {"ca:oszlopszam", "3"},
    });
    EXPECT_EQ(failure("ca:nincs").subCode, 1004);
    EXPECT_EQ(failure("ca:nincs := 1").subCode, 1005);
    EXPECT_EQ(failure("ca:nincs(1)").subCode, 1004);
    EXPECT_EQ(failure("(1):x").genCode, EG_NOMETHOD);
}

}  // namespace
}  // namespace vemo::expr
