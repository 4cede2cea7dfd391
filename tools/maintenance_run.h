// The common ground of the template and rule maintenance tools: one run of a tool with its
// tables (opened for the run, exclusively where the tool writes, and closed with it), the
// lines it tells (progress and findings) and its closing word; the folders it works in under
// the program folder; the names a user gives it, which are bare file names that stay in the
// tool's folder; and the list of tools, run by name from the program (as registered
// routines) and from `vemo-tables tool`.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/work_area.h"

namespace vemo::tools {

// PATH0/name: "etalon", "e_etalon", "standard", "munka", "anyk", "fejleszt".
std::string maintenanceFolder(std::string_view name);

// A name the user gives for a file: no folder part, no "..", nothing that is not a plain
// file name character, at most 64 bytes.
bool bareName(std::string_view name);

class ToolRun {
public:
    explicit ToolRun(std::string name);
    ~ToolRun();
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

    // Opens folder/table for the run under the alias (default: the table name); nullptr when
    // the table is missing or cannot be had (in use elsewhere for an exclusive open): the
    // run is then failed with a message naming it.
    table::WorkArea* open(const std::string& folder, const std::string& table, bool exclusive,
                          const std::string& alias = {});
    // The same for a table the tool can do without: nullptr and no failure when missing.
    table::WorkArea* openIfThere(const std::string& folder, const std::string& table, bool exclusive,
                                 const std::string& alias = {});
    void close(const std::string& alias);
    void closeTables();

    // A line of the run's report (CP852).
    void say(std::string line) { lines_.push_back(std::move(line)); }
    // Ends the run with a message instead of its closing word.
    void fail(std::string message);
    void finish(std::string word) { closing_ = std::move(word); }
    // A user's name refused unless bare; true when it is bare.
    bool acceptName(std::string_view name);

    const std::string& name() const { return name_; }
    bool failed() const { return failed_; }
    const std::vector<std::string>& lines() const { return lines_; }
    const std::string& closing() const { return closing_; }

private:
    std::string name_;
    std::vector<std::string> lines_;
    std::string closing_;
    bool failed_ = false;
};

using ToolFunction = void (*)(ToolRun& run, const std::vector<std::string>& args);

struct ToolDef {
    const char* name;
    int minArgs;
    int maxArgs;
    const char* arguments;  // for the usage text
    ToolFunction run;
    bool onScreen = false;  // opens windows of the program (the memo editor): not from the command line
};

// Registers the tools of a module: each becomes a routine of the program by its name and a
// command of `vemo-tables tool`.
void registerTools(std::initializer_list<ToolDef> defs);
const std::vector<ToolDef>& registeredTools();
const ToolDef* findTool(std::string_view name);

// Runs a tool by name with its arguments (texts, CP852) and gives back its run; nullptr
// when no such tool is built (the caller says so). A wrong number of arguments fails the run.
std::unique_ptr<ToolRun> runTool(std::string_view name, const std::vector<std::string>& args);
// The same in a program folder, with the folders and table settings the program runs with
// (for `vemo-tables tool`).
std::unique_ptr<ToolRun> runToolIn(const std::string& programFolder, std::string_view name,
                                   const std::vector<std::string>& args);

}  // namespace vemo::tools

#define VEMO_TOOLS_CAT2(a, b) a##b
#define VEMO_TOOLS_CAT(a, b) VEMO_TOOLS_CAT2(a, b)
#define VEMO_TOOLS(...) \
    static const bool VEMO_TOOLS_CAT(vemoToolsRegistered_, __COUNTER__) = (::vemo::tools::registerTools(__VA_ARGS__), true)
