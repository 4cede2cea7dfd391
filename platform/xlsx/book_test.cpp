// The library door: a workbook lands whole under its name or not at all, refused sheet names
// and cells are answers rather than library messages, and the format table takes only the
// values its setters can hold.
#include "platform/xlsx/book.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/xlsx/text_width.h"

namespace vemo::xlsx {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the system temporary directory, and files() lists that
// folder so a test can see exactly what a Book left behind.
class BookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name go into the folder name, so two runs at once, or two
        // tests, never share files.
        dir = fs::temp_directory_path() / ("vemo-xlsx-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left over from an interrupted run is cleared first, so its files cannot show up
        // in files().
        fs::remove_all(dir);
        fs::create_directories(dir);
        target = (dir / "book.xlsx").string();
    }
    void TearDown() override {
        // Write permission is given back before removal because the read-only test takes it away,
        // and remove_all could not delete the file inside without it. The exists check covers the
        // cases that delete the folder themselves.
        if (fs::exists(dir)) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    // Every file in the folder (a temporary left behind would show here).
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        // The folder may be gone (the spoiled-close cases remove it), and directory_iterator would
        // throw on a missing path.
        if (fs::exists(dir))
            for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // Sorted, so a test can compare against a fixed vector whatever order the directory
        // yields.
        std::sort(out.begin(), out.end());
        return out;
    }

    // This is the smallest workbook a test can close: one sheet with 42 in its first cell. It
    // returns false at the first step that fails, so callers can ASSERT on it.
    bool oneCellBook(Book& book) {
        if (!book.create(target)) return false;
        Sheet* sheet = book.addSheet("Lap");
        return sheet && writeNumber(*sheet, 1, 1, 42, nullptr);
    }

    fs::path dir;
    std::string target;
};

TEST_F(BookTest, WrittenWholeUnderTheTargetNameOnly) {
    Book book;
    ASSERT_TRUE(oneCellBook(book));
    // Nothing is on disk before close(): the temporary is only made when the book is written.
    EXPECT_EQ(files(), std::vector<std::string>{}) << "nothing is written before the close";
    ASSERT_TRUE(book.close());
    EXPECT_EQ(files(), std::vector<std::string>{"book.xlsx"});
    // The size check tells a written package from an empty or cut-off file.
    EXPECT_GT(fs::file_size(target), 1000u);
    EXPECT_FALSE(book.isOpen());
}

TEST_F(BookTest, AFailedCloseLeavesNoFileAndKeepsTheOldOne) {
    struct Case {
        const char* what;
        void (*spoil)(const fs::path& dir, const std::string& target);
        Failure expected;
    };
    // Each case spoils the folder after the book is built and before close(). The expected Failure
    // shows which step broke: with no folder the temporary cannot be made, and a folder under the
    // target name stops the rename.
    const Case cases[] = {
        {"the folder went away", [](const fs::path& d, const std::string&) { fs::remove_all(d); }, Failure::TemporaryFile},
        {"a folder stands under the target name",
         [](const fs::path&, const std::string& t) { fs::create_directory(t); }, Failure::Rename},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case removed the folder, so it is made again.
        fs::create_directories(dir);
        Book book;
        ASSERT_TRUE(oneCellBook(book));
        c.spoil(dir, target);
        EXPECT_FALSE(book.close());
        EXPECT_EQ(book.failure(), c.expected);
        EXPECT_NE(book.osError(), 0);
        // No temporary may be left behind, whatever was in its place.
        for (const std::string& f : files()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
        fs::remove_all(dir);
    }
}

TEST_F(BookTest, AReadOnlyFolderIsReportedAndTheOldFileStays) {
    // Root ignores the permission bits, so the temporary would be created and the test would prove
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    { std::ofstream(target) << "old"; }
    // With the write bits gone the temporary cannot be created beside the target, and the old
    // three-byte "old" file must come through unchanged.
    fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
    Book book;
    ASSERT_TRUE(oneCellBook(book));
    EXPECT_FALSE(book.close());
    EXPECT_EQ(book.failure(), Failure::TemporaryFile);
    EXPECT_EQ(files(), std::vector<std::string>{"book.xlsx"});
    EXPECT_EQ(fs::file_size(target), 3u);
}

TEST_F(BookTest, ARefusedCellFailsTheWholeBook) {
    Book book;
    ASSERT_TRUE(book.create(target));
    Sheet* sheet = book.addSheet("Lap");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(writeString(*sheet, 1, 1, "jó", nullptr));
    // Row 0 is refused because rows count from 1, and 40,000 characters is over a cell's limit.
    // Each refusal is reported to the book through noteWriteError.
    EXPECT_FALSE(writeNumber(*sheet, 0, 1, 1, nullptr)) << "rows count from 1";
    EXPECT_FALSE(writeString(*sheet, 2, 1, std::string(40000, 'x'), nullptr)) << "a cell holds 32,767 characters";
    // The one good cell does not save the book: a single refused write makes close() report
    // Failure::Write and leave the folder empty.
    EXPECT_FALSE(book.close());
    EXPECT_EQ(book.failure(), Failure::Write);
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(BookTest, SheetNamesTheWorkbookCannotHoldAreRefused) {
    Book book;
    ASSERT_TRUE(book.create(target));
    // The 31-character name is the longest allowed. The bad list repeats "Kieg" to show a
    // duplicate is refused, and its 32-character name is one over the limit.
    for (const char* good : {"Kieg", "Adozott...", "Üzleti jelentés", "1234567890123456789012345678901"})
        EXPECT_NE(book.addSheet(good), nullptr) << good;
    for (const char* bad : {"", "Kieg", "a/b", "a[1]", "c:", "?", "*", "back\\slash", "'idéz", "idéz'",
                            "12345678901234567890123456789012"})
        EXPECT_EQ(book.addSheet(bad), nullptr) << bad;
    // Refused sheet names are answers, not write errors, so the book still closes.
    EXPECT_TRUE(book.close());
}

TEST_F(BookTest, FormatKeysTakeOnlyValuesTheirSettersHold) {
    Book book;
    ASSERT_TRUE(book.create(target));
    Format* f = book.addFormat();
    ASSERT_NE(f, nullptr);
    struct Case {
        const char* key;
        Value value;
        bool taken;
    };
    // "BOLD" is found because keys are lower-cased. 0x1000000 is one over 24 bits, 300 is over the
    // small-integer limit of 255 and 91 is outside -90..90. "colour" and "hyperlink" are not in
    // the table.
    const Case cases[] = {
        {"bold", Value(), true},          {"BOLD", Value("igen"), true},  // switches ignore the value
        {"num_format", Value("0.00"), true}, {"num_format", Value(2), false},
        {"font_size", Value(12.5), true},  {"font_size", Value(-1), false},
        {"bg_color", Value(15790320), true}, {"font_color", Value(0), true},  // black
        {"bg_color", Value(0x1000000), false}, {"align", Value(2), true},
        {"align", Value(300), false},      {"rotation", Value(45), true},
        {"rotation", Value(91), false},    {"font_name", Value("Arial"), true},
        {"font_scheme", Value("minor"), true}, {"colour", Value(1), false},
        {"hyperlink", Value(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(applyFormatKey(*f, c.key, c.value), c.taken) << c.key;
    // The count must match the table's 42 rows.
    EXPECT_EQ(formatKeys().size(), 42u);
    // No file is needed, so the book is closed without writing.
    book.abandon();
}

TEST(TextWidth, DigitsAreEvenAndAccentsTakeTheirLettersWidth) {
    // The fonts differ only in weight or height. The large one has twice the height, so the ratio
    // check shows that height scales both extents and drops out.
    const Font regular, bold{"Calibri", true, false, 11}, large{"Calibri", false, false, 22};
    EXPECT_DOUBLE_EQ(textExtent("1111111", regular), textExtent("1234567", regular));
    EXPECT_DOUBLE_EQ(textExtent("1234567", bold), textExtent("1234567", regular));
    EXPECT_GT(textExtent("Mérleg", bold), textExtent("Mérleg", regular));
    EXPECT_DOUBLE_EQ(textExtent("őrző", regular), textExtent("orzo", regular));
    EXPECT_DOUBLE_EQ(textExtent("mmm", large) / textExtent("1234567", large),
                     textExtent("mmm", regular) / textExtent("1234567", regular));
    EXPECT_GT(textExtent("WWW", regular), textExtent("iii", regular));
    // A line break takes no room.
    EXPECT_DOUBLE_EQ(textExtent("a\nb", regular), textExtent("ab", regular));
}

}  // namespace
}  // namespace vemo::xlsx
