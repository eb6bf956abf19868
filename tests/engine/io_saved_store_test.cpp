/*
 * Checks SavedStore against real files in temporary folders: defaults and typed reads, reopening,
 * writing from one process and reading from another, damaged saves, a folder that cannot be made,
 * the shared store, the default folder and batches. The usual path is to open a store on a folder,
 * set values, then read them back through a second open, so that the answer comes from the file
 * and not from memory. The helpers journalModeOf and committedRows go round the store with their
 * own read-only SQLite connection and see just what is committed. Expected values differ from the
 * defaults passed in wherever a read has to prove that the key was found.
 */
#include "engine/base/log.h"
#include "engine/io/saved_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kStoreFixtures = JADE_FIXTURES_DIR "/store";

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the six X's in the buffer it gets, so the pattern
        // has to be a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "jade-store-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The overload with an error code is used because a throw from a destructor would end the
        // whole test run; a folder that cannot be removed is left behind.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string journalModeOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied into the string first.
            mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // Runs on the failure path too, since SQLite normally hands out a handle even when the open
    // fails. The statement has to be finalized before this, or sqlite3_close refuses with
    // SQLITE_BUSY.
    sqlite3_close(db);
    return mode;
}

TEST(SavedStoreTest, ReadsDefaultsUntilWrittenThenTheValues) {
    TempFolder folder;
    SavedStore store;
    store.open(folder.str());
    ASSERT_TRUE(store.isPersistent());
    EXPECT_EQ(store.databasePath(), (folder.path() / "save.db").string());
    // A missing key gives the default passed in, or 0 and false when none is passed. These reads
    // must not create keys: the count below has no room for "bolus" or "isPetHava".
    EXPECT_EQ(store.getInt("moneyCount", 500), 500);
    EXPECT_EQ(store.getInt("bolus"), 0);
    EXPECT_TRUE(store.getBool("firstPlay", true));
    EXPECT_FALSE(store.getBool("isPetHava"));

    store.setBool("firstPlay", false);
    store.setInt("moneyCount", 500);
    store.setInt("moneyCount", 480);
    store.setInt("low", INT_MIN);
    store.setInt("high", INT_MAX);
    EXPECT_FALSE(store.getBool("firstPlay", true));
    EXPECT_EQ(store.getInt("moneyCount", 500), 480);

    const auto keys = store.keys();
    // Five sets left four keys, because the second set of "moneyCount" replaced the first. They
    // come back sorted by key and not in the order written: firstPlay, high, low, moneyCount,
    // which puts the second key written at index 3.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].key, "firstPlay");
    EXPECT_EQ(keys[0].type, SavedStore::ValueType::Bool);
    EXPECT_EQ(keys[3].key, "moneyCount");
    EXPECT_EQ(keys[3].value, 480);
    EXPECT_EQ(journalModeOf(folder.path() / "save.db"), "wal");
}

TEST(SavedStoreTest, AKeyWrittenAsTheOtherTypeReadsByItsNumber) {
    SavedStore store; // never opened: memory only, and silent about it
    LogCapture log;
    store.setBool("flag", true);
    store.setInt("count", 5);
    store.setInt("zero", 0);
    EXPECT_EQ(store.getInt("flag"), 1);
    EXPECT_TRUE(store.getBool("count"));
    // A stored 0 is a value and not an absence, so it wins over the default of true.
    EXPECT_FALSE(store.getBool("zero", true));
    EXPECT_TRUE(log.lines().empty());
}

TEST(SavedStoreTest, ReadsAnExistingSave) {
    TempFolder folder;
    fs::copy_file(kStoreFixtures / "valid.db", folder.path() / "save.db");
    SavedStore store;
    store.open(folder.str());
    EXPECT_EQ(store.keys().size(), 26u);
    EXPECT_EQ(store.getInt("moneyCount", 500), 1234);
    // The default passed is the opposite of the stored value, so a key that was not found would
    // fail here.
    EXPECT_FALSE(store.getBool("isMusicOn", true));
    EXPECT_TRUE(store.getBool("isTask23Done"));
}

// The writer is killed without closing anything: every set it made was already committed.
TEST(SavedStoreTest, ValuesSurviveAKilledWriterAndAReopenInAnotherProcess) {
    TempFolder folder;
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child leaves through _exit, which runs no destructors, so its store is never closed and
    // the parent finds only what the sets themselves had put in the file. Exit status 3 tells a
    // store that fell back to memory from one that lost its values.
    if (writer == 0) {
        SavedStore store;
        store.open(folder.str());
        store.setInt("moneyCount", 777);
        store.setBool("isPetHava", true);
        store.setInt("moneyCount", 778);
        ::_exit(store.isPersistent() ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    {
        SavedStore store;
        store.open(folder.str());
        EXPECT_EQ(store.getInt("moneyCount", 500), 778);
        EXPECT_TRUE(store.getBool("isPetHava"));
        store.setInt("keepDay", 6);
    }

    // The parent's store has gone out of scope by now. That order matters, because an open SQLite
    // connection must not be carried across a fork.
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        SavedStore store;
        store.open(folder.str());
        ::_exit(store.getInt("keepDay") == 6 && store.getInt("moneyCount") == 778 ? 0 : 4);
    }
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SavedStoreTest, ADamagedSaveIsMovedAsideUntouchedAndTheStoreStartsEmpty) {
    for (const char* fixture : {"garbage.db", "damaged.db", "foreign.db"}) {
        SCOPED_TRACE(fixture);
        TempFolder folder;
        const fs::path save = folder.path() / "save.db";
        fs::copy_file(kStoreFixtures / fixture, save);
        // An earlier broken save is never replaced.
        std::ofstream(folder.path() / "save.db.broken-1") << "earlier";

        LogCapture log;
        SavedStore store;
        store.open(folder.str());

        // The number 1 is already taken by the file made above, so the damaged save has to get the
        // next one, 2.
        const fs::path moved = folder.path() / "save.db.broken-2";
        EXPECT_EQ(contents(moved), contents(kStoreFixtures / fixture));
        EXPECT_EQ(contents(folder.path() / "save.db.broken-1"), "earlier");
        // One line for the whole recovery, and it names the new place of the save so that a user
        // can find it.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(moved.string()), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(store.keys().empty());
        EXPECT_EQ(store.getInt("moneyCount", 500), 500);

        // The store that replaced the damaged one has to write to a file as well: after the close
        // and reopen, 10 can only come from there, as a lost value would read as 500.
        store.setInt("moneyCount", 10);
        store.close();
        store.open(folder.str());
        EXPECT_EQ(store.getInt("moneyCount", 500), 10);
    }
}

TEST(SavedStoreTest, AFolderThatCannotBeWrittenKeepsValuesInMemoryAndSaysSoOnce) {
    TempFolder folder;
    // A folder cannot be made below a plain file, whoever runs the test (root ignores modes).
    std::ofstream(folder.path() / "file") << "x";
    const std::string unwritable = (folder.path() / "file" / "saves").string();

    LogCapture log;
    SavedStore store;
    store.open(unwritable);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.databasePath(), "");
    store.setInt("moneyCount", 42);
    store.setBool("isSoundOn", false);
    EXPECT_EQ(store.getInt("moneyCount", 500), 42);
    EXPECT_FALSE(store.getBool("isSoundOn", true));
    // The failed open logged the one line; the two sets after it worked in memory and added none.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(unwritable), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("memory only"), std::string::npos) << log.lines()[0];
}

TEST(SavedStoreTest, TheSharedStoreOpensWhereItIsToldAndReopensAfterClosing) {
    TempFolder folder;
    SavedStore::setSharedFolder(folder.str());
    SavedStore::shared().setInt("taskIndex", 5);
    // Closing drops the shared store but keeps the folder it was told, so the next call to
    // shared() opens the same file again and finds 5 in place of the default 1.
    SavedStore::closeShared();
    EXPECT_EQ(SavedStore::shared().getInt("taskIndex", 1), 5);
    EXPECT_EQ(SavedStore::shared().databasePath(), (folder.path() / "save.db").string());
    // Closed while the folder still exists, since TempFolder deletes it when the test ends.
    SavedStore::closeShared();
    SavedStore::setSharedFolder("");
}

TEST(SavedStoreTest, TheDefaultFolderIsTheUsersDataFolderForTheGame) {
    TempFolder folder;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer getenv returned; after this,
    // previous is only compared with null.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", folder.str().c_str(), 1);
    const std::string expected = (folder.path() / "jadedash" / "jadedash").string() + "/";
    EXPECT_EQ(SavedStore::defaultFolder(), expected);
    // The temporary folder started empty, so the call to defaultFolder itself must have made both
    // levels.
    EXPECT_TRUE(fs::is_directory(expected));
    if (previous != nullptr) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// Rows committed to the file, as another process would read them.
int committedRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Stays -1 when the file cannot be opened or the query gives no row, which keeps a failure
    // apart from an empty table.
    int rows = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM saved", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            rows = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// A batch of sets is one transaction: the values read back at once, the file gets all of them at
// the end of the batch or (killed before it) none, and a batch inside a batch commits with the
// outer one.
TEST(SavedStoreBatchSetsTest, ABatchOfSetsCommitsAsOne) {
    TempFolder folder;
    SavedStore store;
    store.open(folder.str());
    const std::filesystem::path file = folder.path() / SavedStore::kFileName;
    store.setInt("before", 1);
    ASSERT_EQ(committedRows(file), 1);
    {
        SavedStore::Batch batch(store);
        store.setBool("firstPlay", false);
        store.setInt("money", 500);
        {
            SavedStore::Batch inner(store);
            store.setInt("bolus", 1);
        }
        EXPECT_EQ(store.getInt("money"), 500);
        EXPECT_EQ(store.getInt("bolus"), 1);
        // Still the single row of "before": the end of the inner batch committed nothing, though
        // the store already reads all three new values.
        EXPECT_EQ(committedRows(file), 1);
    }
    // The outer batch has ended, so firstPlay, money and bolus arrive together: 1 + 3 = 4.
    EXPECT_EQ(committedRows(file), 4);
    store.close();
    store.open(folder.str());
    EXPECT_FALSE(store.getBool("firstPlay", true));
    EXPECT_EQ(store.getInt("money"), 500);
    // Sets after the batch commit one by one again.
    store.setInt("after", 2);
    EXPECT_EQ(committedRows(file), 5);
}

TEST(SavedStoreBatchSetsTest, ABatchInMemoryOnlyKeepsTheValues) {
    SavedStore store;
    // Declared after the store and so destroyed before it, which a batch needs because its end
    // works on the store.
    SavedStore::Batch batch(store);
    store.setInt("money", 7);
    EXPECT_EQ(store.getInt("money"), 7);
}

} // namespace
} // namespace engine
