// ZAP and PACK: whole-table rewrites in exclusive use (locks.h rule 13).
#include <cstring>

#include "platform/sys/paths.h"
#include "platform/table/bytes.h"
#include "platform/table/table_error.h"
#include "platform/table/work_area.h"

namespace vemo::table {
namespace {

void requireExclusive(WorkArea& a, const char* operation) {
    if (!a.exclusive()) raiseFatal(EG_SHARED, 1023, a.path(), operation, "Exclusive use required");
    if (a.readOnly()) raiseFatal(EG_READONLY, 1025, a.path(), operation, "Table is read only");
}

}  // namespace

void WorkArea::zap() {
    flush();
    requireExclusive(*this, "ZAP");
    unlockRecord(0);
    auto empty = [&] {
        dbf_->truncateRecords(0);
        if (dbf_->memo()) dbf_->memo()->clear();
    };
    if (index_ && !index_->tags().empty()) {
        IndexFile::UpdateScope update(*index_);
        empty();
        index_->resetPages();
        update.commit(0);
    } else {
        empty();
    }
    goTop();
}

void WorkArea::pack() {
    flush();
    requireExclusive(*this, "PACK");
    unlockRecord(0);
    const std::string& current = dbf_->path();
    // Same folder and stem, so that the packed table finds the same memo file.
    const std::string temp = sys::sameStem(current, ".$pk");

    // 1. The live records go to a new file, under the old header.
    const uint32_t count = dbf_->refreshCount();
    const uint16_t length = dbf_->recordLength();
    std::string header(dbf_->header().headerLength, '\0');
    if (dbf_->file().readAt(0, header.data(), header.size()) != header.size())
        raiseCorruption(current, "PACK", "expected a header, found a shorter file");
    int err = 0;
    sys::File out = sys::File::open(temp, sys::Access::ReadWrite, sys::Create::Truncate, &err);
    if (!out.isOpen()) raiseFatal(EG_CREATE, 1004, temp, "PACK", std::string("Create error: ") + std::strerror(err), err);
    std::string batch;
    std::string record(length, '\0');
    uint32_t kept = 0;
    uint64_t offset = header.size();
    dbf_->dropWindow();
    for (uint32_t r = 1; r <= count; ++r) {
        dbf_->readRecord(r, record.data(), true);
        if (record[0] == kDeletedFlag) continue;
        batch += record;
        ++kept;
        if (batch.size() >= 256 * 1024) {
            out.writeAt(offset, batch);
            offset += batch.size();
            batch.clear();
        }
    }
    batch += kFileEnd;
    out.writeAt(offset, batch);
    putLe32(header.data() + 4, kept);
    out.writeAt(0, header);
    out.sync();
    out.close();

    // 2. Locked for exclusive use, the new file replaces the old one; the index is marked
    //    dirty first, so that a kill from here on leaves an index the next user rebuilds.
    OpenStatus status;
    std::unique_ptr<DbfFile> packed = DbfFile::open(temp, true, false, &status);
    if (!packed) raiseFatal(EG_OPEN, 1001, temp, "PACK", "Open error: the packed table could not be opened");
    std::unique_ptr<IndexFile::UpdateScope> update;
    if (index_ && !index_->tags().empty()) update = std::make_unique<IndexFile::UpdateScope>(*index_);
    if (!sys::renameFile(temp, current)) raiseFatal(EG_WRITE, 1002, current, "PACK", "Write error: the packed table could not replace the old one");
    packed->file().setPath(current);
    dbf_ = std::move(packed);

    // 3. The index follows the new record numbers.
    if (update) {
        rebuildIndex(*index_);
        update->commit(dbf_->recordCount());
    }
    goTop();
}

}  // namespace vemo::table
