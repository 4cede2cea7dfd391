// The version of a table (an installed field map such as `apeh` or `obr`, or a company's
// statement tables): the stamps of its data and memo files. A filing keeps what it read and
// reads the table again only when one of its files was written or replaced since.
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
// Whether what was read under the version may be kept: its files' stamps have settled.
bool settled(const MapVersion& version);

}  // namespace vemo
