// ToolRun and the list of tools. Run from the program, a tool's lines are shown in the memo
// window and its closing word in a message box; `vemo-tables tool` prints them.
#include "tools/maintenance_run.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/settings.h"
#include "platform/runtime/memvars.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "shell/run_settings.h"
#include "shell/publikus.h"
#include "ui/memo.h"
#include "ui/uzenet.h"

namespace vemo::tools {
namespace {

std::vector<ToolDef>& toolList() {
    static std::vector<ToolDef> list;
    return list;
}

std::string ownerOf(const std::string& name) { return "TOOL_" + name; }

std::string argumentText(const Value& v) {
    if (v.isText()) return v.text();
    if (v.isNumber()) return std::to_string(v.asInt());
    return {};
}

// The routine every tool is registered as: the tool is the name it was called by.
Value runFromProgram(Args& args) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < args.size(); ++i) texts.push_back(argumentText(args[i]));
    const std::unique_ptr<ToolRun> run = runTool(args.function(), texts);
    if (!run) return {};
    if (!run->lines().empty()) {
        std::string text;
        for (const std::string& line : run->lines()) text += line + "\r\n";
        MemoSzerkParam p;
        p.title = run->name();
        MEMO(text, p);
    }
    UzenetParam p;
    if (!run->failed()) {
        p.scheme = "zold";
        p.sound = "nincshang";
    }
    W_UZENET(run->closing(), p);
    return Value(run->closing());
}

}  // namespace

std::string maintenanceFolder(std::string_view name) { return sys::joinPath(programFolder(), name); }

bool bareName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "." || name == ".." || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ' ';
    });
}

ToolRun::ToolRun(std::string name) : name_(std::move(name)) {}

ToolRun::~ToolRun() { closeTables(); }

void ToolRun::closeTables() { DBCLOSE(ownerOf(name_)); }

table::WorkArea* ToolRun::openIfThere(const std::string& folder, const std::string& table, bool exclusive,
                                      const std::string& alias) {
    if (!sys::fileExists(sys::joinPath(folder, table + ".dbf"))) return nullptr;
    return open(folder, table, exclusive, alias);
}

table::WorkArea* ToolRun::open(const std::string& folder, const std::string& table, bool exclusive, const std::string& alias) {
    const std::string as = alias.empty() ? table : alias;
    const std::string where = term::cp852(sys::joinPath(folder, table));
    if (!sys::fileExists(sys::joinPath(folder, table + ".dbf"))) {
        fail(term::cp852("Nem találom a táblát: ") + where);
        return nullptr;
    }
    try {
        RecoverScope recover;
        DBOPEN(ownerOf(name_), table, folder, as, exclusive);
    } catch (const ErrorException& e) {
        fail(term::cp852("A tábla nem nyitható meg") + (exclusive ? term::cp852(" kizárólagos használatra") : "") +
             ": " + where + " (" + e.error().description + ")");
        return nullptr;
    }
    const int n = table::areas().aliasArea(as);
    table::WorkArea* area = n ? table::areas().area(n) : nullptr;
    // The tools walk their tables in record order unless they choose an order; an order
    // the catalogue makes current may be one with a condition that hides records.
    if (area) area->setOrder(0);
    return area;
}

void ToolRun::close(const std::string& alias) { DBCLOSE(ownerOf(name_), alias); }

void ToolRun::fail(std::string message) {
    if (failed_) return;  // the first reason is the one that counts
    failed_ = true;
    closing_ = std::move(message);
}

bool ToolRun::acceptName(std::string_view name) {
    if (bareName(name)) return true;
    fail(term::cp852("Csak fájlnév adható meg, mappa és elérési út nélkül: ") + std::string(name));
    return false;
}

void registerTools(std::initializer_list<ToolDef> defs) {
    for (const ToolDef& d : defs) {
        toolList().push_back(d);
        // A tool with a screen of its own in the program (OSSZESTABLA_XLSX) keeps it: the
        // routine registered by its module wins, whichever registers first.
        if (!functions().find(d.name)) functions().add({d.name, runFromProgram, d.minArgs, d.maxArgs, d.arguments});
    }
}

const std::vector<ToolDef>& registeredTools() { return toolList(); }

const ToolDef* findTool(std::string_view name) {
    const std::string wanted = cp::upper(name);
    for (const ToolDef& d : toolList())
        if (wanted == d.name) return &d;
    return nullptr;
}

std::unique_ptr<ToolRun> runTool(std::string_view name, const std::vector<std::string>& args) {
    const ToolDef* def = findTool(name);
    if (!def) return nullptr;
    auto run = std::make_unique<ToolRun>(def->name);
    const int n = static_cast<int>(args.size());
    if (n < def->minArgs || (def->maxArgs >= 0 && n > def->maxArgs)) {
        run->fail(term::cp852("Hibás paraméterek. Használat: ") + def->name + " " + def->arguments);
        return run;
    }
    def->run(*run, args);
    run->closeTables();
    return run;
}

}  // namespace vemo::tools

namespace vemo::tools {

std::unique_ptr<ToolRun> runToolIn(const std::string& programFolder, std::string_view name,
                                   const std::vector<std::string>& args) {
    const ToolDef* def = findTool(name);
    if (!def) return nullptr;
    if (def->onScreen) {
        auto refused = std::make_unique<ToolRun>(def->name);
        refused->fail(term::cp852("Ez az eszköz a program ablakában dolgozik (szövegszerkesztő): a programból futtatható."));
        return refused;
    }
    workIn(programFolder);
    useRunningTableSettings();
    memvars().declarePublic("PATH0") = Value(programFolder);
    memvars().declarePublic("PATH1") = Value(std::string());
    memvars().declarePublic("PATH2") = Value(sys::joinPath(programFolder, "standard"));
    memvars().declarePublic("NYELV") = Value("M");
    ILISTA();
    return runTool(name, args);
}

}  // namespace vemo::tools
