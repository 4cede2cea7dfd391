#include "platform/table/table_version.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/test_support.h"

namespace vemo::table {
namespace {

namespace fs = std::filesystem;

// The version only looks at the files' stamps: any bytes stand in for a table.
class TableVersionTest : public ::testing::Test {
protected:
    void write(const std::string& name, std::string_view bytes, bool old = true) {
        const fs::path p = fs::path(folder_.path()) / name;
        testutil::writeFile(p, bytes);
        // An hour old: well past the file clock's step, so its stamp has settled.
        if (old) fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    std::string folder() const { return folder_.path().string(); }

    testutil::TestFolder folder_{"vemo_tableversion"};
};

TEST_F(TableVersionTest, FollowsTheFilesAskedFor) {
    write("map.dbf", "data");
    write("map.fpt", "memo");
    write("map.cdx", "index");
    const auto data = tableVersion(folder(), "map", VersionFiles::data);
    const auto memo = tableVersion(folder(), "map", VersionFiles::dataAndMemo);
    ASSERT_TRUE(data && memo);
    EXPECT_EQ(data->memo, sys::FileStamp{});
    EXPECT_NE(memo->memo, sys::FileStamp{});
    EXPECT_EQ(memo->index, sys::FileStamp{});

    // A memo rewritten alone moves the version that follows it, and only that one.
    write("map.fpt", "memo, longer");
    EXPECT_EQ(tableVersion(folder(), "map", VersionFiles::data), data);
    EXPECT_NE(tableVersion(folder(), "map", VersionFiles::dataAndMemo), memo);
}

TEST_F(TableVersionTest, FindsUpperCaseFilesAndNamesAMissingTable) {
    write("RULES.DBF", "data");
    write("RULES.FPT", "memo");
    const auto v = tableVersion(folder(), "rules", VersionFiles::dataAndMemo);
    ASSERT_TRUE(v);
    EXPECT_NE(v->memo, sys::FileStamp{});
    EXPECT_FALSE(tableVersion(folder(), "absent", VersionFiles::data));

    const std::vector<TableVersion> both = tableVersions(folder(), {"rules", "absent"}, VersionFiles::data);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].path, v->path);
    EXPECT_EQ(both[1], TableVersion{});
}

TEST_F(TableVersionTest, AKeptReadIsVouchedForOnlyByASettledVersion) {
    write("kept.dbf", "data");
    KeptVersion<TableVersion> kept;
    EXPECT_FALSE(kept.covers(tableVersion(folder(), "kept", VersionFiles::data)));

    kept.readUnder(tableVersion(folder(), "kept", VersionFiles::data));
    EXPECT_TRUE(kept.keeps());
    EXPECT_TRUE(kept.covers(tableVersion(folder(), "kept", VersionFiles::data)));

    // Written again just now: another write within the same clock step could keep the stamp,
    // so a read made now is not kept: the same stamp seen later does not vouch for it.
    write("kept.dbf", "data, changed", /*old=*/false);
    const auto fresh = tableVersion(folder(), "kept", VersionFiles::data);
    EXPECT_FALSE(kept.covers(fresh));
    kept.readUnder(fresh);
    EXPECT_FALSE(kept.keeps());
    EXPECT_FALSE(kept.covers(fresh));

    // A table that went away is never covered.
    write("kept.dbf", "data, settled");
    kept.readUnder(tableVersion(folder(), "kept", VersionFiles::data));
    ASSERT_TRUE(kept.keeps());
    fs::remove(fs::path(folder()) / "kept.dbf");
    EXPECT_FALSE(kept.covers(tableVersion(folder(), "kept", VersionFiles::data)));
}

}  // namespace
}  // namespace vemo::table
