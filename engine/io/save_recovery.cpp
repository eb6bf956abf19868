#include "engine/io/save_database.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {
namespace {

// Give up looking for a free "broken-<n>" name after this many; a folder holding that many broken
// saves has a problem that a further copy will not help with.
constexpr int kMaxBrokenCopies = 1000;

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames without ever replacing: link() refuses an existing target, so a second broken save can
// never land on the first. Filesystems without hard links fall back to a checked rename.
enum class MoveResult { Moved, TargetExists, Failed };

MoveResult moveWithoutReplacingFile(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return MoveResult::Moved;
    }
    if (errno == EEXIST) {
        return MoveResult::TargetExists;
    }
    if (pathExists(to)) {
        return MoveResult::TargetExists;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? MoveResult::Moved : MoveResult::Failed;
}

bool companionsFree(const std::string& target) {
    return !pathExists(target + "-wal") && !pathExists(target + "-shm");
}

} // namespace

bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    return moveWithoutReplacingFile(from, to) == MoveResult::Moved;
}

std::string moveDamagedAside(const std::string& path) {
    for (int n = 1; n <= kMaxBrokenCopies; ++n) {
        const std::string target = path + ".broken-" + std::to_string(n);
        if (pathExists(target) || !companionsFree(target)) {
            continue;
        }
        const MoveResult moved = moveWithoutReplacingFile(path, target);
        if (moved == MoveResult::TargetExists) {
            continue;
        }
        if (moved == MoveResult::Failed) {
            return {};
        }
        // The journal files belong to the damaged file; a fresh database must not pick them up.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (pathExists(path + suffix)) {
                moveWithoutReplacingFile(path + suffix, target + suffix);
            }
        }
        return target;
    }
    return {};
}

} // namespace engine
