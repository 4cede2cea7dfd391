// fork and exec with an argument vector. A failed exec is reported to the parent through
// a close-on-exec pipe (the child writes its errno; a successful exec closes the pipe
// unwritten), so "could not start" is told apart from "ran and failed".
#include "platform/sys/process.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace vemo::sys {
namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    bool open(int flags) { return pipe2(fd, flags) == 0; }
    void closeRead() { closeFd(0); }
    void closeWrite() { closeFd(1); }
    void closeFd(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
};

// The argument and environment vectors for exec, built before fork.
struct ExecImage {
    std::vector<char*> argv;
    std::vector<std::string> envStore;
    std::vector<char*> envp;

    ExecImage(const std::vector<std::string>& args, const std::vector<std::string>& extra) {
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            const std::string_view name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& x : extra) replaced |= x.compare(0, name.size() + 1, std::string(name) + "=") == 0;
            if (!replaced) envStore.emplace_back(entry);
        }
        envStore.insert(envStore.end(), extra.begin(), extra.end());
        for (std::string& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
    }
};

// In the child: steer, exec, or report errno through the pipe and leave.
[[noreturn]] void execOrReport(const ExecImage& image, const std::string& folder, int reportFd) {
    if (folder.empty() || chdir(folder.c_str()) == 0) execvpe(image.argv[0], image.argv.data(), image.envp.data());
    const int err = errno;
    [[maybe_unused]] ssize_t n = write(reportFd, &err, sizeof err);
    _exit(127);
}

// The errno that the child reported, 0 when its exec succeeded.
int readStartError(Pipe& report) {
    report.closeWrite();
    int err = 0;
    ssize_t n;
    do n = read(report.fd[0], &err, sizeof err);
    while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof err) ? err : 0;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

void redirectToNull(int fd) {
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
        dup2(null, fd);
        ::close(null);
    }
}

}  // namespace

RunResult runProgram(const std::vector<std::string>& argv, const RunOptions& options) {
    RunResult result;
    if (argv.empty()) {
        result.error = EINVAL;
        return result;
    }
    const ExecImage image(argv, options.environment);
    Pipe report, output;
    if (!report.open(O_CLOEXEC) || (options.collectOutput && !output.open(O_CLOEXEC))) {
        result.error = errno;
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        result.error = errno;
        return result;
    }
    if (pid == 0) {
        if (options.collectOutput) {
            dup2(output.fd[1], STDOUT_FILENO);
            dup2(output.fd[1], STDERR_FILENO);
        }
        execOrReport(image, options.folder, report.fd[1]);
    }
    output.closeWrite();
    result.error = readStartError(report);
    if (options.collectOutput) {
        char buf[4096];
        ssize_t n;
        while ((n = read(output.fd[0], buf, sizeof buf)) != 0) {
            if (n > 0) result.output.append(buf, static_cast<size_t>(n));
            else if (errno != EINTR) break;
        }
    }
    result.exitCode = waitFor(pid);
    result.started = result.error == 0;
    return result;
}

int startDetached(const std::vector<std::string>& argv, const std::string& folder) {
    if (argv.empty()) return EINVAL;
    const ExecImage image(argv, {});
    Pipe report;
    if (!report.open(O_CLOEXEC)) return errno;
    const pid_t pid = fork();
    if (pid < 0) return errno;
    if (pid == 0) {
        // The middle process starts a session and leaves at once; the program, its child,
        // is then adopted by init and never waited for here.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) redirectToNull(fd);
            execOrReport(image, folder, report.fd[1]);
        }
        if (grandchild < 0) {
            const int err = errno;
            [[maybe_unused]] ssize_t n = write(report.fd[1], &err, sizeof err);
        }
        _exit(0);
    }
    const int err = readStartError(report);
    waitFor(pid);
    return err;
}

ViewerStart openWithViewer(const std::string& target, const std::string& folder) {
    // Without a graphical session xdg-open could only reach for a text browser, which
    // would fight the program for the terminal.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return ViewerStart::NoDesktop;
    const auto viewer = findProgram("xdg-open");
    if (!viewer) return ViewerStart::NoViewer;
    // A name that starts with "-" must not be read as one of xdg-open's options.
    const std::string argument = target.starts_with('-') ? "./" + target : target;
    return startDetached({*viewer, argument}, folder) == 0 ? ViewerStart::Started : ViewerStart::Failed;
}

namespace {

// The id asked for once and kept: the table engine asks at every read run. A fork forgets it
// in the child (the only way a process's id changes under it).
std::atomic<int> keptProcessId{0};

void forgetProcessId() { keptProcessId.store(0, std::memory_order_relaxed); }

}  // namespace

int currentProcessId() {
    int id = keptProcessId.load(std::memory_order_relaxed);
    if (id == 0) {
        static const bool forgottenAtFork = ::pthread_atfork(nullptr, nullptr, forgetProcessId) == 0;
        id = static_cast<int>(::getpid());
        if (forgottenAtFork) keptProcessId.store(id, std::memory_order_relaxed);
    }
    return id;
}

std::optional<std::string> findProgram(std::string_view name) {
    const auto runnable = [](const std::string& p) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
    };
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        std::string p(name);
        return runnable(p) ? std::optional(p) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        std::string candidate = std::string(dir.empty() ? "." : dir) + "/" + std::string(name);
        if (runnable(candidate)) return candidate;
        if (colon == std::string_view::npos) return std::nullopt;
        dirs.remove_prefix(colon + 1);
    }
}

}  // namespace vemo::sys
