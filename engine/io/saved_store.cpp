/*
 * Keeps values in a map in memory, answers reads from it and passes each set on to the database
 * file when one is open. Opening fills the map from the file's rows and takes over the database
 * object last, so a null database_ is the one sign of memory-only mode that sets and batches
 * check. Batches count their nesting depth, and the outermost pair alone begins and commits the
 * transaction. The shared store is created on first use from a folder remembered beside it.
 */
#include "engine/io/saved_store.h"

#include "engine/base/log.h"
#include "engine/io/save_database.h"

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
SavedStore::~SavedStore() = default;

std::string SavedStore::defaultFolder() {
    char* path = SDL_GetPrefPath("jadedash", "jadedash");
    if (path == nullptr) {
        return {};
    }
    // SDL hands over ownership of the buffer, so the text is copied before SDL_free releases it.
    std::string folder = path;
    SDL_free(path);
    return folder;
}

// Leaves values_ alone: later sets still land there, and the null database_ makes store() stop
// before the file.
void SavedStore::runInMemory(const std::string& reason) {
    database_.reset();
    databasePath_.clear();
    log("saved store: " + reason + "; progress is kept in memory only and will not be saved");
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
    auto database = std::make_unique<SaveDatabase>();
    std::vector<SaveDatabase::Row> rows;
    // The rows go into a local list first; values_ is filled after the outcome is known to be
    // Ready.
    SaveDatabase::Outcome outcome = database->open(path, rows, problem);
    if (outcome == SaveDatabase::Outcome::Damaged) {
        const std::string movedTo = moveDamagedAside(path);
        if (movedTo.empty()) {
            runInMemory(path + " is damaged (" + problem + ") and cannot be moved aside");
            return;
        }
        log("saved store: " + path + " is damaged (" + problem + "); moved it to " + movedTo +
            " and starting with defaults");
        // The damaged file has left this path by now, so the same object opens it afresh. A second
        // failure of any kind ends in memory-only mode below.
        outcome = database->open(path, rows, problem);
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
    database_.reset();
    databasePath_.clear();
    values_.clear();
    writeFailureLogged_ = false;
    // A transaction left open dies with the file (SQLite rolls it back).
    batchInFile_ = false;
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

// Memory is updated before the file, so a value reads back even when its write fails. The type is
// replaced too: setInt on a key that held a boolean makes it an integer.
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
    std::string error;
    // A successful write rearms the log, so a later run of failures is reported again, once.
    if (database_->write(key, type == ValueType::Bool, value, error)) {
        writeFailureLogged_ = false;
    } else if (!writeFailureLogged_) {
        writeFailureLogged_ = true;
        log("saved store: writing \"" + std::string(key) + "\" to " + databasePath_ + " failed: " + error);
    }
}

void SavedStore::beginBatch() {
    // The depth is counted even without a file, so begins and ends stay paired. A nested begin
    // finds the depth at 1 or more and leaves the open transaction alone.
    if (batchDepth_++ > 0 || database_ == nullptr) {
        return;
    }
    std::string error;
    batchInFile_ = database_->beginTransaction(error);
    if (!batchInFile_) {
        // The sets still go to the file, each on its own, as outside a batch.
        log("saved store: cannot begin a transaction in " + databasePath_ + ": " + error);
    }
}

void SavedStore::endBatch() {
    // An end without a begin is ignored. With two batches open, the first end takes the depth from
    // 2 to 1 and returns; the second reaches 0 and commits.
    if (batchDepth_ == 0 || --batchDepth_ > 0) {
        return;
    }
    const bool inFile = std::exchange(batchInFile_, false);
    if (!inFile || database_ == nullptr) {
        return;
    }
    std::string error;
    if (!database_->commitTransaction(error)) {
        log("saved store: committing to " + databasePath_ + " failed: " + error);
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
