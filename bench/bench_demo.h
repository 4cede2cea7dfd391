// For benchmarks over the demo company: the program folder built from data/ in a folder of the
// run's own, the demo company entered the way make-demo enters it, its period open (PATH1) and
// indexed; everything removed again at the end. A run that prints also asks for what a running
// program has loaded by then: its table settings, the company list and the company object.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "companies/company_object.h"
#include "domain/classification.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/process.h"
#include "platform/sys/test_support.h"
#include "platform/table/areas.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "shell/reindex.h"
#include "shell/run_settings.h"
#include "tools/demo_company.h"
#include "tools/program_folder.h"

namespace vemo {

// kind: the demo body make-demo makes besides the company ("foundation"), "" the company.
struct BenchDemo {
    enum class Setup { Tables, RunningProgram };
    std::string root, program, period;
    explicit BenchDemo(const std::string& name, Setup setup = Setup::Tables, const std::string& kind = {}) {
        root = (std::filesystem::temp_directory_path() / ("vemo_" + name + "_" + std::to_string(::getpid()))).string();
        program = root + "/RVD25";
        const std::string texts = root + "/texts", scripts = std::string(VEMO_DATA_DIR) + "/../scripts";
        buildProgramFolder(VEMO_DATA_DIR, program);
        std::vector<std::string> script{"python3", scripts + "/demo_company.py", VEMO_DATA_DIR, texts};
        if (!kind.empty()) script.push_back(kind);
        if (sys::runProgram(script, {{}, {}, true}).exitCode != 0) throw std::runtime_error("demo texts");
        createPublicState();
        if (setup == Setup::RunningProgram) {
            memvars().declarePublic("PATH0") = Value(program);
            memvars().declarePublic("PATH2") = Value(program + "/standard");
            useRunningTableSettings();
            ILISTA();
            createCompanyObjects();
        }
        const std::string code = enterDemoCompany(program, texts);
        period = program + "/P" + code;
        memvars().declarePublic("PATH1") = Value(period);
        if (setup == Setup::RunningProgram) {
            PARTNER_FELTOLT(code);
            GFTALAL({}, {}, true);
        } else {
            INDEXEK(-1);
        }
    }
    // The company's tables as they are long before its filings are made.
    void dateBack() const { testutil::dateFilesBack(root, std::chrono::minutes(1)); }
    ~BenchDemo() {
        DBCLOSE();
        table::areas().closeAll();
        std::filesystem::remove_all(root);
    }
    BenchDemo(const BenchDemo&) = delete;
    BenchDemo& operator=(const BenchDemo&) = delete;
};

}  // namespace vemo
