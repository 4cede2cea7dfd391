// Numeric field decoding: the integer short cut gives exactly what strtod gives for every
// kind of field bytes (blanks, signs, decimals, commas, overflow marks, damaged bytes).
#include "platform/table/field_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vemo::table {
namespace {

// The decoding through strtod alone, as numeric fields were always read.
double throughStrtod(const std::string& bytes) {
    std::string buf;
    for (const char c : bytes) {
        if (c == ' ' || c == '\0') continue;
        if (c == '*') return 0;
        buf += c == ',' ? '.' : c;
    }
    return buf.empty() ? 0 : std::strtod(buf.c_str(), nullptr);
}

TEST(FieldCodec, NumericFieldsDecodeAsStrtodDoes) {
    const std::string cases[] = {
        "         0", "        42", "       -42", "       +42", "        -0", "          ", std::string(10, '\0'),
        "  12345678", "1234567890", "     12.50", "    -0.125", "      1,25", "   1 2 3  ", "  12-3    ",
        "     --12 ", "         -", "         +", "  ********", "     1e3  ", "    12abc ", "  \xff\xfe  12",
        "999999999", "-999999999", "1000000000", "-2147483649", "999999999999999", "9999999999999999", "-999999999999999", "12345678901234567890", "0000000042",
        std::string("  4\0 2    ", 10), "     .5   ", "     5.   ", "    - 42  ", "   +-42   ", "123456789 ",
        // Short fields, as most ids and counters are.
        "0", " 7", "  42", "1000", "    ", " -3", "+5", "12 ", "1 2", std::string(" \0", 2), " 1.5", "  **", " 9x",
        "12345678", "-12345678", " 1:", " /5",
    };
    for (const std::string& bytes : cases) {
        for (const uint8_t decimals : {uint8_t{0}, uint8_t{2}}) {
            FieldDesc f;
            f.type = 'N';
            f.length = static_cast<uint16_t>(bytes.size());
            f.decimals = decimals;
            const Value v = decodeField(f, bytes.data());
            ASSERT_TRUE(v.isNumber()) << bytes;
            const double expected = throughStrtod(bytes);
            EXPECT_EQ(v.num(), expected) << '"' << bytes << '"';
            EXPECT_EQ(std::signbit(v.num()), std::signbit(expected)) << '"' << bytes << '"';
            EXPECT_EQ(decodeNumber(f, bytes.data()), expected) << '"' << bytes << '"';
            EXPECT_EQ(decodeInt(f, bytes.data()), Value(expected).asInt()) << '"' << bytes << '"';
        }
    }
}

// The number read straight from the bytes is the value's number for every numeric type
// written through the encoder, and 0 for the other types.
TEST(FieldCodec, NumbersFromTheBytesAreTheDecodedValues) {
    const struct {
        FieldDesc field;
        double value;
    } cases[] = {
        {{"N", 'N', 8, 2, 0}, -1234.5},  {{"F", 'F', 10, 3, 0}, 3.125},   {{"I", 'I', 4, 0, 0}, -2000000000},
        {{"B", 'B', 8, 4, 0}, 1.0 / 3},  {{"Y", 'Y', 8, 4, 0}, -12.3456}, {{"Z", 'N', 4, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        std::string bytes(c.field.length, ' ');
        ASSERT_EQ(encodeField(c.field, Value(c.value), bytes.data()), EncodeResult::Ok) << c.field.type;
        EXPECT_EQ(decodeNumber(c.field, bytes.data()), decodeField(c.field, bytes.data()).num()) << c.field.type;
        EXPECT_NEAR(decodeNumber(c.field, bytes.data()), c.value, 1e-9) << c.field.type;
        EXPECT_EQ(decodeInt(c.field, bytes.data()), Value(c.value).asInt()) << c.field.type;
    }
    for (const FieldDesc& other : {FieldDesc{"C", 'C', 4, 0, 0}, FieldDesc{"L", 'L', 1, 0, 0}, FieldDesc{"D", 'D', 8, 0, 0}})
        EXPECT_EQ(decodeNumber(other, "1234567"), 0) << other.type;
}

// Block numbers of memo fields: digits where any writer puts them, or the four bytes of the
// binary form; a number past 32 bits or other bytes are no block number.
TEST(FieldCodec, MemoBlockNumbersAreReadWhereverTheDigitsStand) {
    const FieldDesc text{"M", 'M', 10, 0, 0};
    const struct {
        std::string bytes;
        bool ok;
        uint32_t block;
    } cases[] = {
        {"       123", true, 123},  {"123       ", true, 123},          {"   12 3   ", true, 123},
        {"          ", true, 0},    {std::string(10, '\0'), true, 0},  {"4294967295", true, 4294967295u},
        {"4294967296", false, 0},   {"  12ab  34", false, 0},          {"      -12 ", false, 0},
        {" 999999999", true, 999999999},
    };
    for (const auto& c : cases) {
        uint32_t block = 7;
        EXPECT_EQ(memoBlock(text, c.bytes.data(), &block), c.ok) << '"' << c.bytes << '"';
        EXPECT_EQ(block, c.ok ? c.block : 7) << '"' << c.bytes << '"';
    }
    for (const FieldDesc& f : {text, FieldDesc{"B", 'M', 4, 0, 0}})
        for (const uint32_t written : {0u, 1u, 8u, 123456u, 4294967295u}) {
            std::string bytes(f.length, 'x');
            putMemoBlock(f, bytes.data(), written);
            uint32_t block = 7;
            ASSERT_TRUE(memoBlock(f, bytes.data(), &block)) << f.length << ": " << written;
            EXPECT_EQ(block, written) << f.length;
        }
}

}  // namespace
}  // namespace vemo::table
