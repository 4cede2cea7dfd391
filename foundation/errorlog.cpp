// LOGERROR: composes the report from the error, the machine facts of the sys layer, the
// SET table and the screen grid, and puts it on top of the log through a temporary file
// that replaces the log only when it holds the new report and all of the old ones.
// The log is read by people on Linux, so it is written in UTF-8 with Linux line ends.
#include "foundation/errorlog.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/ticonv.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/sets.h"
#include "platform/sys/sysinfo.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/values/datefmt.h"
#include "platform/values/number.h"

namespace fs = std::filesystem;

namespace vemo {
namespace {

constexpr size_t kCopyBlock = 32768;

ErrorLogSetting& setting() {
    static ErrorLogSetting s;
    return s;
}

std::string padCentre(std::string_view text, size_t width, char fill) {
    if (text.size() >= width) return std::string(text);
    const size_t left = (width - text.size()) / 2;
    return std::string(left, fill) + std::string(text) + std::string(width - text.size() - left, fill);
}

// "Date" -> "Date...............: "
std::string label(std::string_view name) {
    std::string s(name);
    if (s.size() < 19) s.append(19 - s.size(), '.');
    return s + ": ";
}

// A line number in the picture "999,999".
std::string lineNumber(int n) {
    char text[16];
    const int v = n < 0 ? 0 : n % 1000000;
    if (v >= 1000) std::snprintf(text, sizeof text, "%3d,%03d", v / 1000, v % 1000);
    else std::snprintf(text, sizeof text, "%7d", v);
    return text;
}

std::string compilerName() {
#if defined(__clang__)
    return "Clang " __clang_version__;
#elif defined(__GNUC__)
    return "GCC " __VERSION__;
#else
    return "unknown";
#endif
}

// The runtime's settings in the order the report lists them. Settings this runtime does
// not have show an empty value.
constexpr const char* kSetLabels[] = {
    "SET ALTERNATE",    "SET ALTFILE",     "SET AUTOPEN",         "SET AUTORDER",    "SET AUTOSHARE",
    "SET BACKGROUNDTASKS", "SET BACKGROUNDTICK", "SET BELL",      "SET BLINK",       "SET CANCEL",
    "SET CENTURY",      "SET COLOR",       "SET CONFIRM",         "SET CONSOLE",     "SET COUNT",
    "SET CURSOR",       "SET DATE FORMAT", "SET DBFLOCKSCHEME",   "SET DEBUG",       "SET DECIMALS",
    "SET DEFAULT",      "SET DELETED",     "SET DELIMCHARS",      "SET DELIMETERS",  "SET DEVICE",
    "SET DIRCASE",      "SET DIRSEPARATOR", "SET EOL",            "SET EPOCH",       "SET ERRORLOG",
    "SET ERRORLOOP",    "SET ESCAPE",      "SET EVENTMASK",       "SET EXACT",       "SET EXCLUSIVE",
    "SET EXIT",         "SET EXTRA",       "SET EXTRAFILE",       "SET FILECASE",    "SET FIXED",
    "SET FORCEOPT",     "SET HARDCOMMIT",  "SET IDLEREPEAT",      "SET INSERT",      "SET INTENSITY",
    "SET LANGUAGE",     "SET MARGIN",      "SET MBLOCKSIZE",      "SET MCENTER",     "SET MESSAGE",
    "SET MFILEEXT",     "SET OPTIMIZE",    "SET OUTPUTSAFETY",    "SET PATH",        "SET PRINTER",
    "SET PRINTERJOB",   "SET PRINTFILE",   "SET SCOREBOARD",      "SET SCROLLBREAK", "SET SOFTSEEK",
    "SET STRICTREAD",   "SET TRACE",       "SET TRACEFILE",       "SET TRACESTACK",  "SET TRIMFILENAME",
    "SET TYPEAHEAD",    "SET UNIQUE",      "SET VIDEOMODE",       "SET WRAP",
};

std::string setValue(std::string_view setLabel) {
    std::string name(setLabel.substr(4));
    std::erase(name, ' ');
    if (name == "DIRSEPARATOR") return "/";
    if (name == "EOL") return "10";
    if (name == "ERRORLOG") return setting().fileName + "," + STRVALUE(Value(setting().append));
    const SetEntry* e = findSet(name);
    return e ? STRVALUE(e->get(), true) : "";
}

void machineSection(std::vector<std::string>& out) {
    const Timestamp t = now();
    const Ymd d = toYmd(t.date);
    char text[32];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", d.year, d.month, d.day);
    out.push_back(label("Date") + text);
    const int s = t.ms / 1000;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    out.push_back(label("Time") + text);
    out.push_back("");
    const std::string folder = sys::currentFolder();
    const auto free = sys::freeDiskSpace(folder);
    out.push_back(label("Application name") + sys::executablePath());
    out.push_back(label("Workstation name") + sys::hostName());
    out.push_back(label("Available memory") + std::to_string(sys::availableMemory() / 1024) + " KB");
    out.push_back(label("Current disk") + sys::mountPointOf(folder));
    out.push_back(label("Current directory") + folder);
    out.push_back(label("Free disk space") + (free ? std::to_string(*free) : std::string()));
    out.push_back("");
    const sys::OsRelease os = sys::osRelease();
    out.push_back(label("Operating system") + os.prettyName + " (Linux " + os.kernel + ")");
    out.push_back(label("Runtime version") + "Vemo platform 1.0");
    out.push_back(label("Runtime built on") + __DATE__ " " __TIME__);
    out.push_back(label("Compiler") + compilerName());
    out.push_back(label("Multi Threading") + "NO");
#ifdef __OPTIMIZE__
    out.push_back(label("Optimization") + "ON");
#else
    out.push_back(label("Optimization") + "OFF");
#endif
}

// Every work area with an open table: where it stands and how it is ordered and filtered.
void workAreaSection(int width, std::vector<std::string>& out) {
    out.push_back(padCentre("Detailed Work Area Items", width, '-'));
    out.push_back("");
    table::Areas& all = table::areas();
    for (int n : all.openAreas()) {
        const table::WorkArea* a = all.area(n);
        std::string relations;
        for (const table::Relation& r : a->relations()) relations += (relations.empty() ? "" : ", ") + r.key.text;
        const table::TagDef* tag = a->order() ? a->orderInfo(a->order()) : nullptr;
        out.push_back(label("Work Area No ") + std::to_string(n));
        out.push_back(label("Alias ") + std::string(a->alias()));
        out.push_back(label("Current Recno ") + std::to_string(a->recno()));
        out.push_back(label("Current Filter ") + a->filter().text);
        out.push_back(label("Relation Exp. ") + relations);
        out.push_back(label("Index Order ") + std::to_string(a->order()));
        out.push_back(label("Active Key ") + (tag ? tag->keyExpr : std::string()));
        out.push_back("");
    }
    out.push_back("");
}

void errorSection(const Error& e, int width, std::vector<std::string>& out) {
    out.push_back(padCentre(" Internal Error Handling Information  ", width, '-'));
    out.push_back("");
    out.push_back(label("Subsystem Call ") + e.subsystem);
    out.push_back(label("System Code ") + std::to_string(e.subCode));
    out.push_back(label("Default Status ") + STRVALUE(Value(e.canDefault)));
    out.push_back(label("Description ") + e.description);
    out.push_back(label("Operation ") + e.operation);
    out.push_back(label("Arguments ") + ARGUMENTS(e));
    out.push_back(label("Involved File ") + e.fileName);
    out.push_back(label("Dos Error Code ") + std::to_string(e.osCode));
    out.push_back("");
    out.push_back(" Trace Through:");
    out.push_back(std::string(16, '-'));
    // The stack the error recorded where it arose; an error made without raise() has none,
    // and then the routines active now stand in for it.
    const bool recorded = !e.callStack.empty();
    const std::vector<CallSite> stack = recorded ? e.callStack : callStack();
    for (const CallSite& site : stack) {
        std::string name = site.procedure;
        if (name.size() < 21) name.append(21 - name.size(), ' ');
        out.push_back(name + " : " + lineNumber(site.line) + (recorded ? " in module: " : " in Module: ") + site.module);
    }
    out.push_back("");
    out.push_back("");
}

void screenDump(const term::CellGrid& grid, std::vector<std::string>& out) {
    const int width = grid.cols() - 1;
    out.push_back(padCentre(" Video Screen Dump ", width, '#'));
    out.push_back("");
    std::string border(static_cast<size_t>(width) + 3, '-');
    border.front() = border.back() = '+';
    out.push_back(border);
    for (int r = 0; r < grid.rows(); ++r) {
        std::string row = "|";
        for (int c = 0; c < grid.cols(); ++c) row += static_cast<char>(grid.at(r, c).ch);
        out.push_back(row + "|");
    }
    out.push_back(border);
    out.push_back("");
    out.push_back("");
}

// Writes text on top of the log through the temporary file. False when nothing could be
// created; a log that cannot be read leaves the report in the temporary file.
bool writeOnTop(const fs::path& log, const std::string& text, bool append) {
    std::error_code ec;
    if (!append || !fs::exists(log, ec)) {
        std::ofstream out(log, std::ios::binary | std::ios::trunc);
        return out && out.write(text.data(), static_cast<std::streamsize>(text.size())).flush();
    }
    const fs::path temp = log.parent_path() / "_error.log";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size()))) return false;
    std::ifstream old(log, std::ios::binary);
    if (!old) return true;
    char block[kCopyBlock];
    while (old.read(block, sizeof block) || old.gcount() > 0)
        if (!out.write(block, old.gcount())) return true;
    out.close();
    old.close();
    if (out.fail()) return true;
    fs::rename(temp, log, ec);
    return true;
}

}  // namespace

const ErrorLogSetting& errorLog() { return setting(); }
void setErrorLog(ErrorLogSetting s) { setting() = std::move(s); }

std::string STRVALUE(const Value& v, bool onOff) {
    switch (v.type()) {
        case Type::Text: return v.text();
        case Type::Number: {
            const std::string s = str(v.numberInfo());
            const size_t b = s.find_first_not_of(' ');
            return b == std::string::npos ? s : s.substr(b);
        }
        case Type::Date: return dtoc(v.date());
        case Type::Logical: return onOff ? (v.logical() ? "ON" : "OFF") : (v.logical() ? ".T." : ".F.");
        default: return "";
    }
}

std::string ARGUMENTS(const Error& e) {
    std::string out;
    for (size_t i = 0; i < e.args.size(); ++i) {
        const std::string pos = std::to_string(i + 1);
        out += " [" + std::string(pos.size() < 2 ? 1 : 0, ' ') + pos + "] = Type: " + e.args[i].typeLetter();
        if (!e.args[i].isNil()) out += " Val: " + STRVALUE(e.args[i]);
    }
    return out;
}

std::vector<std::string> errorReport(const Error& e, bool shortReport) {
    const term::CellGrid& grid = term::screen().grid();
    const int width = grid.cols() - 1;
    std::vector<std::string> out;
    out.push_back(padCentre(" Error Log ", 79, '-'));
    out.push_back("");
    machineSection(out);
    if (!shortReport) {
        out.push_back("");
        out.push_back("Current Area ......:" + std::to_string(table::areas().selected()));
        out.push_back("");
        out.push_back(padCentre(" Environmental Information ", 79, '-'));
        out.push_back("");
        for (const char* set : kSetLabels) out.push_back(label(set) + setValue(set));
        out.push_back("");
        workAreaSection(width, out);
    }
    errorSection(e, width, out);
    if (!shortReport) screenDump(grid, out);
    return out;
}

bool LOGERROR(const Error& e, bool shortReport) {
    std::string text;
    for (const std::string& line : errorReport(e, shortReport)) text += OEMTOUTF8(line) + "\n";
    const ErrorLogSetting& s = setting();
    if (!writeOnTop(s.fileName, text, s.append) && fs::path(s.fileName).filename() != "error.log")
        writeOnTop(fs::current_path() / "error.log", text, true);
    return false;
}

}  // namespace vemo
