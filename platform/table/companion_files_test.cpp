#include "platform/table/companion_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/test_support.h"
#include "platform/table/table_test_support.h"
#include "platform/table/table_version.h"

namespace vemo::table {
namespace {

TEST(CompanionFiles, SpellingsFollowTheDataFileThenEachWholeCase) {
    const struct {
        const char* data;
        std::vector<std::string> spellings;
    } cases[] = {
        {"/f/tabla.dbf", {"/f/tabla.cdx", "/f/tabla.CDX", "/f/TABLA.CDX"}},
        {"/f/TABLA.DBF", {"/f/TABLA.CDX", "/f/TABLA.cdx", "/f/tabla.cdx"}},
        {"/F/Tabla.Dbf", {"/F/Tabla.CDX", "/F/Tabla.cdx", "/F/TABLA.CDX", "/F/tabla.cdx"}},
        {"tabla", {"tabla.cdx", "tabla.CDX", "TABLA.CDX"}},
        {"C:\\\\f\\\\t.dbf", {"C:/f/t.cdx", "C:/f/t.CDX", "C:/f/T.CDX"}},
    };
    for (const auto& c : cases) EXPECT_EQ(companionSpellings(c.data, ".cdx", ".CDX"), c.spellings) << c.data;
}

// An index made for a table in upper case is named in its case, where the version check of
// kept reads looks for it: a change of that index moves the version.
class CompanionIndex : public testing::TableTest {};

TEST_F(CompanionIndex, ANewIndexIsWhereTheVersionLooksForIt) {
    createTable(file("RULES.DBF"), {{"KOD", 'C', 4, 0}});
    WorkArea* a = use("rules", true);
    ASSERT_NE(a, nullptr);
    a->createOrder("kod", expr("kod"), {}, false);
    areas().closeAll();
    EXPECT_TRUE(std::filesystem::exists(file("RULES.CDX")));
    const auto v = tableVersion(dir_, "rules", VersionFiles::dataAndIndex);
    ASSERT_TRUE(v);
    EXPECT_NE(v->index, sys::FileStamp{});

    // Opened again, the table finds the same index.
    a = use("rules");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->orderCount(), 1);
}

}  // namespace
}  // namespace vemo::table
