#include "platform/table/run_copies.h"

#include <mutex>
#include <vector>

namespace vemo::table {
namespace {

constexpr size_t kMostCopyBytes = 24 * 1024 * 1024;  // a few large tables of one report
constexpr size_t kMostCopies = 16;

struct RunCopy {
    std::string path;
    sys::FileStamp stamp;
    uint32_t count;
    uint16_t recordLength;
    std::shared_ptr<const std::string> records;
};

struct RunCopies {
    std::mutex lock;
    std::vector<RunCopy> copies;  // oldest first
};

RunCopies& runCopies() {
    static RunCopies* copies = new RunCopies;  // never destroyed: tables may be read during exit
    return *copies;
}

}  // namespace

std::shared_ptr<const std::string> findRunCopy(const std::string& path, const sys::FileStamp& stamp, uint32_t count,
                                               uint16_t recordLength) {
    RunCopies& kept = runCopies();
    const std::lock_guard hold(kept.lock);
    for (const RunCopy& c : kept.copies)
        if (c.stamp == stamp && c.count == count && c.recordLength == recordLength && c.path == path) return c.records;
    return nullptr;
}

void keepRunCopy(const std::string& path, const sys::FileStamp& stamp, uint32_t count, uint16_t recordLength,
                 std::string_view records) {
    if (records.size() > kMostCopyBytes) return;
    auto copy = std::make_shared<const std::string>(records);
    RunCopies& kept = runCopies();
    const std::lock_guard hold(kept.lock);
    std::erase_if(kept.copies, [&](const RunCopy& c) { return c.path == path; });  // an older version of the table
    kept.copies.push_back({path, stamp, count, recordLength, std::move(copy)});
    size_t bytes = 0;
    for (const RunCopy& c : kept.copies) bytes += c.records->size();
    while (kept.copies.size() > kMostCopies || bytes > kMostCopyBytes) {
        bytes -= kept.copies.front().records->size();
        kept.copies.erase(kept.copies.begin());
    }
}

}  // namespace vemo::table
