#include "engine/io/saved_store.h"

#include "engine/base/log.h"
#include "engine/io/save_database.h"
#include "engine/io/save_lock.h"
#include "engine/io/save_migration.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Returns the full path of the save file, or an empty string with the reason in `problem`. A
// folder that already exists is no error, so the second check is what catches a path that is not a
// directory.
std::string ensureFolder(const std::string& folder, std::string& problem) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) {
        return (std::filesystem::path(folder) / SavedStore::kFileName).string();
    }
    problem = "the folder " + folder + " cannot be created";
    // The system's text is added when there is one; a path that merely turned out not to be a
    // directory may leave `error` unset.
    if (error) {
        problem += " (" + error.message() + ")";
    }
    return {};
}

// What stands at `path` when it is there but no plain file (a pipe would block SQLite's open for
// ever, a folder cannot hold a save); empty when it is a plain file or nothing is there yet. A link
// to a plain file is a plain file: a player may keep the save elsewhere.
std::string notAPlainFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular) {
        return {};
    }
    switch (status.type()) {
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::fifo:
        return "a named pipe";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    default:
        return error ? error.message() : "not a file";
    }
}

// Tries at close for changes a busy file did not take; each waits as long as a write does (half a
// second). More keeps a quitting game waiting longer for a program that holds the file.
constexpr int kClosingWriteTries = 6;

std::string& applicationFolderName() {
    static std::string name;
    return name;
}

// The folder sits outside the store so that it can be chosen before the store exists and outlives
// closeShared().
struct SharedStore {
    std::unique_ptr<SavedStore> store;
    std::string folder;
};

SharedStore& sharedStore() {
    static SharedStore shared;
    return shared;
}

} // namespace

SavedStore::SavedStore() = default;
SavedStore::~SavedStore() {
    // Changes a busy file did not take get their last tries, and the lock goes with the store.
    close();
}

void SavedStore::setApplicationFolderName(std::string name) {
    applicationFolderName() = std::move(name);
}

std::string SavedStore::defaultFolder() {
    const std::string& name = applicationFolderName();
    if (name.empty()) {
        SDL_SetError("the game did not say what its data folder is called");
        return {};
    }
    // No organisation: the game's folder sits directly in the user's data folder.
    char* path = SDL_GetPrefPath("", name.c_str());
    if (path == nullptr) {
        return {};
    }
    std::string folder = path;
    SDL_free(path);
    moveSaveFromOlderFolder((std::filesystem::path(folder) / name).string(), folder);
    return folder;
}

void SavedStore::runInMemory(const std::string& reason) {
    database_.reset();
    lock_.reset();
    databasePath_.clear();
    log("saved store: " + reason + "; progress is kept in memory only and will not be saved");
}

void SavedStore::showWithoutSaving(const std::string& path, const std::string& why, LogLevel level) {
    std::vector<SaveDatabase::Row> rows;
    std::string problem;
    if (SaveDatabase::readOnly(path, rows, problem) != SaveDatabase::Outcome::Ready) {
        runInMemory(why + ", and it cannot be read (" + problem + ")");
        return;
    }
    for (SaveDatabase::Row& row : rows) {
        values_[std::move(row.key)] = {row.isBool ? ValueType::Bool : ValueType::Int, row.value};
    }
    database_.reset();
    lock_.reset();
    databasePath_.clear();
    log(level, "saved store: " + why + "; the saved progress is shown, but changes are kept in memory only");
}

void SavedStore::open(const std::string& requestedFolder) {
    close();
    const std::string folder = requestedFolder.empty() ? defaultFolder() : requestedFolder;
    if (folder.empty()) {
        runInMemory(std::string("the system gives no data folder (") + SDL_GetError() + ")");
        return;
    }
    std::string problem;
    const std::string path = ensureFolder(folder, problem);
    if (path.empty()) {
        runInMemory(problem);
        return;
    }
    if (std::string kind = notAPlainFile(path); !kind.empty()) {
        runInMemory(path + " is not a plain file (" + kind + ")");
        return;
    }
    lock_ = std::make_unique<SaveLock>();
    const SaveLock::State lock = lock_->acquire(path);
    if (lock == SaveLock::State::Unusable) {
        // Whether another game writes this save cannot be known, so this one does not: it plays on
        // the saved progress as on a read-only save, and says why (no other copy may be running).
        // A copy: showing the save lets go of the lock and its text.
        const std::string lockProblem = lock_->problem();
        showWithoutSaving(path, lockProblem, LogLevel::Warning);
        return;
    }
    if (lock == SaveLock::State::HeldByAnother) {
        heldByAnotherGame_ = true;
        const long holder = lock_->holderProcess();
        // Another game is no fault of this one, and a game asks `isHeldByAnotherGame` to tell the
        // player in its own words: the line is news, for a verbose log.
        showWithoutSaving(path,
                          "another copy of the game" +
                              (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                              " is using " + path,
                          LogLevel::Info);
        return;
    }
    openForWriting(path);
}

void SavedStore::openForWriting(const std::string& path) {
    std::string problem;
    auto database = std::make_unique<SaveDatabase>();
    std::vector<SaveDatabase::Row> rows;
    SaveDatabase::Outcome outcome = database->open(path, rows, problem);
    if (outcome == SaveDatabase::Outcome::Damaged) {
        const std::string movedTo = moveDamagedAside(path);
        if (movedTo.empty()) {
            runInMemory(path + " is damaged (" + problem + ") and cannot be moved aside");
            return;
        }
        log("saved store: " + path + " is damaged (" + problem + "); moved it to " + movedTo +
            " and starting with defaults");
        outcome = database->open(path, rows, problem);
    }
    if (outcome == SaveDatabase::Outcome::Unwritable) {
        // A save the player may read but not write still holds the player's progress.
        showWithoutSaving(path, path + " cannot be written (" + problem + ")", LogLevel::Warning);
        return;
    }
    if (outcome != SaveDatabase::Outcome::Ready) {
        runInMemory(path + ": " + problem);
        return;
    }
    for (SaveDatabase::Row& row : rows) {
        values_[std::move(row.key)] = {row.isBool ? ValueType::Bool : ValueType::Int, row.value};
    }
    database_ = std::move(database);
    databasePath_ = path;
}

void SavedStore::close() {
    writeUnsavedBeforeClosing();
    database_.reset();
    lock_.reset();
    databasePath_.clear();
    values_.clear();
    unsaved_.clear();
    heldByAnotherGame_ = false;
    writeFailureLogged_ = false;
}

bool SavedStore::isPersistent() const {
    return database_ != nullptr;
}

const SavedStore::Stored* SavedStore::lookup(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool SavedStore::getBool(std::string_view key, bool fallback) const {
    const Stored* stored = lookup(key);
    return stored != nullptr ? stored->value != 0 : fallback;
}

// With a 32-bit int, a stored 3000000000 reads as 2147483647, while the map keeps the full number.
int SavedStore::getInt(std::string_view key, int fallback) const {
    const Stored* stored = lookup(key);
    if (stored == nullptr) {
        return fallback;
    }
    // The file may have been edited by hand; a number beyond an int is pinned to its end.
    return static_cast<int>(std::clamp<std::int64_t>(stored->value, INT_MIN, INT_MAX));
}

void SavedStore::setBool(std::string_view key, bool value) {
    store(key, ValueType::Bool, value ? 1 : 0);
}

void SavedStore::setInt(std::string_view key, int value) {
    store(key, ValueType::Int, value);
}

void SavedStore::store(std::string_view key, ValueType type, std::int64_t value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = {type, value};
    } else {
        values_.emplace(std::string(key), Stored{type, value});
    }
    if (database_ == nullptr) {
        return;
    }
    const auto waiting = unsaved_.find(key);
    if (waiting != unsaved_.end()) {
        waiting->second = {type, value};
    } else {
        unsaved_.emplace(std::string(key), Stored{type, value});
    }
    // Inside a batch the sets wait for its end, where they go to the file together.
    if (batchDepth_ == 0) {
        writeUnsaved();
    }
}

void SavedStore::writeUnsaved() {
    if (unsaved_.empty()) {
        return;
    }
    std::string error;
    const bool written = unsaved_.size() == 1 ? writeOne(error) : writeAllTogether(error);
    if (!written) {
        if (!writeFailureLogged_) {
            writeFailureLogged_ = true;
            log("saved store: writing " + std::to_string(unsaved_.size()) + " changes to " + databasePath_ +
                " failed: " + error + "; they are kept and written again, all together, with the next one");
        }
        return;
    }
    unsaved_.clear();
    if (writeFailureLogged_) {
        writeFailureLogged_ = false;
        log("saved store: the changes that waited are now saved in " + databasePath_);
    }
}

bool SavedStore::writeOne(std::string& error) {
    const auto& [key, stored] = *unsaved_.begin();
    return database_->write(key, stored.type == ValueType::Bool, stored.value, error) ==
           SaveDatabase::WriteResult::Written;
}

// Everything that waits is one transaction: a batch that failed once (a full disk, a busy file) is
// retried whole with whatever came after it, so the file never holds part of it.
bool SavedStore::writeAllTogether(std::string& error) {
    if (!database_->beginTransaction(error)) {
        return false;
    }
    for (const auto& [key, stored] : unsaved_) {
        if (database_->write(key, stored.type == ValueType::Bool, stored.value, error) !=
            SaveDatabase::WriteResult::Written) {
            database_->rollbackTransaction();
            return false;
        }
    }
    return database_->commitTransaction(error);
}

void SavedStore::writeUnsavedBeforeClosing() {
    for (int attempt = 0; database_ != nullptr && !unsaved_.empty() && attempt < kClosingWriteTries;
         ++attempt) {
        writeUnsaved();
    }
    if (database_ != nullptr && !unsaved_.empty()) {
        log("saved store: " + std::to_string(unsaved_.size()) + " changes could not be written to " +
            databasePath_ + " before closing");
    }
}

void SavedStore::beginBatch() {
    ++batchDepth_;
}

void SavedStore::endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) {
        return;
    }
    if (database_ != nullptr) {
        writeUnsaved();
    }
}

std::vector<SavedStore::Entry> SavedStore::keys() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, stored] : values_) {
        entries.push_back({key, stored.type, stored.value});
    }
    // The map has no order of its own; sorting makes two dumps comparable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

SavedStore& SavedStore::shared() {
    SharedStore& shared = sharedStore();
    if (!shared.store) {
        shared.store = std::make_unique<SavedStore>();
        shared.store->open(shared.folder);
    }
    return *shared.store;
}

// Called before the first shared(), this just stores the folder, and the default one is not opened
// first.
void SavedStore::setSharedFolder(std::string folder) {
    SharedStore& shared = sharedStore();
    shared.folder = std::move(folder);
    if (shared.store) {
        shared.store->open(shared.folder);
    }
}

// The chosen folder stays for the next shared(). References obtained from shared() earlier are
// dangling after this.
void SavedStore::closeShared() {
    sharedStore().store.reset();
}

} // namespace engine
