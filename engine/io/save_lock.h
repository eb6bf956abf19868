#pragma once

#include <string>

namespace engine {

// One game for one save: a lock file "save.db.lock" next to the save, held with flock() while the
// store is open. The kernel drops the lock when the process ends however it ends, so a file left by
// a killed game is no lock at all and the next game simply takes it. The holder writes its process
// id into the file, so a second game can say which one holds the save.
class SaveLock {
public:
    // Unusable: something that is no plain file stands where the lock should be (a link, a folder, a
    // pipe), or the lock cannot be taken for another reason. Nobody can tell then whether another
    // game writes the save, so the caller treats it as held by another.
    enum class State { Held, HeldByAnother, Unavailable, Unusable };

    static constexpr const char* kSuffix = ".lock";

    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Tries once, without waiting, to lock `databasePath` + ".lock". Unavailable when the lock file
    // cannot be made (a read-only folder): nobody can write that save then, so no lock is needed.
    // The lock file is opened without following links, so a link put in its place is never
    // written through.
    State acquire(const std::string& databasePath);
    void release();

    // The process id the holder wrote, when `acquire` found the save HeldByAnother; 0 if unknown.
    long holderProcess() const { return holder_; }
    // Why the lock was Unusable, for the log.
    const std::string& problem() const { return problem_; }

private:
    State unusable(const std::string& path, const std::string& why);

    int fd_ = -1;
    long holder_ = 0;
    std::string problem_;
};

} // namespace engine
