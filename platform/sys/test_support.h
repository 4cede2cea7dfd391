// For tests: fresh temporary folders (for one test, or for the whole test program), small
// whole-file helpers, and forked children that start on a signal and report back, so that
// several processes can contend for the same files without sleeping.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemo::testutil {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, std::string_view data) {
    std::ofstream(p, std::ios::binary) << data;
}

// Sets every file under the folder back by the age, as an installation's tables are when a user
// works with them: what is kept of a file under its stamp is kept only once the stamp is old
// enough not to hide a change, so a run measured or checked just after its files were written
// would see only the first seconds after an installation.
inline void dateFilesBack(const std::filesystem::path& folder, std::chrono::minutes age) {
    const auto then = std::filesystem::file_time_type::clock::now() - age;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) std::filesystem::last_write_time(e.path(), then);
}

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object ends.
class TestFolder {
public:
    explicit TestFolder(std::string_view prefix = "vemo_test")
        : path_(std::filesystem::temp_directory_path() /
                (std::string(prefix) + "_" + std::to_string(::getpid()) + "_" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Every file, folder and link inside, as sorted relative names.
    std::vector<std::string> tree() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path_))
            out.push_back(std::filesystem::relative(e.path(), path_).string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path path_;
};

// The folders most test programs start from (the program folder built from data/, the demo
// folder of make-demo) are built once per CTest run by its set-up test, under the folder that
// VEMO_TEST_FOLDERS names. Copies the one called name to `to`; false when there is none (a
// test program run by hand), and the caller builds its own.
inline bool copyPrebuilt(std::string_view name, const std::filesystem::path& to) {
    const char* root = std::getenv("VEMO_TEST_FOLDERS");
    if (root == nullptr || *root == 0) return false;
    const std::filesystem::path from = std::filesystem::path(root) / name;
    if (!std::filesystem::is_directory(from)) return false;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    return true;
}

// A folder that the whole test program shares (a program folder built from the shipped
// data, say): the folder `name` in a fresh folder, copied from the run's prebuilt folders or
// made by make at the first use, removed when the program ends. Keep it in a function-local
// static.
class RunFolder {
public:
    RunFolder(std::string_view prefix, std::string_view name, const std::function<void(const std::filesystem::path&)>& make)
        : folder_(prefix), path_(folder_.path() / name) {
        if (!copyPrebuilt(name, path_)) make(path_);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    TestFolder folder_;
    std::filesystem::path path_;
};

// A one-way signal between processes over a pipe: one side waits for a byte, the other
// sends it. A gate that starts several children at once, or a child's "ready" to the test.
class Signal {
public:
    Signal() {
        if (::pipe(fds_) != 0) throw std::runtime_error("pipe");
    }
    ~Signal() {
        ::close(fds_[0]);
        if (fds_[1] >= 0) ::close(fds_[1]);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // The next byte sent; 0 when none can come any more.
    char wait() {
        char c = 0;
        return ::read(fds_[0], &c, 1) == 1 ? c : 0;
    }
    // This process only waits from now on: once every sender has ended (a child that
    // crashed), wait answers 0 instead of blocking.
    void onlyWait() {
        ::close(fds_[1]);
        fds_[1] = -1;
    }
    // The byte, count times (one for each waiting child).
    void send(char c = '+', int count = 1) {
        for (int i = 0; i < count; ++i)
            if (::write(fds_[1], &c, 1) != 1) throw std::runtime_error("signal not sent");
    }

private:
    int fds_[2];
};

// A forked child running body, whose result becomes its exit code (an exception: 99); it
// never returns into the test. The test collects the exit code with finish() (128 + the
// signal that ended it); a child not collected is killed when the object ends.
class Child {
public:
    explicit Child(const std::function<int()>& body) : pid_(::fork()) {
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            int code = 99;
            try {
                code = body();
            } catch (...) {
            }
            ::_exit(code);
        }
    }
    ~Child() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            finish();
        }
    }
    Child(Child&& other) noexcept : pid_(std::exchange(other.pid_, -1)), finished_(other.finished_), code_(other.code_) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    void kill(int signal = SIGKILL) { ::kill(pid_, signal); }
    int finish() {
        if (!finished_) {
            code_ = waitFor(pid_);
            finished_ = true;
        }
        return code_;
    }
    // The test takes the child over by its process id: it is no longer killed here.
    pid_t release() {
        finished_ = true;
        return std::exchange(pid_, -1);
    }
    // Waits for a child process: its exit code, or 128 + the signal that ended it.
    static int waitFor(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_;
    bool finished_ = false;
    int code_ = 0;
};

// Sets an environment variable for one scope (nullptr: unset) and restores it after.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace vemo::testutil
