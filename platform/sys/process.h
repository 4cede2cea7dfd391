// Starting other programs: always an argument list handed to exec, never a shell command
// line, so no text from data can change what runs. Either run and wait for the exit code
// (with the output collected), or start detached in a session of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::sys {

struct RunOptions {
    std::string folder;                    // working folder; empty: the current one
    std::vector<std::string> environment;  // extra "NAME=value" entries
    bool collectOutput = false;            // standard output and error into RunResult::output
};

struct RunResult {
    bool started = false;  // false: the program could not be executed (see error)
    int exitCode = -1;     // the exit status, or 128 + signal number when killed
    int error = 0;         // errno of a failed start
    std::string output;
};

// Runs argv[0] (searched in PATH when it has no "/") and waits for it.
RunResult runProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

// Starts argv[0] without waiting, in its own session, with standard input and output on
// /dev/null, so that it neither holds the terminal nor becomes a zombie. The errno of a
// failed start (0 when it started).
int startDetached(const std::vector<std::string>& argv, const std::string& folder = {});

// Opens a file or web address with the desktop's viewer (xdg-open), started detached.
enum class ViewerStart { Started, NoDesktop, NoViewer, Failed };
ViewerStart openWithViewer(const std::string& target, const std::string& folder = {});

// This process's id: a process started by fork has its parent's open files and its memory,
// and tells the parent's state from its own by it.
int currentProcessId();

// The full path of a program found in PATH; nullopt when there is none.
std::optional<std::string> findProgram(std::string_view name);

}  // namespace vemo::sys
