// For benchmarks of the report model: a program folder built from data/ with one period folder
// (a copy of the template tables without their indexes), the public folders pointing at them,
// a one-column HUF company object, and the table settings of a running program.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/memvars.h"
#include "platform/values/object.h"
#include "platform/values/settings.h"
#include "shell/catalogue.h"
#include "tools/program_folder.h"

namespace vemo {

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
    // As the program runs: shared opens, deleted records hidden, and a table opened in its
    // first order with its index file (so its tags are not made again).
    Settings& s = settings();
    s.deleted = true;
    s.exclusive = false;
    s.exact = true;
    s.autopen = true;
    s.autorder = 1;
    ILISTA();
}

}  // namespace vemo
