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
