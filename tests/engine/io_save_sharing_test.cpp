// One save, several users: a second game started on the same folder, another program holding the
// file busy, and a save the player may read but not write.

#include "engine/base/log.h"
#include "engine/io/saved_store.h"
#include "io_store_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::runInChild;
using testing_support::TempFolder;

// Exit statuses of a game in a child process.
constexpr int kSaves = 0;
constexpr int kShowsButDoesNotSave = 10;
constexpr int kFellBackSilently = 20;
constexpr int kLostAWrite = 30;

// How many sets each game makes; enough that two writers at once would collide.
constexpr int kWritesPerGame = 300;

struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    Pipe() {
        int ends[2];
        if (::pipe(ends) == 0) {
            readEnd = ends[0];
            writeEnd = ends[1];
        }
    }
};

// Two games started together on a new folder, both open before either writes: exactly one saves,
// the other reads the save, says that another game holds it, and keeps its changes in memory.
TEST(SaveSharingTest, TwoGamesOnOneNewSaveFolderLeaveOneSavingAndTheOtherSayingSo) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        TempFolder folder;
        Pipe start, opened, go;
        pid_t games[2];
        for (int game = 0; game < 2; ++game) {
            games[game] = ::fork();
            ASSERT_GE(games[game], 0);
            if (games[game] != 0) {
                continue;
            }
            // A child keeps only the ends it uses, so that closing the parent's end wakes it.
            ::close(start.writeEnd);
            ::close(go.writeEnd);
            ::close(opened.readEnd);
            ::alarm(60); // a hung child ends the test rather than stalling it
            char byte = 0;
            [[maybe_unused]] ssize_t got = ::read(start.readEnd, &byte, 1); // both start together
            SavedStore store;
            store.open(folder.str());
            const int outcome = store.isPersistent()          ? kSaves
                                : store.isHeldByAnotherGame() ? kShowsButDoesNotSave
                                                              : kFellBackSilently;
            [[maybe_unused]] ssize_t sent = ::write(opened.writeEnd, &byte, 1);
            got = ::read(go.readEnd, &byte, 1); // neither closes before both opened
            const std::string key = game == 0 ? "first" : "second";
            for (int value = 1; value <= kWritesPerGame; ++value) {
                store.setInt(key, value);
            }
            ::_exit(store.getInt(key) == kWritesPerGame ? outcome : kLostAWrite);
        }
        ::close(start.writeEnd); // wakes both
        char byte = 0;
        for (int game = 0; game < 2; ++game) {
            ASSERT_EQ(::read(opened.readEnd, &byte, 1), 1);
        }
        ::close(go.writeEnd);
        int outcomes[2];
        for (int game = 0; game < 2; ++game) {
            int status = 0;
            ASSERT_EQ(::waitpid(games[game], &status, 0), games[game]);
            ASSERT_TRUE(WIFEXITED(status));
            outcomes[game] = WEXITSTATUS(status);
        }
        for (int end : {start.readEnd, opened.readEnd, opened.writeEnd, go.readEnd}) {
            ::close(end);
        }
        const int holder = outcomes[0] == kSaves ? 0 : 1;
        EXPECT_EQ(outcomes[holder], kSaves);
        EXPECT_EQ(outcomes[1 - holder], kShowsButDoesNotSave);

        SavedStore after;
        after.open(folder.str());
        EXPECT_EQ(after.getInt(holder == 0 ? "first" : "second"), kWritesPerGame) << "every write landed";
        EXPECT_EQ(after.getInt(holder == 0 ? "second" : "first", -1), -1) << "nothing of the second game";
    }
}

TEST(SaveSharingTest, TheSecondGameShowsTheSavedProgressAndTheLogNamesTheHolder) {
    TempFolder folder;
    SavedStore first;
    first.open(folder.str());
    first.setInt("moneyCount", 1234);
    const int status = runInChild([&] {
        LogCapture log;
        SavedStore second;
        second.open(folder.str());
        second.setInt("moneyCount", 99); // in memory only
        const bool said =
            log.contains("another copy of the game (process " + std::to_string(::getppid()) + ") is using");
        return second.isHeldByAnotherGame() && !second.isPersistent() && said &&
                       second.getInt("moneyCount") == 99
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(first.getInt("moneyCount"), 1234);
    first.close();

    // The lock went with the first game: the next game saves again.
    SavedStore next;
    next.open(folder.str());
    EXPECT_TRUE(next.isPersistent());
    EXPECT_EQ(next.getInt("moneyCount"), 1234);
}

// A lock file left by a game that was killed is no lock: the kernel let go of it with the process.
TEST(SaveSharingTest, ALockLeftByAKilledGameIsIgnored) {
    TempFolder folder;
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        SavedStore store;
        store.open(folder.str());
        store.setInt("moneyCount", 5);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(fs::exists(folder.path() / "save.db.lock"));
    SavedStore store;
    store.open(folder.str());
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(store.isHeldByAnotherGame());
    EXPECT_EQ(store.getInt("moneyCount"), 5);
}

// Another program holds the file (a backup, the sqlite3 shell): a set that finds it busy is kept and
// lands with the next set, or at close; nothing is dropped.
class BusySave : public ::testing::Test {
protected:
    void SetUp() override {
        store.open(folder.str());
        ASSERT_TRUE(store.isPersistent());
        ASSERT_EQ(sqlite3_open((folder.path() / "save.db").c_str(), &other), SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(other); }
    void holdTheFile() {
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void letGo() { ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }
    int savedMoney() {
        SavedStore::closeShared();
        store.close();
        SavedStore reader;
        reader.open(folder.str());
        return reader.getInt("moneyCount", -1);
    }

    TempFolder folder;
    SavedStore store;
    sqlite3* other = nullptr;
};

TEST_F(BusySave, ABusyWriteLandsWithTheNextSet) {
    holdTheFile();
    LogCapture log;
    store.setInt("moneyCount", 700);
    EXPECT_EQ(store.getInt("moneyCount"), 700);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("kept"), std::string::npos) << log.lines()[0];
    letGo();
    store.setInt("keepDay", 3);
    EXPECT_TRUE(log.contains("now saved"));
    EXPECT_EQ(savedMoney(), 700);
}

TEST_F(BusySave, ABusyWriteLandsAtCloseWhenNoOtherSetFollows) {
    holdTheFile();
    store.setInt("moneyCount", 800);
    letGo();
    EXPECT_EQ(savedMoney(), 800);
}

// The player's save is read-only (a copied folder, a full-disk rescue): the progress is shown, and
// changes are kept for this session only.
TEST(SaveSharingTest, AReadOnlySaveShowsTheSavedProgressAndKeepsChangesInMemory) {
    TempFolder folder;
    {
        SavedStore writer;
        writer.open(folder.str());
        writer.setInt("moneyCount", 4321);
        writer.setBool("isPetHava", true);
    }
    fs::remove(folder.path() / "save.db.lock");
    ::chmod((folder.path() / "save.db").c_str(), 0444);
    ::chmod(folder.str().c_str(), 0555);
    const int status = runInChild([&] {
        if (!testing_support::becomeUnprivileged()) {
            return 2;
        }
        LogCapture log;
        SavedStore store;
        store.open(folder.str());
        if (store.isPersistent() || store.getInt("moneyCount", 500) != 4321 || !store.getBool("isPetHava")) {
            return 3;
        }
        store.setInt("moneyCount", 4000);
        if (store.getInt("moneyCount") != 4000 || log.lines().size() != 1 ||
            !log.contains("the saved progress is shown, but changes are kept in memory only")) {
            return 4;
        }
        return 0;
    });
    ::chmod(folder.str().c_str(), 0755);
    EXPECT_EQ(status, 0);
    SavedStore after;
    after.open(folder.str());
    EXPECT_EQ(after.getInt("moneyCount"), 4321) << "the read-only save was not changed";
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// What stands where the lock file or the save should be, put there by a mistake or by a prank. In
// every case no file outside the folder is written, the game does not hang, and a save the game
// cannot be sure it holds alone is shown without being written.
TEST(SaveSharingTest, ALockOrSaveThatIsNoPlainFileIsNeverFollowedOrWritten) {
    enum class Thing { LinkedLock, FolderLock, PipeLock, PipeSave };
    struct Case {
        const char* name;
        Thing thing;
        const char* logSays;
    };
    const Case cases[] = {
        {"the lock is a link to another file", Thing::LinkedLock, "save.db.lock cannot be used"},
        {"the lock is a folder", Thing::FolderLock, "save.db.lock cannot be used"},
        {"the lock is a named pipe", Thing::PipeLock, "save.db.lock cannot be used"},
        {"the save is a named pipe", Thing::PipeSave, "is not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder elsewhere;
        const fs::path victim = elsewhere.path() / "precious.txt";
        {
            std::FILE* file = std::fopen(victim.c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fputs("keep me\n", file);
            std::fclose(file);
        }
        if (c.thing != Thing::PipeSave) {
            SavedStore writer;
            writer.open(folder.str());
            writer.setInt("moneyCount", 777);
        }
        const fs::path lock = folder.path() / "save.db.lock";
        fs::remove(lock);
        switch (c.thing) {
        case Thing::LinkedLock:
            fs::create_symlink(victim, lock);
            break;
        case Thing::FolderLock:
            fs::create_directory(lock);
            break;
        case Thing::PipeLock:
            ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
            break;
        case Thing::PipeSave:
            ASSERT_EQ(::mkfifo((folder.path() / "save.db").c_str(), 0644), 0);
            break;
        }
        const int status = runInChild([&] {
            ::alarm(20); // a hang ends the child rather than the test run
            LogCapture log;
            SavedStore store;
            store.open(folder.str());
            if (store.isPersistent()) {
                return 1;
            }
            // Shown as a read-only save is: no other copy is known to be running.
            if (c.thing != Thing::PipeSave &&
                (store.getInt("moneyCount") != 777 || store.isHeldByAnotherGame())) {
                return 2;
            }
            store.setInt("moneyCount", 5);
            return log.contains(c.logSays) ? 0 : 3;
        });
        EXPECT_EQ(status, 0);
        std::FILE* file = std::fopen(victim.c_str(), "r");
        ASSERT_NE(file, nullptr);
        char text[32] = {};
        EXPECT_NE(std::fgets(text, sizeof text, file), nullptr);
        std::fclose(file);
        EXPECT_STREQ(text, "keep me\n") << "the link's target was written";
        if (c.thing != Thing::PipeSave) {
            fs::remove_all(lock);
            SavedStore after;
            after.open(folder.str());
            EXPECT_EQ(after.getInt("moneyCount"), 777) << "a game that could not lock the save wrote it";
        }
    }
}

} // namespace
} // namespace engine
