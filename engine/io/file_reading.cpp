/*
 * Reads a whole file into memory under a size limit and reports failures as text. The path is
 * opened once, and the type check, the size check and the reads all go through that descriptor, so
 * they concern the same file even if the path is replaced meanwhile. The reported size serves for
 * an early refusal and the first buffer; the read loop applies the limit again to the bytes that
 * arrive.
 */
#include "engine/io/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "something else";
}

// Closes the file however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

} // namespace

FileText readPlainFile(const std::string& path, std::size_t maxBytes) {
    FileText result;
    // Opened without blocking, so a pipe with no writer does not hang the open itself.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        // `problem` is filled in for a missing file too, so a caller that tolerates absence has to
        // look at `missing`.
        result.missing = errno == ENOENT;
        result.problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = std::string("is ") + kindOf(info.st_mode) + ", not a plain file";
        return result;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t have = 0;
    // The file may grow while it is read: one byte past the limit is enough to refuse it.
    for (;;) {
        // A full buffer does not prove the end of the file, only a read of 0 does, so there must
        // be room to ask for more. With a limit of 10 and a 10-byte file the buffer grows to 11: a
        // read of 0 then ends the loop, while an eleventh byte gets the file refused.
        if (have == text.size()) {
            if (have > maxBytes) {
                result.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
                return result;
            }
            text.resize(std::min(maxBytes + 1, have + 4096));
        }
        const ssize_t got = ::read(file.fd, text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
            return result;
        }
        if (got == 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
    }
    // Drops the zero-filled tail that no read reached, which is also what remains when the file
    // shrank after its size was taken.
    text.resize(have);
    result.text = std::move(text);
    return result;
}

} // namespace engine
