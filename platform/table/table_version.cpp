#include "platform/table/table_version.h"

#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/table/companion_files.h"

namespace vemo::table {

namespace {

// The stamp of the data file's companion with the extension, where an open looks for it
// (companion_files.h): a check made on every run never reads the folder.
sys::FileStamp companionStamp(const std::string& dataPath, const char* lower, const char* upper) {
    sys::FileStamp stamp;
    for (const std::string& spelling : companionSpellings(dataPath, lower, upper))
        if (sys::stampOf(spelling, &stamp)) return stamp;
    return {};
}

bool settledOrEmpty(const sys::FileStamp& stamp) { return stamp == sys::FileStamp{} || sys::stampSettled(stamp); }

}  // namespace

std::optional<TableVersion> tableVersion(const std::string& folder, const std::string& table, VersionFiles files) {
    TableVersion v;
    // The usual spelling in a named folder is looked at first: one call, not a search of the
    // folder (without a folder the table is looked for in the search folders).
    v.path = sys::joinPath(folder, table.find('.') == std::string::npos ? table + ".dbf" : table);
    if (folder.empty() || !sys::stampOf(v.path, &v.data)) {
        const std::optional<std::string> data = findTableFile(sys::joinPath(folder, table), ".dbf");
        if (!data || !sys::stampOf(*data, &v.data)) return std::nullopt;
        v.path = *data;
    }
    if (files == VersionFiles::dataAndMemo) v.memo = companionStamp(v.path, ".fpt", ".FPT");
    if (files == VersionFiles::dataAndIndex) v.index = companionStamp(v.path, ".cdx", ".CDX");
    return v;
}

TableVersion openVersion(WorkArea& area, VersionFiles files) {
    TableVersion v;
    v.path = area.path();
    v.data = area.dbf().openStamp();
    if (files == VersionFiles::dataAndMemo) v.memo = companionStamp(v.path, ".fpt", ".FPT");
    if (files == VersionFiles::dataAndIndex) v.index = area.indexOpenStamp();
    return v;
}

std::vector<TableVersion> tableVersions(const std::string& folder, std::initializer_list<const char*> tables,
                                        VersionFiles files) {
    std::vector<TableVersion> out;
    out.reserve(tables.size());
    for (const char* table : tables) out.push_back(tableVersion(folder, table, files).value_or(TableVersion{}));
    return out;
}

bool settled(const TableVersion& version) {
    return settledOrEmpty(version.data) && settledOrEmpty(version.memo) && settledOrEmpty(version.index);
}

bool settled(const std::vector<TableVersion>& versions) {
    for (const TableVersion& v : versions)
        if (!settled(v)) return false;
    return true;
}

}  // namespace vemo::table
