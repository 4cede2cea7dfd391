// Shared by the table engine's fuzz targets: a private folder as SET DEFAULT, input bytes
// written as files, and a walk over everything a damaged table lets the engine read. Any
// error object is a fine answer; a crash or a hang is not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/error.h"
#include "platform/sys/file.h"
#include "platform/sys/folders.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/table/table_transfer.h"
#include "platform/values/settings.h"

namespace vemo::table::fuzzing {

// Makes a folder of this target's own, under the current one, the default folder.
inline void useOwnFolder(const char* target) {
    static const std::string dir = [target] {
        const std::string d = std::string("fuzz_work_") + target;
        sys::makeFolder(d);
        return d;
    }();
    settings().defaultFolder = dir;
}

inline void writeFile(const std::string& name, std::string_view bytes) {
    const std::string path = sys::joinPath(settings().defaultFolder, name);
    sys::removeFile(path);
    if (bytes.empty()) return;
    int err = 0;
    sys::File f = sys::File::open(path, sys::Access::ReadWrite, sys::Create::Truncate, &err);
    if (f.isOpen()) f.writeAt(0, bytes);
}

// Opens the table and reads every field of every record both ways and through each order.
inline void walk(const char* table) {
    try {
        RecoverScope recover;
        UseOptions o;
        o.file = table;
        o.newArea = true;
        if (!areas().use(o)) return;
        WorkArea& a = *areas().current();
        for (int order = 0; order <= a.orderCount(); ++order) {
            a.setOrder(order);
            int steps = 0;
            for (a.goTop(); !a.eof() && steps < 1000; a.skip(1), ++steps)
                for (int i = 0; i < a.fieldCount(); ++i) a.getField(i);
            for (a.goBottom(); !a.bof() && steps < 2000; a.skip(-1), ++steps) a.orderKey();
            if (order) a.seek(Value("A"), true, false);
        }
    } catch (const ErrorException&) {
        // A clear error object: what damaged input should give.
    }
    try {
        RecoverScope recover;
        areas().closeAll();
    } catch (const ErrorException&) {
    }
}

}  // namespace vemo::table::fuzzing
