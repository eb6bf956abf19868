// Where the saved store lives when no folder is given: the game's folder in the user's data folder,
// and a save left one folder too deep by earlier versions moved up once, never lost.

#include "engine/base/log.h"
#include "engine/io/saved_store.h"
#include "io_store_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Points the user's data folder at a temporary one and names the game, for the life of a test.
class DataHome {
public:
    DataHome() {
        const char* previous = std::getenv("XDG_DATA_HOME");
        hadPrevious_ = previous != nullptr;
        previous_ = hadPrevious_ ? previous : "";
        ::setenv("XDG_DATA_HOME", folder_.str().c_str(), 1);
        SavedStore::setApplicationFolderName("jadedash");
    }
    ~DataHome() {
        SavedStore::setApplicationFolderName("");
        if (hadPrevious_) {
            ::setenv("XDG_DATA_HOME", previous_.c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }
    fs::path gameFolder() const { return folder_.path() / "jadedash"; }
    fs::path olderFolder() const { return gameFolder() / "jadedash"; }

private:
    TempFolder folder_;
    bool hadPrevious_ = false;
    std::string previous_;
};

void writeSave(const fs::path& folder, int money) {
    SavedStore store;
    store.open(folder.string());
    ASSERT_TRUE(store.isPersistent());
    store.setInt("moneyCount", money);
}

int moneyInDefaultSave() {
    SavedStore store;
    store.open("");
    return store.getInt("moneyCount", 500);
}

TEST(SaveFolderTest, TheDefaultFolderIsTheGamesFolderInTheUsersDataFolder) {
    DataHome home;
    EXPECT_EQ(SavedStore::defaultFolder(), home.gameFolder().string() + "/");
    EXPECT_TRUE(fs::is_directory(home.gameFolder()));
    EXPECT_FALSE(fs::exists(home.olderFolder()));
}

TEST(SaveFolderTest, WithoutAGameNameThereIsNoDefaultFolderAndTheStoreSaysSo) {
    DataHome home;
    SavedStore::setApplicationFolderName("");
    LogCapture log;
    SavedStore store;
    store.open("");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(log.contains("memory only"));
}

TEST(SaveFolderTest, ASaveInTheOlderFolderIsMovedUpOnceWithEverythingItHeld) {
    DataHome home;
    writeSave(home.olderFolder(), 1234);
    LogCapture log;
    EXPECT_EQ(moneyInDefaultSave(), 1234);
    EXPECT_TRUE(log.contains("moved the save from"));
    EXPECT_TRUE(fs::exists(home.gameFolder() / "save.db"));
    EXPECT_FALSE(fs::exists(home.olderFolder())) << "the emptied older folder is removed";

    // Moved once: the next start finds nothing to move and keeps what the game saved since.
    writeSave(home.gameFolder(), 1300);
    log.clear();
    EXPECT_EQ(moneyInDefaultSave(), 1300);
    EXPECT_FALSE(log.contains("moved"));
}

// A game killed before closing leaves its last changes in the journal beside the file; they move too.
TEST(SaveFolderTest, ChangesStillInTheOlderSavesJournalAreNotLost) {
    DataHome home;
    fs::create_directories(home.olderFolder());
    const fs::path older = home.olderFolder() / "save.db";
    writeSave(home.olderFolder(), 10);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(older.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                 "UPDATE saved SET value = 4321 WHERE key = 'moneyCount'",
                 nullptr, nullptr, nullptr);
    // What a killed game leaves: the file and its journal, copied while the connection is open.
    const fs::path copy = home.olderFolder() / "copy";
    fs::create_directories(copy);
    fs::copy_file(older, copy / "save.db");
    fs::copy_file(older.string() + "-wal", copy / "save.db-wal");
    sqlite3_close(db);
    fs::remove_all(home.olderFolder() / "save.db");
    fs::remove(older.string() + "-wal");
    fs::remove(older.string() + "-shm");
    fs::rename(copy / "save.db", older);
    fs::rename(copy / "save.db-wal", older.string() + "-wal");
    fs::remove(copy);

    EXPECT_EQ(moneyInDefaultSave(), 4321);
}

TEST(SaveFolderTest, WhenBothFoldersHoldASaveTheNewerIsUsedAndTheOlderLeftUntouched) {
    DataHome home;
    writeSave(home.olderFolder(), 111);
    writeSave(home.gameFolder(), 222);
    std::ifstream before(home.olderFolder() / "save.db", std::ios::binary);
    const std::string olderBytes((std::istreambuf_iterator<char>(before)), {});

    LogCapture log;
    EXPECT_EQ(moneyInDefaultSave(), 222);
    EXPECT_TRUE(log.contains("an older save is left in"));
    std::ifstream after(home.olderFolder() / "save.db", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), olderBytes);
}

} // namespace
} // namespace engine
