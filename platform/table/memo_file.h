// The FPT memo file beside a DBF table: variable-length texts in fixed-size blocks.
//
// All integers are big-endian.
//
// Header (512 bytes)
//   offset size meaning
//   0      4    next free block (in blocks); we append at the end of the file and keep this
//               in step with it
//   4      2    reserved
//   6      2    block size in bytes (we write 64; any size from 1 is read)
//   8      504  reserved (zero)
// Text (starts on a block boundary; block n is at byte n * block size, n >= header blocks)
//   0      4    type: 1 text (we write it), 0 picture, 2 object (read as bytes)
//   4      4    length of the data in bytes
//   8      n    data, CP852 text; the rest of the last block is zero
// The DBF memo field holds the block number; 0 (blanks) is the empty text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/file.h"
#include "platform/sys/file_stamp.h"

namespace vemo::table {

inline constexpr uint32_t kMemoHeaderSize = 512;
inline constexpr uint16_t kDefaultMemoBlockSize = 64;

class MemoFile {
public:
    // Opens an existing memo file; a missing or unusable file raises (open error or
    // corruption naming the file). exclusive: this process alone uses the table. missing,
    // when given, is set for a file that is not there instead of raising.
    static std::unique_ptr<MemoFile> open(const std::string& path, bool writable, bool exclusive, bool* missing = nullptr);
    // Writes a new, empty memo file (replacing any old one).
    static void create(const std::string& path, uint16_t blockSize = kDefaultMemoBlockSize);

    // The text at a block; a block outside the file or a length past its end raises
    // corruption naming the file and the block. Into a caller's string, whose buffer a walk
    // reading a text of every record uses again.
    void read(uint32_t block, std::string* text) const;
    std::string read(uint32_t block) const {
        std::string text;
        read(block, &text);
        return text;
    }
    // Stores a text and returns its block (0 for the empty text). oldBlock is the block the
    // record held before (0: none); see rule 9 of locks.h.
    uint32_t write(std::string_view text, uint32_t oldBlock);
    // Drops every text (ZAP).
    void clear();

    // While one lives, texts that lie one after another in the file are served from one larger
    // read. Meant for one sequential pass: it ends with the pass (and on any write by this
    // process), so the next pass reads what other workstations have stored since. A small
    // file read whole by a pass under a settled stamp is kept (run_copies.h): the next pass
    // takes it from memory while the file keeps that stamp.
    class ReadAhead {
    public:
        explicit ReadAhead(MemoFile* memo);
        ~ReadAhead();
        ReadAhead(const ReadAhead&) = delete;
        ReadAhead& operator=(const ReadAhead&) = delete;

    private:
        MemoFile* memo_;
    };
    void sync() { file_.syncIfWritten(); }

    const std::string& path() const { return file_.path(); }
    uint16_t blockSize() const { return blockSize_; }

private:
    MemoFile(sys::File file, uint16_t blockSize, bool exclusive);
    uint32_t blocksFor(size_t length) const;
    uint32_t firstDataBlock() const;
    bool fromReadAhead(uint64_t offset, std::string* text) const;
    bool readAheadHolds(uint64_t offset, uint64_t length) const;
    void growReadAhead(size_t bytes) const;
    void fillReadAhead(uint64_t offset, uint64_t length) const;
    // The pieces of a whole-file read-ahead that hold the bytes read in; false when the file
    // is shorter than laid out.
    bool aheadPiecesIn(uint64_t offset, uint64_t length) const;
    void dropReadAhead() const;
    // At the end of a pass: the whole file laid out, mostly read, under a settled stamp that
    // has not moved, is read whole and kept for the next pass.
    void keepWholeFile() const;
    const char* aheadBytes() const { return aheadCopy_ ? aheadCopy_->data() : ahead_.get(); }

    sys::File file_;
    uint16_t blockSize_;
    bool exclusive_;
    int passes_ = 0;                  // ReadAheads alive
    // The bytes of the file from aheadAt_: aheadSize_ of them in a buffer of aheadCapacity_,
    // kept for the fills of one pass (a buffer of a string would be cleared before each).
    mutable std::unique_ptr<char[]> ahead_;
    mutable size_t aheadSize_ = 0, aheadCapacity_ = 0;
    mutable uint64_t aheadAt_ = 0;
    static constexpr uint64_t kFirstFill = 32 * 1024;
    mutable uint64_t aheadNext_ = kFirstFill;  // the size of the next fill
    // A whole file laid out in the buffer (aheadAt_ 0): which pieces of it have been read;
    // empty when the buffer holds one contiguous read.
    static constexpr uint64_t kAheadPiece = 16 * 1024;
    mutable std::vector<bool> aheadPieces_;
    // The kept copy of the whole file serving the pass instead of the buffer, and the stamp
    // the whole file was laid out under.
    mutable std::shared_ptr<const std::string> aheadCopy_;
    mutable sys::FileStamp aheadStamp_;
    mutable bool aheadSettled_ = false;
};

}  // namespace vemo::table
