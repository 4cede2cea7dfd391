#include "platform/sys/sysinfo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/test_support.h"

namespace vemo::sys {
namespace {

TEST(OsRelease, ParsesQuotedAndPlainValues) {
    const OsRelease r = parseOsRelease(
        "# comment\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=Debian\nVERSION_ID='12'\nID=debian\nbroken line\n");
    EXPECT_EQ(r.prettyName, "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(r.id, "debian");
    EXPECT_EQ(r.versionId, "12");
    // The kernel comes from uname, so it is known even where there is no os-release file.
    EXPECT_FALSE(osRelease().kernel.empty());
}

TEST(Disks, MountPointsAndFreeSpace) {
    EXPECT_EQ(mountPointOf("/proc/self/status"), "/proc");
    EXPECT_EQ(mountPointOf("/"), "/");
    EXPECT_EQ(mountPointOf("/procx"), mountPointOf("/"));  // a prefix of a mount point is not inside it
    EXPECT_TRUE(freeDiskSpace("/"));
    // statvfs fails on a missing path, so the result is nullopt.
    EXPECT_FALSE(freeDiskSpace("/vemo/no/such/folder"));
}

TEST(Program, KnowsItsOwnPath) {
    // Holds only when the test program is named vemo_sys_test.
    EXPECT_TRUE(executablePath().ends_with("/vemo_sys_test"));
    EXPECT_FALSE(hostName().empty());
    EXPECT_GT(availableMemory(), 0u);
}

TEST(Program, FindsTheUsersDocumentsFolder) {
    const testutil::TestFolder home("vemo_home");
    const testutil::EnvVar h("HOME", home.path().c_str());
    const std::string own = (home.path() / "Documents").string();
    {
        // With PATH naming a missing folder, findProgram finds no tool and the fallback under home
        // is used.
        const testutil::EnvVar path("PATH", "/vemo/no/such/folder");
        EXPECT_EQ(documentsFolder(), own);  // no desktop tool: the usual name under home
    }
    // The desktop's tool names the folder; answering the home folder itself means none is set.
    const auto tool = home.path() / "xdg-user-dir";
    const testutil::EnvVar path("PATH", home.path().c_str());
    for (const auto& [answer, expected] : {std::pair{std::string("/srv/dokumentumok"), std::string("/srv/dokumentumok")},
                                           std::pair{home.path().string() + "/", own}}) {
        // The script answers only for DOCUMENTS; the second answer is home with a trailing slash,
        // which plain() reduces to the home folder, so it is rejected and own is expected.
        testutil::writeFile(tool, "#!/bin/sh\n[ \"$1\" = DOCUMENTS ] && echo '" + answer + "'\n");
        // owner_all makes the script executable, so that findProgram and runProgram can use it.
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        EXPECT_EQ(documentsFolder(), expected);
    }
}

}  // namespace
}  // namespace vemo::sys
