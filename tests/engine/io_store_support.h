#pragma once

// Helpers for the saved store's tests: a temporary folder, and a child process to run a store in.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace engine::testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "jade-store-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Runs `body` in a child process and returns its exit status (-1 when it did not exit by itself).
// The child never returns into the test runner: it leaves with _exit.
inline int runInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// The unprivileged user a root test runs a child as, so that file modes apply to it.
inline constexpr uid_t kNobody = 65534;

// In a child: drops root, so that a read-only file is read-only. False when that failed.
inline bool becomeUnprivileged() {
    if (::geteuid() != 0) {
        return true;
    }
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

} // namespace engine::testing_support
