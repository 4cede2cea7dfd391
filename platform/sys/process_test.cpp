#include "platform/sys/process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/sys/test_support.h"

namespace vemo::sys {
namespace {

RunOptions inFolder(std::string folder) {
    RunOptions o;
    o.folder = std::move(folder);
    return o;
}

RunResult collect(const std::vector<std::string>& argv, RunOptions options = {}) {
    options.collectOutput = true;
    return runProgram(argv, options);
}

TEST(RunProgram, ArgumentsReachTheProgramVerbatimWithoutAShell) {
    const RunResult r = collect({"echo", "a  b", "$HOME;rm -rf x", "`id`", "*"});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "a  b $HOME;rm -rf x `id` *\n");
}

TEST(RunProgram, ExitCodesFoldersAndEnvironment) {
    EXPECT_EQ(runProgram({"false"}).exitCode, 1);
    const std::string tmp = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(collect({"pwd"}, inFolder(tmp)).output, tmp + "\n");
    RunOptions env;
    env.environment = {"VEMO_PROCESS_TEST=7"};
    EXPECT_EQ(collect({"printenv", "VEMO_PROCESS_TEST"}, env).output, "7\n");
}

TEST(RunProgram, AProgramThatCannotStartIsToldApartFromOneThatFailed) {
    const RunResult missing = runProgram({"vemo-no-such-program"});
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, ENOENT);
    const RunResult badFolder = runProgram({"true"}, inFolder("/vemo/no/such/folder"));
    EXPECT_FALSE(badFolder.started);
    EXPECT_FALSE(runProgram({}).started);
}

TEST(StartDetached, ReportsOnlyWhetherTheProgramStarted) {
    EXPECT_EQ(startDetached({"true"}), 0);
    EXPECT_EQ(startDetached({"vemo-no-such-program", "x"}), ENOENT);
}

TEST(FindProgram, SearchesThePath) {
    const auto sh = findProgram("sh");
    ASSERT_TRUE(sh);
    EXPECT_EQ(findProgram(*sh), sh);
    EXPECT_FALSE(findProgram("vemo-no-such-program"));
    EXPECT_FALSE(findProgram("/etc/passwd"));  // not executable
}

}  // namespace
}  // namespace vemo::sys

namespace vemo::sys {
namespace {

using testutil::EnvVar;

TEST(OpenWithViewer, StartsXdgOpenWithTheTargetAsOneArgument) {
    const testutil::TestFolder folder("vemo_viewer");
    const std::filesystem::path& dir = folder.path();
    const std::string fifo = (dir / "args").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > '" << fifo << "'\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);

    EnvVar display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ(openWithViewer("x.pdf"), ViewerStart::NoDesktop);
    EnvVar desktop("DISPLAY", ":99");
    {
        EnvVar path("PATH", "/vemo/no/such/folder");
        EXPECT_EQ(openWithViewer("x.pdf"), ViewerStart::NoViewer);
    }
    EnvVar path("PATH", dir.c_str());
    for (const auto& [target, received] : {std::pair{"-rf x; ls", "./-rf x; ls|"},
                                          std::pair{"https://example.org/?a=1&b=2", "https://example.org/?a=1&b=2|"}}) {
        ASSERT_EQ(openWithViewer(target), ViewerStart::Started);
        std::ifstream in(fifo);  // blocks until the viewer writes
        std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(got, received);
    }
}

}  // namespace
}  // namespace vemo::sys
