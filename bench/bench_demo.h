// For benchmarks on the demo company of `make run`: a program folder built from data/ under the
// root, the demo company entered into it by the program's own routines, its period open and its
// company object loaded, with the table settings of a running program.
#pragma once

#include <string>

#include "companies/company_object.h"
#include "domain/classification.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/process.h"
#include "shell/catalogue.h"
#include "shell/run_settings.h"
#include "tools/demo_company.h"
#include "tools/program_folder.h"

namespace vemo {

// The demo company's period folder.
inline std::string enterBenchDemo(const std::string& root) {
    const std::string program = root + "/RVD25", texts = root + "/texts";
    buildProgramFolder(VEMO_DATA_DIR, program);
    const std::string script = std::string(VEMO_DATA_DIR) + "/../scripts/demo_company.py";
    sys::runProgram({"python3", script, VEMO_DATA_DIR, texts}, {{}, {}, true});
    memvars().declarePublic("PATH0") = Value(program);
    memvars().declarePublic("PATH2") = Value(program + "/standard");
    memvars().declarePublic("NYELV") = Value("M");
    useRunningTableSettings();
    ILISTA();
    createCompanyObjects();
    const std::string code = enterDemoCompany(program, texts);
    const std::string period = program + "/P" + code;
    memvars().declarePublic("PATH1") = Value(period);
    PARTNER_FELTOLT(code);
    GFTALAL({}, {}, true);
    return period;
}

}  // namespace vemo
