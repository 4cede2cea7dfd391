// The version of an installed field map (`apeh`, `obr`): the stamps of its data and memo files.
// The maps are installation data, read by every export; a filing keeps what it read and reads
// the map again only when one of its files was written or replaced since.
#pragma once

#include <optional>
#include <string>

#include "platform/sys/file_stamp.h"

namespace vemo {

struct MapVersion {
    std::string path;
    sys::FileStamp data, memo;
    friend bool operator==(const MapVersion&, const MapVersion&) = default;
};

// The version of the table in the folder; nullopt when it is not there.
std::optional<MapVersion> mapVersion(const std::string& folder, const std::string& table);

}  // namespace vemo
