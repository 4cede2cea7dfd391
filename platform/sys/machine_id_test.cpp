#include "platform/sys/machine_id.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/sys/sha256.h"

namespace vemo::sys {
namespace {

std::string hex(const Digest& d) {
    std::string s;
    char buf[3];
    for (uint8_t b : d) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        s += buf;
    }
    return s;
}

TEST(Sha256, KnownVectors) {
    EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(sha256(std::string(1000000, 'a'))), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // RFC 4231 test cases 2 and 6 (a key longer than a block).
    EXPECT_EQ(hex(hmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(hex(hmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(MachineId, KeyedHashInGuidFormNeverTheRawId) {
    const std::string raw = "0123456789abcdef0123456789abcdef";
    auto id = keyedMachineId(raw);
    ASSERT_TRUE(id);
    EXPECT_EQ(id->size(), 36u);
    EXPECT_EQ((*id)[8], '-');
    EXPECT_EQ(id->find("0123456789"), std::string::npos);
    EXPECT_EQ(keyedMachineId(raw), id);  // stable
    EXPECT_NE(keyedMachineId("fedcba9876543210fedcba9876543210"), id);
    EXPECT_FALSE(keyedMachineId(""));
}

}  // namespace
}  // namespace vemo::sys
