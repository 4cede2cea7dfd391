#include "foundation/byte_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vemo::bytescan {
namespace {

// Each word test against its byte-by-byte meaning: one byte of every value at every place of
// a word of bytes that do not count, and random words, where a test may neither miss a byte
// nor see one that is not there.
TEST(ByteScan, WordTestsAgreeWithTheBytes) {
    const struct {
        const char* what;
        bool (*word)(uint64_t);
        bool (*byte)(unsigned);
    } tests[] = {
        {"byte 0x5C", [](uint64_t w) { return hasByte(w, 0x5C); }, [](unsigned b) { return b == 0x5C; }},
        {"byte 0x1C", [](uint64_t w) { return hasByte(w, 0x1C); }, [](unsigned b) { return b == 0x1C; }},
        {"below 0x20", [](uint64_t w) { return hasBelow(w, 0x20); }, [](unsigned b) { return b < 0x20; }},
        {"high", [](uint64_t w) { return hasHigh(w); }, [](unsigned b) { return b >= 0x80; }},
        {"0x2C to 0x39", [](uint64_t w) { return hasBetween(w, 0x2B, 0x3A); }, [](unsigned b) { return b >= 0x2C && b <= 0x39; }},
    };
    std::mt19937_64 random(1250);
    for (const auto& t : tests) {
        SCOPED_TRACE(t.what);
        unsigned filler = 0;
        while (t.byte(filler)) ++filler;
        for (unsigned b = 0; b < 256; ++b)
            for (int at = 0; at < 8; ++at) {
                uint64_t w = kOnes * filler;
                w = (w & ~(0xFFull << (8 * at))) | (uint64_t(b) << (8 * at));
                ASSERT_EQ(t.word(w), t.byte(b)) << "byte " << b << " at " << at;
            }
        for (int n = 0; n < 20000; ++n) {
            const uint64_t w = random();
            bool any = false;
            for (int at = 0; at < 8; ++at) any = any || t.byte(static_cast<unsigned>(w >> (8 * at)) & 0xFF);
            ASSERT_EQ(t.word(w), any) << std::hex << w;
        }
    }
}

TEST(ByteScan, FindFirstLooksAtEveryPlace) {
    const auto brace = [](unsigned char b) { return b == '{'; };
    const auto mayHold = [](uint64_t w) { return hasByte(w, '{'); };
    const auto marks = [](Bytes16 v) { return v == '{'; };
    for (size_t length = 0; length < 40; ++length)
        for (size_t at = 0; at <= length; ++at) {
            std::string s(length, 'x');
            if (at < length) s[at] = '{';
            for (size_t from = 0; from <= length; ++from) {
                const size_t expected = at >= from ? at : length;
                EXPECT_EQ(findFirst(s, from, mayHold, brace), expected) << length << " " << at << " " << from;
                EXPECT_EQ(findFirst16(s, from, marks, brace), expected) << length << " " << at << " " << from;
            }
        }
}

// Walking a text's stops with jumps of every length (within a block, to its end, past
// several) finds at each step what a fresh search from there finds; the marks take more bytes
// than are wanted, as a range test does, and the bytes beyond the text are wanted ones.
TEST(ByteScan, StopsFindWhatAFreshSearchFinds) {
    const auto wanted = [](unsigned char b) { return b == '{' || b == 0x90; };
    const auto marks = [](Bytes16 v) { return (v == '{') | (v >= 0x80) | (v == 0); };
    std::mt19937 random(16);
    for (int n = 0; n < 3000; ++n) {
        std::string bytes(random() % 70, 'x');
        for (char& c : bytes) c = "x{\x90\xA0"[random() % 4 ? 0 : random() % 3 + 1];
        bytes += "x" + std::string(15, '{');
        const std::string_view text = std::string_view(bytes).substr(0, bytes.size() - 16);
        Stops stops(text, marks, wanted);
        for (size_t at = 0; at <= text.size(); at += random() % 20 + 1) {
            const size_t stop = stops.next(at);
            ASSERT_EQ(stop, findFirst16(text, at, marks, wanted)) << n << " at " << at;
            if (stop < text.size() && random() % 2) at = stop;
        }
    }
}

TEST(ByteScan, HighBytesInTheOrderOfTheText) {
    std::mt19937 random(852);
    for (int n = 0; n < 2000; ++n) {
        char text[8];
        std::vector<unsigned> expected, found;
        for (unsigned k = 0; k < 8; ++k) {
            text[k] = static_cast<char>(random() % 3 ? random() % 0x80 : 0x80 + random() % 0x80);
            if (static_cast<unsigned char>(text[k]) >= 0x80) expected.push_back(k);
        }
        for (HighBytes high(load(text)); !high.empty();) found.push_back(high.next());
        ASSERT_EQ(found, expected) << n;
    }
}

}  // namespace
}  // namespace vemo::bytescan
