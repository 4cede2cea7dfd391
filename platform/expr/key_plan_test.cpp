// Keys built the short way must equal the general evaluation byte for byte, and leave it
// every value and error where a record holds anything the short way does not take.
#include "platform/expr/key_plan.h"

#include "platform/expr/test_support.h"
#include "platform/values/number.h"

namespace vemo::expr {
namespace {

using testing::ExprTest;
using testing::show;

// A key text, and how its general evaluation is reached: IIF is not a key part, so the
// same text inside one is evaluated by the general tree alone.
std::string generalForm(const std::string& text) { return "iif(.t., " + text + ", nil)"; }

// The value, or "error <subcode>" when the evaluation raised.
std::string outcome(const std::string& text) {
    try {
        return show(compile(text)->eval());
    } catch (const ErrorException& e) {
        return "error " + std::to_string(e.error().subCode);
    }
}

class KeyPlanTest : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        areas.open(table);
        // Fields as the table engine hands them over: numbers with their field widths.
        auto row = [&](const char* kod, double n, double osszeg, Value datum, Value jelzo) {
            table.addRow({Value(kod), Value(fieldNumber(n, 6, 0)), Value(fieldNumber(osszeg, 10, 2)), datum,
                          std::move(jelzo)});
        };
        row("MA12    ", 42, 1234.5, Value(fromYmd(2025, 12, 31)), Value(true));
        row("\xA0rv\xA1zt\xFBr\x8B", 0, 0, Value(Date{}), Value(false));      // accented, zero, empty date
        row("        ", -5, -0.004, Value(Timestamp{fromYmd(2024, 2, 29), 1000}), Value());  // blank, rounds to 0
        row("", 123456789, 99999999.995, Value(fromYmd(1999, 1, 1)), Value(1));  // empty text, too wide
        row("x", -123456, -1e12, Value("20250101"), Value("T"));                // other types in the date field
        table.addRow({Value(1), Value("12"), Value(), Value(), Value()});       // wrong types everywhere
    }

    MemoryTable table{"TETEL", {"KOD", "N", "OSSZEG", "DATUM", "JELZO"}};
};

TEST_F(KeyPlanTest, KeysEqualTheGeneralEvaluationOnEveryRecord) {
    const char* const texts[] = {
        "kod + strzero(n,6)", "str(n,4) + str(n,4)", "kod + str(n)", "str(osszeg)", "str(osszeg,8,1)",
        "strzero(osszeg,12,3)", "str(n,3)", "strzero(n,2)", "str(n,0)", "str(n,-3)", "str(n,,2)", "str(osszeg,4,5)",
        "strzero(n,30)", "upper(kod) + left(kod,3)", "left(kod,0) + left(kod,-1) + left(kod,50)", "left(kod,2.7)",
        "dtos(datum) + kod", "'K:' + (kod + str(n,3)) + \"|\"", "kod + jelzo", "str(jelzo,2)", "upper(n)",
        "dtos(jelzo)", "n + n", "kod + nincsmezo", "str(nincsmezo,4)",
    };
    for (size_t r = 0; r < table.rowCount(); ++r) {
        table.go(r);
        for (const char* text : texts)
            EXPECT_EQ(outcome(text), outcome(generalForm(text))) << text << " on record " << r + 1;
    }
}

TEST_F(KeyPlanTest, KnownKeysByteForByte) {
    table.go(0);
    EXPECT_EQ(eval("kod + strzero(n,6)").text(), "MA12    000042");
    EXPECT_EQ(eval("str(n,4) + str(osszeg,9,2) + dtos(datum)").text(), "  42  1234.5020251231");
    table.go(2);
    EXPECT_EQ(eval("strzero(n,4) + str(osszeg,6,2) + dtos(datum)").text(), "-005  0.0020240229");
    table.go(3);
    EXPECT_EQ(eval("str(n,4) + strzero(n,3)").text(), "*******");
}

// A memory variable of a key part's name is read as the general evaluation reads it, and
// the key follows when the record's table changes to one that has the field.
TEST_F(KeyPlanTest, NamesThatAreNoFieldOfTheTable) {
    testing::setPublic("KAZON", Value(7));
    EXPECT_EQ(eval("kod + str(kazon,3)").text(), "MA12      7");
    MemoryTable other("MASIK", {"KOD", "KAZON"});
    other.addRow({Value("AB"), Value(fieldNumber(12, 4, 0))});
    areas.open(other);
    EXPECT_EQ(eval("kod + str(kazon,3)").text(), "AB 12");
}

// A module that replaces a standard function has its own called, in keys too.
TEST_F(KeyPlanTest, AReplacedFunctionIsCalled) {
    const FunctionDef standard = *functions().find("STRZERO");
    registerFunctions({{"STRZERO", [](Args&) { return Value("<>"); }, 1, 3}});
    const std::string key = eval("kod + strzero(n, 5) ").text();
    registerFunctions({standard});
    EXPECT_EQ(key, "MA12    <>");
}

}  // namespace
}  // namespace vemo::expr
