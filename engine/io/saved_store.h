#pragma once

#include "engine/base/log.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SaveDatabase;
class SaveLock;

// The persistent key/value store: integers and booleans under text keys, kept in the SQLite file
// "save.db" of one folder. Reads come from a copy in memory loaded at open; every set updates that
// copy and is written and committed to the file at once, so nothing is lost when the game is
// killed. A write that finds the file busy (another program reading or writing it) is kept and
// tried again at the next set and at close, never dropped.
//
// One game writes one save: the store holds a lock next to the file while it is open. A second
// game on the same folder, like a game on a read-only save, reads what is saved and shows it, but
// keeps its own changes in memory only. A damaged file is moved aside (never deleted) and the store
// starts empty; a folder that cannot be made leaves the store working in memory only. Each is
// logged once.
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
    // ends, so a game killed in between finds either all of them or none at the next start. A
    // batch the file refuses (a full disk) is kept whole and written whole with the next change.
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
    // True when another game held the save at open: this store shows its values but saves nothing.
    bool isHeldByAnotherGame() const { return heldByAnotherGame_; }
    // The database file in use; empty when there is none.
    const std::string& databasePath() const { return databasePath_; }

    // The user's data folder for the game (SDL_GetPrefPath, ~/.local/share/<name>/ on Linux), created
    // if needed; empty when the system cannot give one or no name was set. A save left by earlier
    // versions in <that folder>/<name>/ is moved up into it once, unless a save is there already.
    static std::string defaultFolder();
    // The game's folder name in the user's data folder; the platform sets it from its options.
    static void setApplicationFolderName(std::string name);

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
    // Loads what a save holds that this store may not write, then works in memory.
    void showWithoutSaving(const std::string& path, const std::string& why, LogLevel level);
    void openForWriting(const std::string& path);
    // Writes every change not yet in the file, in one transaction when there are several; on a
    // failure keeps them all for the next try.
    void writeUnsaved();
    bool writeOne(std::string& error);
    bool writeAllTogether(std::string& error);
    // At close: a few more tries for changes the file was too busy to take.
    void writeUnsavedBeforeClosing();

    std::unordered_map<std::string, Stored, KeyHash, std::equal_to<>> values_;
    // Changes not yet written: those of an open batch, and those the file was too busy for or
    // refused, by key.
    std::map<std::string, Stored, std::less<>> unsaved_;
    std::unique_ptr<SaveDatabase> database_;
    std::unique_ptr<SaveLock> lock_;
    std::string databasePath_;
    bool heldByAnotherGame_ = false;
    // Set after a failed write has been logged, so a full disk is reported once, not every frame.
    bool writeFailureLogged_ = false;
    // How many batches are open; their sets wait in `unsaved_` until the outermost one ends.
    int batchDepth_ = 0;
};

} // namespace engine
