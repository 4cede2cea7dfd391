// Machine facts from the kernel (uname, sysinfo, statvfs), /proc and /etc.
#include "platform/sys/sysinfo.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sys/folders.h"
#include "platform/sys/process.h"
#include "platform/values/trim.h"

namespace vemo::sys {
namespace {

// A missing or unreadable file gives an empty string, which the callers take as "not told":
// osRelease then tries /usr/lib/os-release, and machineId answers empty.
std::string readWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// On any error (no /proc, say) the answer is empty rather than an exception.
std::string executablePath() {
    std::error_code ec;
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string currentFolder() {
    std::error_code ec;
    const auto p = std::filesystem::current_path(ec);
    return ec ? std::string() : p.string();
}

// $PWD is answered only when it is absolute and names the same device and inode as ".", so a stale
// or relative value is never used; e.g. PWD=/home/u/work, a link to /data/x, while the current
// folder is /data/x, gives /home/u/work.
std::string logicalCurrentFolder() {
    const char* pwd = std::getenv("PWD");
    struct stat logical, real;
    if (pwd && pwd[0] == '/' && ::stat(pwd, &logical) == 0 && ::stat(".", &real) == 0 &&
        logical.st_dev == real.st_dev && logical.st_ino == real.st_ino)
        return pwd;
    return currentFolder();
}

// Only absolute values of XDG_STATE_HOME and HOME count; with neither, nothing is created and ""
// comes back, as it does when makeFolder fails.
std::string userStateFolder() {
    std::string base;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') base = state;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/') base = std::string(home) + "/.local/state";
    if (base.empty()) return {};
    const std::string folder = base + "/vemo";
    return makeFolder(folder) ? folder : std::string();
}

std::string documentsFolder() {
    // Normalizes and drops trailing slashes so that two spellings compare equal: "/home/u/" and
    // "/home//u/." both give "/home/u", while "/" stays "/" because of the size check.
    const auto plain = [](std::string_view path) {
        std::string p = std::filesystem::path(path).lexically_normal().string();
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        return p;
    };
    const char* home = std::getenv("HOME");
    const std::string own = home && home[0] == '/' ? plain(home) : std::string();
    if (findProgram("xdg-user-dir")) {
        RunOptions options;
        options.collectOutput = true;
        const RunResult r = runProgram({"xdg-user-dir", "DOCUMENTS"}, options);
        const std::string named = plain(trimWhiteSpace(r.output));
        // Without a DOCUMENTS entry the tool answers the home folder itself, which is not a
        // documents folder: the usual name under home is taken then.
        if (r.exitCode == 0 && named.starts_with('/') && named.find('\n') == std::string::npos && named != own)
            return named;
    }
    // Without an absolute HOME, own is empty and so is the answer.
    return own.empty() ? std::string() : own + "/Documents";
}

std::string userName() {
    // The password entry of the effective user comes first; $USER is used only when there is none.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return pw->pw_name;
    const char* env = std::getenv("USER");
    return env ? env : "";
}

std::string hostName() {
    // The buffer is zeroed and one byte less is offered, so the last byte stays a terminator even
    // if a truncated name comes back unterminated.
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

// Goes line by line, skipping lines without '=' and comment lines; key and value are trimmed, one
// pair of matching quotes is stripped (VERSION_ID='12' gives 12, while "12' is kept as is), other
// keys are ignored, and a repeated key keeps its last value.
OsRelease parseOsRelease(std::string_view text) {
    OsRelease r;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        // A last line without a newline is still read, because npos ends the loop only after that
        // line.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || line.starts_with('#')) continue;
        const std::string key(trimWhiteSpace(line.substr(0, eq)));
        std::string value(trimWhiteSpace(line.substr(eq + 1)));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (key == "PRETTY_NAME") r.prettyName = value;
        else if (key == "ID") r.id = value;
        else if (key == "VERSION_ID") r.versionId = value;
    }
    return r;
}

OsRelease osRelease() {
    std::string text = readWhole("/etc/os-release");
    if (text.empty()) text = readWhole("/usr/lib/os-release");
    OsRelease r = parseOsRelease(text);
    utsname u{};
    if (uname(&u) == 0) {
        r.kernel = u.release;
        // Without PRETTY_NAME the kernel's own name (such as "Linux") stands in.
        if (r.prettyName.empty()) r.prettyName = u.sysname;
    }
    return r;
}

uint64_t availableMemory() {
    // MemAvailable counts reclaimable caches; sysinfo's freeram does not.
    std::istringstream in(readWhole("/proc/meminfo"));
    std::string key;
    uint64_t kb = 0;
    std::string unit;
    // The text is read as key, number, unit triples; the figure is in kB, hence the factor 1024.
    while (in >> key >> kb >> unit)
        if (key == "MemAvailable:") return kb * 1024;
    struct sysinfo si {};
    // The cast comes before the multiplication so that freeram times mem_unit is computed in 64
    // bits.
    return sysinfo(&si) == 0 ? static_cast<uint64_t>(si.freeram) * si.mem_unit : 0;
}

std::optional<uint64_t> freeDiskSpace(const std::string& path) {
    struct statvfs st {};
    if (statvfs(path.c_str(), &st) != 0) return std::nullopt;
    // f_bavail leaves out the blocks reserved for the superuser; it is counted in fragments of
    // f_frsize bytes.
    return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

// Picks the longest mount point that equals the path or is a whole-folder prefix of it;
// weakly_canonical resolves links first, and a failure leaves full empty so that "/" is answered.
std::string mountPointOf(const std::string& path) {
    std::error_code ec;
    const std::string full = std::filesystem::weakly_canonical(path, ec).string();
    std::istringstream mounts(readWhole("/proc/self/mounts"));
    std::string device, point, rest, best = "/";
    // getline swallows the rest of the line, so each read starts at the next entry's device.
    while (mounts >> device >> point && std::getline(mounts, rest)) {
        // For "/proc/self/status", "/proc" matches because the next character is '/', and it beats
        // "/"; for "/procx" the next character is 'x', so only "/" matches.
        const bool inside = full == point || (full.starts_with(point) && (point == "/" || full[point.size()] == '/'));
        if (inside && point.size() > best.size()) best = point;
    }
    return best;
}

// Trimmed to drop the file's trailing newline.
std::string machineId() { return std::string(trimWhiteSpace(readWhole("/etc/machine-id"))); }

}  // namespace vemo::sys
