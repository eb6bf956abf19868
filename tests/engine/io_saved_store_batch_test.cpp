// Batches of the saved store: sets that belong together reach the file together. A process killed
// inside a batch leaves none of its sets in the file; one killed after it leaves all of them.

#include "engine/io/saved_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <string>

namespace {

class SavedStoreBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("jadedash-batch-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // In a child process: opens the store, sets "gold" and "item" inside a batch and is killed
    // before the batch ends (`killInside`) or just after.
    int runChild(bool killInside) const {
        const pid_t child = fork();
        if (child == 0) {
            engine::SavedStore store;
            store.open(folder_.string());
            store.setInt("before", 1);
            store.beginBatch();
            store.setInt("gold", 0);
            store.setInt("item", 2);
            if (!killInside) {
                store.endBatch();
            }
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    std::filesystem::path folder_;
};

TEST_F(SavedStoreBatchTest, AKillInsideABatchKeepsNoneOfItsSets) {
    const int status = runChild(true);
    ASSERT_TRUE(WIFSIGNALED(status));
    engine::SavedStore store;
    store.open(folder_.string());
    EXPECT_EQ(store.getInt("before", -1), 1);
    EXPECT_EQ(store.getInt("gold", -1), -1);
    EXPECT_EQ(store.getInt("item", -1), -1);
}

TEST_F(SavedStoreBatchTest, AKillAfterABatchKeepsAllOfItsSets) {
    const int status = runChild(false);
    ASSERT_TRUE(WIFSIGNALED(status));
    engine::SavedStore store;
    store.open(folder_.string());
    EXPECT_EQ(store.getInt("gold", -1), 0);
    EXPECT_EQ(store.getInt("item", -1), 2);
}

TEST_F(SavedStoreBatchTest, BatchesNestAndReadBackAtOnce) {
    {
        engine::SavedStore store;
        store.open(folder_.string());
        engine::SavedStore::Batch outer(store);
        store.setInt("a", 1);
        {
            engine::SavedStore::Batch inner(store);
            store.setBool("b", true);
        }
        // The inner end commits nothing yet, and the copy in memory has both already.
        EXPECT_EQ(store.getInt("a"), 1);
        EXPECT_TRUE(store.getBool("b"));
        engine::SavedStore other;
        other.open(folder_.string());
        EXPECT_FALSE(other.getBool("b")) << "the file has nothing of an open batch";
    }
    engine::SavedStore reopened;
    reopened.open(folder_.string());
    EXPECT_EQ(reopened.getInt("a"), 1);
    EXPECT_TRUE(reopened.getBool("b"));
}

} // namespace

#include "engine/base/log.h"

#include <sched.h>
#include <sys/mount.h>

#include <cstdio>
#include <vector>

namespace {

// Fills the disk the folder is on: a file grown until the disk refuses more. Returns its path.
std::filesystem::path fillDisk(const std::filesystem::path& folder) {
    const std::filesystem::path filler = folder / "filler";
    std::FILE* file = std::fopen(filler.c_str(), "wb");
    if (file != nullptr) {
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
        }
        std::fclose(file);
    }
    return filler;
}

// A full disk under a batch (the daily sign-in: its day, its place in the row and its reward): the
// batch fails to commit, and a later single set (a gold pack bought once space is back) must not
// store the reward's gold without the day. The disk is a small tmpfs in a mount namespace of the
// child's own, so nothing is left mounted; a test run that may not mount one skips.
TEST_F(SavedStoreBatchTest, ABatchThatFailsOnAFullDiskIsWrittenWholeOrNotAtAll) {
    constexpr int kNoMount = 77;
    const pid_t child = fork();
    if (child == 0) {
        const std::string disk = folder_.string();
        std::filesystem::create_directories(disk);
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
            _exit(kNoMount);
        }
        engine::LogCapture log;
        engine::SavedStore store;
        store.open(disk);
        store.setInt("preDay", 10);
        store.setInt("moneyCount", 1600);
        const std::filesystem::path filler = fillDisk(disk);
        {
            engine::SavedStore::Batch together(store);
            store.setInt("preDay", 11);
            store.setInt("keepDay", 3);
            store.setInt("moneyCount", 1900);
        }
        if (!log.contains("failed")) {
            _exit(2); // the disk did not refuse the batch: nothing was tested
        }
        std::filesystem::remove(filler);
        store.setInt("moneyCount", 2900); // a gold pack of 1000
        store.close();
        engine::SavedStore reopened;
        reopened.open(disk);
        const int day = reopened.getInt("preDay");
        const int gold = reopened.getInt("moneyCount");
        std::printf("after the full disk: day %d, gold %d\n", day, gold);
        const bool whole = (day == 11 && gold == 2900) || (day == 10 && gold == 1600);
        _exit(whole ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMount) {
        GTEST_SKIP() << "this test run may not mount a small tmpfs";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the disk never refused; 1: the batch was written in parts";
}

} // namespace
