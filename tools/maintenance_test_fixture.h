// The ground of the maintenance tools' tests: a program folder with the company object, a
// tool run by name with UTF-8 arguments, its closing word as UTF-8, and the files and tables
// a test puts into the tools' folders or reads back from them.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "companies/company_fixture.h"
#include "foundation/ticonv.h"
#include "tools/maintenance_run.h"

namespace vemo::tools {

class MaintenanceFolderTest : public CompanyFolderTest {
protected:
    std::unique_ptr<ToolRun> run(const char* name, std::vector<std::string> args = {}) {
        for (std::string& a : args) a = term::cp852(a);
        std::unique_ptr<ToolRun> r = runTool(name, args);
        EXPECT_TRUE(r) << name;
        return r;
    }
    static std::string closing(const ToolRun& r) { return term::toUtf8(r.closing()); }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A text file written in the Windows code page, as UTF-8 lines.
    static std::vector<std::string> windowsLines(const std::string& path) {
        std::vector<std::string> lines;
        std::istringstream text(ANSITOUTF8(readFile(path)));
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // A table (with its memo file) copied under another name.
    static void copyTable(const std::string& from, const std::string& to) {
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        for (const char* ext : {".dbf", ".fpt"})
            if (std::filesystem::exists(from + ext))
                std::filesystem::copy(from + ext, to + ext, std::filesystem::copy_options::overwrite_existing);
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

}  // namespace vemo::tools
