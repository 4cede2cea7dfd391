#include "filing/map_version.h"

#include "platform/sys/paths.h"
#include "platform/table/areas.h"

namespace vemo {

std::optional<MapVersion> mapVersion(const std::string& folder, const std::string& table) {
    const std::string name = sys::joinPath(folder, table);
    const std::optional<std::string> data = table::findTableFile(name, ".dbf");
    MapVersion v;
    if (!data || !sys::stampOf(*data, &v.data)) return std::nullopt;
    v.path = *data;
    if (const std::optional<std::string> memo = table::findTableFile(name, ".fpt")) sys::stampOf(*memo, &v.memo);
    return v;
}

bool settled(const MapVersion& version) {
    return sys::stampSettled(version.data) && (version.memo == sys::FileStamp{} || sys::stampSettled(version.memo));
}

}  // namespace vemo
