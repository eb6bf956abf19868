#pragma once

#include <string>

namespace engine {

// One game for one save: a lock file "save.db.lock" next to the save, held with flock() while the
// store is open. The kernel drops the lock when the process ends however it ends, so a file left by
// a killed game is no lock at all and the next game simply takes it. The holder writes its process
// id into the file, so a second game can say which one holds the save.
class SaveLock {
public:
    enum class State { Held, HeldByAnother, Unavailable };

    static constexpr const char* kSuffix = ".lock";

    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Tries once, without waiting, to lock `databasePath` + ".lock". Unavailable when the lock file
    // cannot be made (a read-only folder): nobody can write that save then, so no lock is needed.
    State acquire(const std::string& databasePath);
    void release();

    // The process id the holder wrote, when `acquire` found the save HeldByAnother; 0 if unknown.
    long holderProcess() const { return holder_; }

private:
    int fd_ = -1;
    long holder_ = 0;
};

} // namespace engine
