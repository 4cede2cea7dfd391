// SET settings by name: the SET() function and the error log's environment section read
// and write the fields of Settings (values/settings.h) through this table.
#pragma once

#include <string_view>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

struct SetEntry {
    const char* name;  // "EXACT", "DELETED", "DATEFORMAT", ...
    Value (*get)();
    void (*put)(const Value& v);  // nullptr: read-only
};

const std::vector<SetEntry>& setEntries();
const SetEntry* findSet(std::string_view name);

}  // namespace vemo
