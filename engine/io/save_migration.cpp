#include "engine/io/save_migration.h"

#include "engine/base/log.h"
#include "engine/io/save_database.h"
#include "engine/io/save_lock.h"
#include "engine/io/saved_store.h"

#include <sqlite3.h>

#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool pathExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Folds the write-ahead journal into the file, so the file alone is the whole save.
void foldJournal(const fs::path& save) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        // Closing the last connection removes the journal files of a WAL database.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

// A journal that could not be folded (a damaged file) goes first, so that a move cut short leaves
// it beside the file it belongs to on the next try.
bool moveSaveFiles(const fs::path& from, const fs::path& to) {
    const std::string journal = "-wal";
    if (pathExists(from.string() + journal) &&
        !moveWithoutReplacing(from.string() + journal, to.string() + journal)) {
        return false;
    }
    return moveWithoutReplacing(from.string(), to.string());
}

} // namespace

void moveSaveFromOlderFolder(const std::string& olderFolder, const std::string& folder) {
    const fs::path older = fs::path(olderFolder) / SavedStore::kFileName;
    const fs::path target = fs::path(folder) / SavedStore::kFileName;
    if (!pathExists(older)) {
        return;
    }
    if (pathExists(target)) {
        // Both exist only when a player copied one back by hand; the one in use is kept, and the
        // other is left where it is.
        static bool said = false;
        if (!said) {
            said = true;
            log("saved store: an older save is left in " + older.string() + "; the save in " +
                target.string() + " is the one in use");
        }
        return;
    }
    // A game of an earlier version still running on the older save keeps it where it is.
    SaveLock lock;
    if (lock.acquire(older.string()) == SaveLock::State::HeldByAnother) {
        log("saved store: the save in " + older.string() + " is in use; it is moved at the next start");
        return;
    }
    foldJournal(older);
    if (!moveSaveFiles(older, target)) {
        log("saved store: cannot move the save from " + older.string() + " to " + target.string() +
            "; it stays where it is");
        return;
    }
    lock.release();
    std::error_code ignored;
    fs::remove(older.string() + "-shm", ignored);
    fs::remove(older.string() + SaveLock::kSuffix, ignored);
    fs::remove(olderFolder, ignored); // only when nothing else is left in it
    log("saved store: moved the save from " + older.string() + " to " + target.string());
}

} // namespace engine
