#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SaveDatabase;

// The persistent key/value store: integers and booleans under text keys, kept in the SQLite file
// "save.db" of one folder. Reads come from a copy in memory loaded at open; every set updates that
// copy and is written and committed to the file at once, so nothing is lost when the game is
// killed. A damaged file is moved aside (never deleted) and the store starts empty; a folder that
// cannot be written leaves the store working in memory only. Both are logged once.
class SavedStore {
public:
    enum class ValueType { Int, Bool };
    struct Entry {
        std::string key;
        ValueType type;
        std::int64_t value;
    };

    static constexpr const char* kFileName = "save.db";

    SavedStore();
    ~SavedStore();
    SavedStore(const SavedStore&) = delete;
    SavedStore& operator=(const SavedStore&) = delete;

    // Opens (creating when needed) save.db in `folder`; an empty folder means `defaultFolder()`.
    // Closes whatever was open before. Always succeeds: the log says when the store fell back.
    void open(const std::string& folder);
    // Closes the file. The store then holds nothing until the next open.
    void close();

    // The stored value, or `fallback` when the key was never written. A key written as the other
    // type is read by its number: a boolean reads as 0 or 1, an integer as true when not 0.
    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);

    // Sets that belong together (a purchase and what it buys). While a batch is open, sets change
    // the copy in memory at once and reach the file in one transaction when the outermost batch
    // ends, so a game killed in between finds either all of them or none at the next start.
    // Batches nest; use `Batch` so that every begin has its end.
    void beginBatch();
    void endBatch();
    class Batch {
    public:
        explicit Batch(SavedStore& store) : store_(store) { store_.beginBatch(); }
        ~Batch() { store_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SavedStore& store_;
    };

    // Every stored value, sorted by key, for a debug dump.
    std::vector<Entry> keys() const;

    // False while the store is working in memory only.
    bool isPersistent() const;
    // The database file in use; empty when there is none.
    const std::string& databasePath() const { return databasePath_; }

    // The user's data folder for the game (SDL_GetPrefPath), created if needed; empty when the
    // system cannot give one.
    static std::string defaultFolder();

    // The store the game shares. It opens at the folder given to `setSharedFolder`, or at the
    // default folder, on first use.
    static SavedStore& shared();
    // Chooses the shared store's folder (`--save-dir`). Reopens the store there if it is open.
    static void setSharedFolder(std::string folder);
    // Closes and forgets the shared store; the next `shared()` opens it again. For tests.
    static void closeShared();

private:
    struct Stored {
        ValueType type;
        std::int64_t value;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    const Stored* lookup(std::string_view key) const;
    void store(std::string_view key, ValueType type, std::int64_t value);
    void runInMemory(const std::string& reason);

    std::unordered_map<std::string, Stored, KeyHash, std::equal_to<>> values_;
    std::unique_ptr<SaveDatabase> database_;
    std::string databasePath_;
    // Set after a failed write has been logged, so a full disk is reported once, not every frame.
    bool writeFailureLogged_ = false;
    // How many batches are open; writes go to the file in one transaction while it is above 0.
    int batchDepth_ = 0;
    // Whether the outermost open batch began a transaction in the file.
    bool batchInFile_ = false;
};

} // namespace engine
