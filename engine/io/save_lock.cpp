#include "engine/io/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

long readHolder(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    return got > 0 ? std::strtol(text, nullptr, 10) : 0;
}

void writeHolder(int fd) {
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        // The id only helps the message of a second game; a failed write changes nothing else.
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

} // namespace

SaveLock::~SaveLock() {
    release();
}

SaveLock::State SaveLock::acquire(const std::string& databasePath) {
    release();
    const std::string path = databasePath + kSuffix;
    // No link is followed and a pipe in the lock's place does not block the open.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        const int error = errno;
        if (error == EACCES || error == EROFS || error == EPERM) {
            return State::Unavailable;
        }
        return unusable(path, std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        return unusable(path, "it is not a plain file");
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK) {
            return unusable(path, std::strerror(error));
        }
        holder_ = readHolder(fd_);
        ::close(fd_);
        fd_ = -1;
        return State::HeldByAnother;
    }
    writeHolder(fd_);
    return State::Held;
}

SaveLock::State SaveLock::unusable(const std::string& path, const std::string& why) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    problem_ = path + " cannot be used as the save's lock (" + why + ")";
    return State::Unusable;
}

void SaveLock::release() {
    if (fd_ >= 0) {
        // The file stays: removing it would race with a game that has just opened it to lock it.
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
    holder_ = 0;
    problem_.clear();
}

} // namespace engine
