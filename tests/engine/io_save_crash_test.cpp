// A game killed at any moment while it saves: the store is whole afterwards, no committed value is
// lost or goes back, and the next game starts on it without moving it aside.

#include "engine/io/saved_store.h"
#include "io_store_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// How many times the writer is killed; JADE_SAVE_KILLS sets more for a long run.
int killCount() {
    const char* set = std::getenv("JADE_SAVE_KILLS");
    return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : 50;
}

// Reported by the writer after each set returned, so the test knows what was committed.
constexpr const char* kCounter = "counter";

[[noreturn]] void writeUntilKilled(const std::string& folder, int reportTo) {
    SavedStore store;
    store.open(folder);
    if (!store.isPersistent()) {
        ::_exit(3);
    }
    for (int value = store.getInt(kCounter) + 1;; ++value) {
        store.setInt(kCounter, value);
        store.setBool("isEven", value % 2 == 0);
        if (::write(reportTo, &value, sizeof value) != sizeof value) {
            ::_exit(4);
        }
    }
}

std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

bool anythingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".broken") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(SaveCrashTest, KilledWritersNeverLoseOrRewindACommittedValue) {
    TempFolder folder;
    std::srand(15);
    int committed = 0;
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(report[0]);
            writeUntilKilled(folder.str(), report[1]);
        }
        ::close(report[1]);
        // Let it commit a few values, then kill it wherever it is, most likely inside a write.
        const int toSee = std::rand() % 20 + 1;
        int value = 0;
        for (int seen = 0; seen < toSee && ::read(report[0], &value, sizeof value) == sizeof value; ++seen) {
            committed = value;
        }
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        // Values reported after the last read were committed too.
        while (::read(report[0], &value, sizeof value) == sizeof value) {
            committed = value;
        }
        ::close(report[0]);

        ASSERT_EQ(integrityOf(folder.path() / "save.db"), "ok");
        SavedStore store;
        store.open(folder.str());
        ASSERT_TRUE(store.isPersistent());
        ASSERT_FALSE(anythingMovedAside(folder.path()));
        const int saved = store.getInt(kCounter);
        // The set in flight at the kill may have landed just before the report was sent.
        ASSERT_GE(saved, committed) << "a committed value was lost";
        ASSERT_LE(saved, committed + 1);
        committed = saved;
    }
}

} // namespace
} // namespace engine
