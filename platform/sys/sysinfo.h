// Facts about the machine and the running program, for the error log, the usage counters
// and the choosers: executable, user, host, operating system, memory, disks. Every
// function answers something (an empty text or 0 when the system does not tell).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vemo::sys {

std::string executablePath();  // absolute path of the running program
std::string currentFolder();
// The current folder as the user reached it: $PWD when it names the current folder (through
// symbolic links), else currentFolder().
std::string logicalCurrentFolder();
// The user's own folder for the program's state ($XDG_STATE_HOME/vemo, else
// ~/.local/state/vemo), created when missing; "" when there is none.
std::string userStateFolder();
// The user's documents folder as the desktop names it (`xdg-user-dir DOCUMENTS`), else
// $HOME/Documents; "" without a home folder. It is not created here.
std::string documentsFolder();
std::string userName();
std::string hostName();

// The distribution's own name ("Debian GNU/Linux 12 (bookworm)") and the kernel release.
struct OsRelease {
    std::string prettyName;  // PRETTY_NAME of os-release, else the kernel's name
    std::string id;          // ID ("debian"), empty when unknown
    std::string versionId;   // VERSION_ID ("12"), empty when unknown
    std::string kernel;      // kernel release ("6.1.0-18-amd64")
};
OsRelease osRelease();
// Reads an os-release text (KEY=value lines, values optionally quoted).
OsRelease parseOsRelease(std::string_view text);

uint64_t availableMemory();  // bytes the system can give without swapping
// Free bytes for an unprivileged user on the file system holding path.
std::optional<uint64_t> freeDiskSpace(const std::string& path);
// The mount point of the file system holding path ("/" when unknown).
std::string mountPointOf(const std::string& path);
// This installation's machine identity (/etc/machine-id); empty when there is none.
std::string machineId();

}  // namespace vemo::sys
