#include "platform/sys/sysinfo.h"

#include <gtest/gtest.h>

namespace vemo::sys {
namespace {

TEST(OsRelease, ParsesQuotedAndPlainValues) {
    const OsRelease r = parseOsRelease(
        "# comment\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=Debian\nVERSION_ID='12'\nID=debian\nbroken line\n");
    EXPECT_EQ(r.prettyName, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(r.id, "debian");
    EXPECT_EQ(r.versionId, "12");
    EXPECT_FALSE(osRelease().kernel.empty());
}

TEST(Disks, MountPointsAndFreeSpace) {
    EXPECT_EQ(mountPointOf("/proc/self/status"), "/proc");
    EXPECT_EQ(mountPointOf("/"), "/");
    EXPECT_EQ(mountPointOf("/procx"), mountPointOf("/"));  // a prefix of a mount point is not inside it
    EXPECT_TRUE(freeDiskSpace("/"));
    EXPECT_FALSE(freeDiskSpace("/vemo/no/such/folder"));
}

TEST(Program, KnowsItsOwnPath) {
    EXPECT_TRUE(executablePath().ends_with("/vemo_sys_test"));
    EXPECT_FALSE(hostName().empty());
    EXPECT_GT(availableMemory(), 0u);
}

}  // namespace
}  // namespace vemo::sys
