// FPT memo file: reading texts, appending them under the memo lock (locks.h rule 9).
#include "platform/table/memo_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/table/bytes.h"
#include "platform/table/locks.h"
#include "platform/table/read_buffers.h"
#include "platform/table/run_copies.h"
#include "platform/table/table_error.h"

namespace vemo::table {
namespace {

constexpr uint32_t kTextType = 1;
constexpr size_t kBlockHeader = 8;
constexpr uint64_t kLargestReadAhead = 1024 * 1024;

// Holds the memo lock for one allocation.
class MemoLock {
public:
    explicit MemoLock(sys::File& f) : f_(f) { waitInternal(f_, kLockBase, sys::LockKind::Exclusive); }
    ~MemoLock() { releaseInternal(f_, kLockBase); }

private:
    sys::File& f_;
};

}  // namespace

MemoFile::MemoFile(sys::File file, uint16_t blockSize, bool exclusive)
    : file_(std::move(file)), blockSize_(blockSize), exclusive_(exclusive) {}

std::unique_ptr<MemoFile> MemoFile::open(const std::string& path, bool writable, bool exclusive, bool* missing) {
    int err = 0;
    sys::File f = sys::File::open(path, writable ? sys::Access::ReadWrite : sys::Access::Read, sys::Create::No, &err);
    if (!f.isOpen() && err == ENOENT && missing) {
        *missing = true;
        return nullptr;
    }
    if (!f.isOpen()) raiseFatal(EG_OPEN, 1001, path, "open", std::string("Open error: ") + std::strerror(err), err);
    char header[8];
    if (f.readAt(0, header, sizeof header) != sizeof header)
        raiseCorruption(path, "open", "expected a memo header of 512 bytes, found a shorter file");
    const uint16_t blockSize = getBe16(header + 6);
    if (blockSize == 0) raiseCorruption(path, "open", "expected a memo block size of 1 or more, found 0");
    return std::unique_ptr<MemoFile>(new MemoFile(std::move(f), blockSize, exclusive));
}

void MemoFile::create(const std::string& path, uint16_t blockSize) {
    int err = 0;
    sys::File f = sys::File::open(path, sys::Access::ReadWrite, sys::Create::Truncate, &err);
    if (!f.isOpen()) raiseFatal(EG_CREATE, 1004, path, "create", std::string("Create error: ") + std::strerror(err), err);
    std::string header(kMemoHeaderSize, '\0');
    putBe32(header.data(), (kMemoHeaderSize + blockSize - 1) / blockSize);
    putBe16(header.data() + 6, blockSize);
    f.writeAt(0, header);
}

uint32_t MemoFile::blocksFor(size_t length) const {
    return static_cast<uint32_t>((kBlockHeader + length + blockSize_ - 1) / blockSize_);
}

uint32_t MemoFile::firstDataBlock() const { return (kMemoHeaderSize + blockSize_ - 1) / blockSize_; }

MemoFile::ReadAhead::ReadAhead(MemoFile* memo) : memo_(memo) {
    if (memo_) ++memo_->passes_;
}
MemoFile::ReadAhead::~ReadAhead() {
    if (!memo_ || --memo_->passes_ > 0) return;
    try {
        memo_->keepWholeFile();
    } catch (const ErrorException&) {
        // The copy only saves the next pass its reads: a read that fails here is met again,
        // and reported, by whoever reads those texts.
    }
    memo_->dropReadAhead();
}

void MemoFile::dropReadAhead() const {
    giveBackReadBuffer({std::move(ahead_), aheadCapacity_});
    aheadSize_ = aheadCapacity_ = 0;
    aheadAt_ = 0;
    aheadNext_ = kFirstFill;
    aheadPieces_.clear();
    aheadCopy_.reset();
    aheadSettled_ = false;
}

void MemoFile::keepWholeFile() const {
    if (aheadCopy_ || !aheadSettled_ || aheadPieces_.empty() || aheadAt_ != 0) return;
    const auto read = static_cast<size_t>(std::count(aheadPieces_.begin(), aheadPieces_.end(), true));
    if (read * 2 < aheadPieces_.size()) return;
    if (!aheadPiecesIn(0, aheadSize_) || !(sys::stampOf(file_) == aheadStamp_)) return;  // changed while the rest was read
    keepMemoCopy(path(), aheadStamp_, std::string_view(ahead_.get(), aheadSize_));
}

bool MemoFile::readAheadHolds(uint64_t offset, uint64_t length) const {
    return aheadSize_ > 0 && offset >= aheadAt_ && offset - aheadAt_ + length <= aheadSize_;
}

void MemoFile::growReadAhead(size_t bytes) const {
    giveBackReadBuffer({std::move(ahead_), aheadCapacity_});
    aheadCapacity_ = 0;  // until the new buffer is there
    ReadBuffer grown = takeReadBuffer(bytes);
    ahead_ = std::move(grown.bytes);
    aheadCapacity_ = grown.capacity;
}

void MemoFile::fillReadAhead(uint64_t offset, uint64_t length) const {
    aheadSize_ = 0;
    aheadPieces_.clear();
    aheadCopy_.reset();
    aheadSettled_ = false;
    if (length > kLargestReadAhead) return;  // a text this long (or a damaged length) is read alone
    // A file no larger than one fill is laid out whole and read in pieces as its texts are
    // first asked for: a pass in index order, whose texts lie back and forth in the file,
    // then reads each part once, and never the parts holding texts it does not ask for. A
    // copy kept of it under its present stamp serves instead.
    const sys::FileStamp stamp = sys::stampOf(file_);
    if (const uint64_t size = stamp.size; size <= kLargestReadAhead && offset + length <= size) {
        aheadStamp_ = stamp;
        aheadSettled_ = sys::stampSettled(stamp);
        if (aheadSettled_) aheadCopy_ = findMemoCopy(path(), stamp);
        if (!aheadCopy_ && aheadCapacity_ < size) growReadAhead(size);
        aheadSize_ = size;
        aheadAt_ = 0;
        aheadPieces_.assign((size + kAheadPiece - 1) / kAheadPiece, aheadCopy_ != nullptr);
        return;
    }
    // A pass that reads on and on reads more at a time: twice as much at each fill.
    const size_t want = static_cast<size_t>(std::max<uint64_t>(length, aheadNext_));
    aheadNext_ = std::min<uint64_t>(aheadNext_ * 2, kLargestReadAhead);
    if (aheadCapacity_ < want) growReadAhead(want);
    aheadSize_ = file_.readAt(offset, ahead_.get(), want);
    aheadAt_ = offset;
}

bool MemoFile::aheadPiecesIn(uint64_t offset, uint64_t length) const {
    if (aheadPieces_.empty() || aheadCopy_) return true;  // one read, or a kept copy: all there
    const uint64_t start = offset - aheadAt_;
    size_t first = static_cast<size_t>(start / kAheadPiece), last = static_cast<size_t>((start + length - 1) / kAheadPiece);
    while (first <= last && aheadPieces_[first]) ++first;
    while (last > first && aheadPieces_[last]) --last;
    if (first > last) return true;
    // The missing pieces of the text in one read (a piece between them read before comes again).
    const size_t from = first * kAheadPiece, to = static_cast<size_t>(std::min<uint64_t>(aheadSize_, (last + 1) * kAheadPiece));
    if (file_.readAt(aheadAt_ + from, ahead_.get() + from, to - from) != to - from) return false;
    for (size_t p = first; p <= last; ++p) aheadPieces_[p] = true;
    return true;
}

// False when the text is not whole in the file: the plain read then says what is wrong.
bool MemoFile::fromReadAhead(uint64_t offset, std::string* text) const {
    if (!readAheadHolds(offset, kBlockHeader)) fillReadAhead(offset, kBlockHeader);
    if (!readAheadHolds(offset, kBlockHeader) || !aheadPiecesIn(offset, kBlockHeader)) return false;
    const uint64_t length = getBe32(aheadBytes() + (offset - aheadAt_) + 4);
    if (!readAheadHolds(offset, kBlockHeader + length)) fillReadAhead(offset, kBlockHeader + length);
    if (!readAheadHolds(offset, kBlockHeader + length) || !aheadPiecesIn(offset, kBlockHeader + length)) return false;
    text->assign(aheadBytes() + (offset - aheadAt_) + kBlockHeader, length);
    return true;
}

void MemoFile::read(uint32_t block, std::string* text) const {
    text->clear();
    if (block == 0) return;
    const uint64_t offset = uint64_t{block} * blockSize_;
    if (passes_ > 0 && block >= firstDataBlock() && fromReadAhead(offset, text)) return;
    // The head and a short text come in one read; the file's size is asked for a longer one,
    // before a damaged length could size the text.
    char first[512];
    const size_t got = block < firstDataBlock() ? 0 : file_.readAt(offset, first, sizeof first);
    if (got < kBlockHeader) {
        raiseCorruption(path(), "memo read",
                        "expected a memo block inside the file, found block " + std::to_string(block) +
                            " (file of " + std::to_string(file_.size()) + " bytes)");
    }
    const uint32_t length = getBe32(first + 4);
    const size_t inFirst = got - kBlockHeader;
    if (length <= inFirst) {
        text->assign(first + kBlockHeader, length);
        return;
    }
    const uint64_t size = file_.size();
    if (offset + kBlockHeader + length > size)
        raiseCorruption(path(), "memo read",
                        "expected a memo length within the file at block " + std::to_string(block) + ", found " +
                            std::to_string(length) + " bytes");
    text->resize(length);
    std::memcpy(text->data(), first + kBlockHeader, inFirst);
    if (file_.readAt(offset + got, text->data() + inFirst, length - inFirst) != length - inFirst) {
        text->clear();
        raiseCorruption(path(), "memo read", "memo at block " + std::to_string(block) + " ends early");
    }
}

uint32_t MemoFile::write(std::string_view text, uint32_t oldBlock) {
    dropReadAhead();
    if (text.empty()) return 0;
    const uint32_t needed = blocksFor(text.size());
    std::string data(uint64_t{needed} * blockSize_, '\0');
    putBe32(data.data(), kTextType);
    putBe32(data.data() + 4, static_cast<uint32_t>(text.size()));
    std::memcpy(data.data() + kBlockHeader, text.data(), text.size());

    if (exclusive_ && oldBlock >= firstDataBlock()) {
        char head[kBlockHeader];
        const uint64_t offset = uint64_t{oldBlock} * blockSize_;
        if (file_.readAt(offset, head, kBlockHeader) == kBlockHeader && blocksFor(getBe32(head + 4)) >= needed &&
            offset + data.size() <= file_.size()) {
            file_.writeAt(offset, data);
            return oldBlock;
        }
    }

    // A new text goes to the end of the file, where nothing lives. The header's next free
    // block is kept in step for other programs but not trusted: a damaged one inside the
    // texts would overwrite them, one far past the end would make a file of terabytes.
    MemoLock lock(file_);
    const uint64_t end = (file_.size() + blockSize_ - 1) / blockSize_;
    const uint64_t block = std::max<uint64_t>(end, firstDataBlock());
    if (block + needed > 0xFFFFFFFFu) raiseFatal(EG_LIMIT, 1010, path(), "memo write", "Memo file full");
    file_.writeAt(block * blockSize_, data);
    char head[4];
    putBe32(head, static_cast<uint32_t>(block + needed));
    file_.writeAt(0, head, 4);
    return static_cast<uint32_t>(block);
}

void MemoFile::clear() {
    dropReadAhead();
    char head[4];
    putBe32(head, firstDataBlock());
    file_.writeAt(0, head, 4);
    file_.truncate(uint64_t{firstDataBlock()} * blockSize_);
}

}  // namespace vemo::table
