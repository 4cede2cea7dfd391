// The memo file's reads inside a sequential pass: the same texts as plain reads, texts that
// other workstations append or this one rewrites during the pass, damaged lengths.
#include "platform/table/memo_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/error.h"
#include "platform/sys/test_support.h"
#include "platform/table/run_copies.h"
#include "platform/table/table_error.h"

namespace vemo::table {
namespace {

std::string textOf(size_t length, char seed) {
    std::string t(length, ' ');
    for (size_t i = 0; i < length; ++i) t[i] = static_cast<char>('a' + (seed + i) % 26);
    return t;
}

class MemoPass : public ::testing::Test {
protected:
    testutil::TestFolder folder{"vemo_memo"};
    std::string path = (folder / "t.fpt").string();
    void SetUp() override { MemoFile::create(path); }
};

TEST_F(MemoPass, ReadsInAPassGiveTheStoredTextsInAnyOrder) {
    auto memo = MemoFile::open(path, true, false);
    // Short texts, one longer than a read-ahead and one longer than any read-ahead.
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) texts.push_back(textOf(100 + i * 7 % 500, static_cast<char>(i)));
    texts.push_back(textOf(100 * 1024, 'x'));
    texts.push_back(std::string(1, 'z'));
    texts.push_back(textOf(3 * 1024 * 1024, 'y'));
    texts.push_back(textOf(10, 'q'));
    std::vector<uint32_t> blocks;
    for (const std::string& t : texts) blocks.push_back(memo->write(t, 0));
    {
        const MemoFile::ReadAhead pass(memo.get());
        for (size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(memo->read(blocks[i]), texts[i]) << i;
        for (size_t i = texts.size(); i-- > 0;) ASSERT_EQ(memo->read(blocks[i]), texts[i]) << i;
        EXPECT_EQ(memo->read(0), "");
    }
    EXPECT_EQ(memo->read(blocks[7]), texts[7]);
}

// A file small enough to be laid out whole is read in pieces as its texts are asked for:
// texts across piece boundaries, asked for out of order, in a buffer that held another
// file's bytes in the pass before, come out as stored, and a piece another workstation
// rewrote before it was first read is read as it is now.
TEST_F(MemoPass, ScatteredReadsOfASmallFileReadOnlyWhatIsThere) {
    const std::string otherPath = (folder / "u.fpt").string();
    MemoFile::create(otherPath);
    auto other = MemoFile::open(otherPath, true, false);
    std::vector<uint32_t> otherBlocks;
    for (int i = 0; i < 400; ++i) otherBlocks.push_back(other->write(textOf(700, 'k'), 0));
    {
        const MemoFile::ReadAhead pass(other.get());
        for (uint32_t b : otherBlocks) ASSERT_EQ(other->read(b), textOf(700, 'k'));
    }
    auto memo = MemoFile::open(path, true, true);
    std::vector<std::string> texts;
    std::vector<uint32_t> blocks;
    for (int i = 0; i < 500; ++i) {
        texts.push_back(textOf(50 + i * 131 % 900, static_cast<char>(i)));
        blocks.push_back(memo->write(texts.back(), 0));
    }
    const MemoFile::ReadAhead pass(memo.get());
    for (size_t i = 0; i < 400; i += 7) ASSERT_EQ(memo->read(blocks[i]), texts[i]) << i;
    // The last text, pieces past the ones read so far, rewritten in place by another handle.
    auto writer = MemoFile::open(path, true, true);
    ASSERT_EQ(writer->write(textOf(40, 'w'), blocks[499]), blocks[499]);
    texts[499] = textOf(40, 'w');
    for (size_t i = texts.size(); i-- > 0;) ASSERT_EQ(memo->read(blocks[i]), texts[i]) << i;
}

TEST_F(MemoPass, TextsWrittenDuringAPassAreReadAsWritten) {
    auto mine = MemoFile::open(path, true, true);
    const uint32_t first = mine->write("eredeti szöveg", 0);
    const uint32_t second = mine->write("második", 0);
    const MemoFile::ReadAhead pass(mine.get());
    ASSERT_EQ(mine->read(first), "eredeti szöveg");
    // Rewritten in place by this workstation, appended by another one.
    ASSERT_EQ(mine->write("új szöveg", first), first);
    EXPECT_EQ(mine->read(first), "új szöveg");
    auto other = MemoFile::open(path, true, false);
    const uint32_t third = other->write("a másik gépről", 0);
    EXPECT_EQ(mine->read(third), "a másik gépről");
    EXPECT_EQ(mine->read(second), "második");
}

// A small file read whole by a pass, unchanged for a while, is kept for the next pass; a text
// another workstation rewrites in place between two passes, outside this program's writers,
// gives the file a new stamp and is read as it is now.
TEST_F(MemoPass, AKeptCopyServesOnlyTheVersionItWasReadFrom) {
    auto memo = MemoFile::open(path, true, false);
    std::vector<std::string> texts;
    std::vector<uint32_t> blocks;
    for (int i = 0; i < 200; ++i) {
        texts.push_back(textOf(60 + i * 37 % 400, static_cast<char>(i)));
        blocks.push_back(memo->write(texts.back(), 0));
    }
    testutil::dateFilesBack(folder.path(), std::chrono::hours(1));
    const auto pass = [&] {
        const MemoFile::ReadAhead ahead(memo.get());
        std::vector<std::string> read;
        for (uint32_t b : blocks) read.push_back(memo->read(b));
        return read;
    };
    EXPECT_EQ(pass(), texts);
    sys::FileStamp stamp;
    ASSERT_TRUE(sys::stampOf(path, &stamp));
    EXPECT_NE(findMemoCopy(path, stamp), nullptr) << "kept after the pass";
    EXPECT_EQ(pass(), texts);  // from the kept copy

    texts[150] = textOf(texts[150].size(), 'Q');
    testutil::writeFile(path, testutil::readFile(path).replace(uint64_t{blocks[150]} * memo->blockSize() + 8,
                                                               texts[150].size(), texts[150]));
    EXPECT_EQ(pass(), texts) << "another workstation's rewrite between the passes";
}

TEST_F(MemoPass, ALengthPastTheFileRaisesCorruptionInAPassToo) {
    auto memo = MemoFile::open(path, true, false);
    const uint32_t block = memo->write("szöveg", 0);
    testutil::writeFile(path, testutil::readFile(path).replace(uint64_t{block} * memo->blockSize() + 4, 4, "\x7F\xFF\xFF\xFF"));
    const MemoFile::ReadAhead pass(memo.get());
    try {
        memo->read(block);
        FAIL() << "read a damaged length";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.error().genCode, EG_CORRUPTION);
        EXPECT_NE(e.error().description.find("memo length"), std::string::npos) << e.error().description;
    }
}

}  // namespace
}  // namespace vemo::table
