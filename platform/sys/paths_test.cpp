#include "platform/sys/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sys/test_support.h"

namespace vemo::sys {
namespace {

TEST(Paths, SeparatorsAndParts) {
    EXPECT_EQ(normalizeSeparators("C:\\RVD25\\\\standard/x.dbf"), "C:/RVD25/standard/x.dbf");
    // Paths already normal and paths that are not: the parts are those of the normal path.
    const struct {
        std::string_view folder, name, joined;
    } joins[] = {
        {"a\\b", "c.dbf", "a/b/c.dbf"}, {"", "c.dbf", "c.dbf"},   {"", "a\\c.dbf", "a/c.dbf"}, {"a/b", "c.dbf", "a/b/c.dbf"},
        {"a/b/", "c.dbf", "a/b/c.dbf"}, {"a/b", "/c.dbf", "a/b/c.dbf"}, {"a//b", "c", "a/b/c"}, {"/", "c", "/c"},
    };
    for (const auto& j : joins) EXPECT_EQ(joinPath(j.folder, j.name), j.joined) << j.folder << " + " << j.name;
    const struct {
        std::string_view path, folder, name, stem;
    } parts[] = {
        {"a/b/c.dbf", "a/b", "c.dbf", "c"},          {"/c.dbf", "/", "c.dbf", "c"},
        {"a\\b\\C.DBF", "a/b", "C.DBF", "C"},        {"a/b/mn000001.dbf", "a/b", "mn000001.dbf", "mn000001"},
        {"a//b//x.y.dbf", "a/b", "x.y.dbf", "x.y"},  {"noslash.fpt", "", "noslash.fpt", "noslash"},
        {"a/.hidden", "a", ".hidden", ".hidden"},    {"a\\b\\", "a/b", "", ""},
    };
    for (const auto& p : parts) {
        EXPECT_EQ(folderOf(p.path), p.folder) << p.path;
        EXPECT_EQ(fileNameOf(p.path), p.name) << p.path;
        EXPECT_EQ(stemOf(p.path), p.stem) << p.path;
    }
    // The file of the same stem beside a path is the one its parts name.
    for (const std::string_view path : {"a/b/c.dbf", "/c.dbf", "a\\b\\C.DBF", "a//b//x.y.dbf", "noslash.fpt", "a/.hidden", "a.b/c",
                                        "a\\b\\", "/", ""})
        EXPECT_EQ(sameStem(path, ".cdx"), joinPath(folderOf(path), stemOf(path) + ".cdx")) << path;
    EXPECT_EQ(sameStem("A/T.DBF", ".fpt"), "A/T.fpt");
}

TEST(Paths, LookupIgnoresCaseAndNewNamesAreLowerCase) {
    namespace fs = std::filesystem;
    const testutil::TestFolder folder("vemo_paths");
    const fs::path& root = folder.path();
    fs::create_directories(root / "RVD25" / "Standard");
    std::ofstream(root / "RVD25" / "Standard" / "ELLENORZ.DBF") << "x";
    const std::string r = root.string();

    EXPECT_EQ(findPath(r + "\\rvd25\\standard\\ellenorz.dbf"), r + "/RVD25/Standard/ELLENORZ.DBF");
    EXPECT_TRUE(fileExists(r + "/rvd25/STANDARD/Ellenorz.dbf"));
    EXPECT_FALSE(fileExists(r + "/rvd25/standard"));  // a folder is not a file
    EXPECT_EQ(findPath(r + "/rvd25/standard/missing.dbf"), std::nullopt);
    EXPECT_EQ(resolvePath(r + "/rvd25/STANDARD/NEW.CDX"), r + "/RVD25/Standard/new.cdx");
    EXPECT_EQ(resolvePath(r + "/rvd25/standard/ellenorz.dbf"), r + "/RVD25/Standard/ELLENORZ.DBF");

    EXPECT_TRUE(removeFile(r + "/rvd25/standard/ellenorz.dbf"));
    EXPECT_FALSE(removeFile(r + "/rvd25/standard/ellenorz.dbf"));
}

}  // namespace
}  // namespace vemo::sys
