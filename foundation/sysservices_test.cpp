#include "foundation/sysservices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace vemo {
namespace {

TEST(OsVersion, DistributionAndVersion) {
    sys::OsRelease os;
    EXPECT_EQ(osVersionName(os), "linux");
    os.id = "debian";
    os.versionId = "12";
    EXPECT_EQ(osVersionName(os), "debian12");
    os.id = "ubuntu";
    os.versionId = "22.04";
    EXPECT_EQ(osVersionName(os), "ubuntu22.04");
    EXPECT_FALSE(OSVERSION().empty());
}

TEST(Asciiz, CutsAtTheFirstNul) {
    EXPECT_EQ(ASCIIZ(std::string("C:\\a.obr\0\0rest", 14)), "C:\\a.obr");
    EXPECT_EQ(ASCIIZ("no nul"), "no nul");
    EXPECT_EQ(ASCIIZ(""), "");
}

TEST(ShellExecute, TellsWhyNothingOpened) {
    std::vector<std::pair<const char*, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(SHELLEXECUTE("https://example.org/"),
              "Grafikus fel\x81let n\x82lk\x81l nem nyithat\xA2 meg: https://example.org/");
    for (const auto& [name, value] : saved) setenv(name, value.c_str(), 1);
}

}  // namespace
}  // namespace vemo
