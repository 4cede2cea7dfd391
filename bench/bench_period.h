// For benchmarks of the report model: a program folder built from data/ with one period folder
// (a copy of the template tables without their indexes), the public folders pointing at them,
// a one-column HUF company object, and the table settings of a running program; records
// appended to a table.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/values/object.h"
#include "shell/catalogue.h"
#include "shell/run_settings.h"
#include "tools/program_folder.h"

namespace vemo {

// Appends a record with the given fields to the table at path (its own work area, closed again).
inline void appendRecord(const std::string& path, const std::vector<std::pair<const char*, Value>>& fields) {
    table::UseOptions o;
    o.file = path;
    o.newArea = true;
    table::areas().use(o);
    table::WorkArea& a = *table::areas().current();
    a.append();
    for (const auto& [name, value] : fields) a.putField(a.fieldPos(name), value);
    a.unlockRecord(0);
    table::areas().close(a.number());
}

inline void prepareBenchPeriod(const std::string& program, const std::string& period) {
    buildProgramFolder(VEMO_DATA_DIR, program);
    std::filesystem::create_directories(period);
    for (const auto& e : std::filesystem::directory_iterator(program + "/etalon"))
        if (e.path().extension() != ".cdx") std::filesystem::copy(e.path(), period + "/" + e.path().filename().string());
    memvars().declarePublic("PATH0") = Value(program);
    memvars().declarePublic("PATH1") = Value(period);
    memvars().declarePublic("PATH2") = Value(program + "/standard");
    memvars().declarePublic("NYELV") = Value("M");
    auto company = std::make_shared<DynamicObject>("CEG");
    company->addMember("OSZLOPSZAM", Value(1));
    company->addMember("DNEM", Value("HUF"));
    memvars().declarePublic("CA") = Value(ObjectRef(company));
    useRunningTableSettings();
    ILISTA();
}

}  // namespace vemo
