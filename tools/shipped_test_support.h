// For tests of the shipped data: the installation built once from data/ (a program folder),
// the demo program folder that make-demo prepares, and the records of a built table as
// field texts.
#pragma once

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sys/process.h"
#include "platform/sys/test_support.h"
#include "tools/program_folder.h"
#include "tools/table_text.h"

namespace vemo::shipped {

namespace fs = std::filesystem;

// The program folder built once from data/ for the test program, removed at its end.
inline const fs::path& installation() {
    static const testutil::RunFolder built(
        "vemo_shipped", "RVD25", [](const fs::path& p) { buildProgramFolder(VEMO_DATA_DIR, p.string()); });
    return built.path();
}

// The demo program folder as `make run` prepares it, with the demo company.
inline const fs::path& demoFolder() {
    static const testutil::RunFolder built("vemo_demo", "demo", [](const fs::path& p) {
        const sys::RunResult r = sys::runProgram({VEMO_MAKE_DEMO, VEMO_BUILD_DIR, p.string()}, {{}, {}, true});
        if (!r.started || r.exitCode != 0) throw std::runtime_error("make-demo: " + r.output);
    });
    return built.path();
}

// The records of a table as maps of trimmed field texts (numbers as written), by default of
// the shipped installation.
inline std::vector<std::map<std::string, std::string>> records(const std::string& relative, const fs::path& root = installation()) {
    const TableText t = readTable((root / relative).string());
    std::vector<std::map<std::string, std::string>> out;
    for (const TableText::Record& r : t.records) {
        if (r.deleted) continue;
        std::map<std::string, std::string>& m = out.emplace_back();
        for (size_t i = 0; i < t.fields.size(); ++i) {
            std::string text(r.values[i].asText());
            while (!text.empty() && text.back() == ' ') text.pop_back();
            if (r.values[i].isNumber()) text = std::to_string(std::llround(r.values[i].asNumber()));
            m[t.fields[i].name] = text;
        }
    }
    return out;
}

}  // namespace vemo::shipped
