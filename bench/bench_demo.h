// For benchmarks over the demo company: the program folder built from data/ in a folder of the
// run's own, the demo company entered the way make-demo enters it, its period open (PATH1) and
// indexed; everything removed again at the end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/runtime/memvars.h"
#include "platform/sys/process.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "shell/reindex.h"
#include "tools/demo_company.h"
#include "tools/program_folder.h"

namespace vemo {

struct BenchDemo {
    std::string root, program, period;
    explicit BenchDemo(const std::string& name) {
        root = (std::filesystem::temp_directory_path() / ("vemo_" + name + "_" + std::to_string(::getpid()))).string();
        program = root + "/RVD25";
        const std::string texts = root + "/texts", scripts = std::string(VEMO_DATA_DIR) + "/../scripts";
        buildProgramFolder(VEMO_DATA_DIR, program);
        if (sys::runProgram({"python3", scripts + "/demo_company.py", VEMO_DATA_DIR, texts}, {{}, {}, true}).exitCode != 0)
            throw std::runtime_error("demo texts");
        createPublicState();
        const std::string code = enterDemoCompany(program, texts);
        period = program + "/P" + code;
        memvars().declarePublic("PATH1") = Value(period);
        INDEXEK(-1);
    }
    ~BenchDemo() {
        DBCLOSE();
        table::areas().closeAll();
        std::filesystem::remove_all(root);
    }
    BenchDemo(const BenchDemo&) = delete;
    BenchDemo& operator=(const BenchDemo&) = delete;
};

}  // namespace vemo
