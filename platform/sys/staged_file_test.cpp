#include "platform/sys/staged_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sys/test_support.h"

namespace vemo::sys {
namespace {

class StagedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vemo_staged_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        target_ = (dir_ / "DOC.RTF").string();
    }
    void TearDown() override {
        faults() = {};
        std::filesystem::remove_all(dir_);
    }
    std::string contents() const {
        std::ifstream in(target_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    size_t files() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
    }
    std::filesystem::path dir_;
    std::string target_;
};

TEST_F(StagedFileTest, TheTargetAppearsWholeOnlyAtTheCommit) {
    {
        std::ofstream(target_) << "old";
    }
    StagedFile f;
    ASSERT_TRUE(f.open(target_));
    const std::string big(200 * 1024, 'x');  // past the buffer: written in several parts
    EXPECT_TRUE(f.write("{"));
    EXPECT_TRUE(f.write(big));
    EXPECT_TRUE(f.write("}"));
    EXPECT_EQ(contents(), "old");
    EXPECT_TRUE(f.commit());
    EXPECT_EQ(contents(), "{" + big + "}");
    EXPECT_EQ(files(), 1u);
}

// A failure at any step leaves the old target and no temporary behind.
TEST_F(StagedFileTest, AFailedWriteOrCloseLeavesNothing) {
    struct Case {
        const char* what;
        int FaultPlan::*counter;
        int nth;
    };
    for (const Case c : {Case{"first write", &FaultPlan::failWrite, 1}, Case{"second write", &FaultPlan::failWrite, 2},
                         Case{"close", &FaultPlan::failClose, 1}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(target_);
        StagedFile f;
        ASSERT_TRUE(f.open(target_));
        faults().*c.counter = c.nth;
        f.write(std::string(100 * 1024, 'a'));
        f.write(std::string(100 * 1024, 'b'));
        EXPECT_FALSE(f.commit());
        EXPECT_EQ(f.error(), EIO);
        EXPECT_EQ(files(), 0u);
        faults() = {};
    }
}

TEST_F(StagedFileTest, AbandonRemovesTheTemporary) {
    StagedFile f;
    ASSERT_TRUE(f.open(target_));
    f.write("x");
    EXPECT_TRUE(std::filesystem::exists(f.temporary()));
    f.abandon();
    EXPECT_EQ(files(), 0u);
    int err = 0;
    EXPECT_FALSE(f.open((dir_ / "missing" / "x.rtf").string(), &err));
    EXPECT_EQ(err, ENOENT);
}

// A run killed while writing leaves its temporary behind; the next file written to the same
// target removes it, but neither a temporary that another run is writing at that moment
// nor files of other names.
TEST_F(StagedFileTest, LeftoversOfKilledRunsGoWhenTheTargetIsWrittenAgain) {
    testutil::Child killed([&] {
        StagedFile first, second;  // two at once: the second takes the next name
        if (!first.open(target_) || !second.open(target_) || !first.write("half") || !second.write("half")) return 1;
        second.commit();
        faults().crashAtWrite = 1;
        first.commit();
        return 2;
    });
    EXPECT_EQ(killed.finish(), 77);
    EXPECT_TRUE(std::filesystem::exists(target_ + ".tmp"));
    std::filesystem::copy_file(target_ + ".tmp", target_ + ".tmp7");  // and one of an even older run
    for (const char* other : {"DOC.RTF.tmpx", "MASIK.RTF.tmp"}) std::ofstream(dir_ / other) << "keep";
    testutil::Signal opened, done;
    testutil::Child writing([&] {
        StagedFile f;
        const bool ok = f.open(target_) && f.write("other");
        opened.send(ok ? 'y' : 'n');
        done.wait();
        return ok && f.commit() ? 0 : 1;
    });
    ASSERT_EQ(opened.wait(), 'y');
    StagedFile f;
    ASSERT_TRUE(f.open(target_));
    EXPECT_TRUE(f.write("new"));
    EXPECT_TRUE(f.commit());
    done.send();
    EXPECT_EQ(writing.finish(), 0) << "the other run's temporary was left alone";
    EXPECT_EQ(contents(), "other");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DOC.RTF", "DOC.RTF.tmpx", "MASIK.RTF.tmp"}));
}

// The first file a process writes into a folder clears what killed runs left there even when
// the target's own temporary name is free; later files look again only when that name is taken.
TEST_F(StagedFileTest, TheFirstFileWrittenIntoAFolderClearsItsLeftovers) {
    const std::filesystem::path fresh = dir_ / "uj";
    std::filesystem::create_directories(fresh);
    const std::string target = (fresh / "DOC.RTF").string();
    std::ofstream(target + ".tmp3") << "left";
    StagedFile f;
    ASSERT_TRUE(f.open(target));
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp3"));
    EXPECT_TRUE(f.write("x"));
    EXPECT_TRUE(f.commit());
    std::ofstream(target + ".tmp3") << "left";
    std::ofstream(target + ".tmp") << "left";
    ASSERT_TRUE(f.open(target));
    EXPECT_EQ(f.temporary(), target + ".tmp") << "the leftover's name is taken again";
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp3"));
    EXPECT_TRUE(f.commit());
}

}  // namespace
}  // namespace vemo::sys
