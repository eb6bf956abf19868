#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/tilemap/tmx_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The cache is tested on a copy of a fixture in a temporary folder, so the test can take the file
// away and show that a second request never goes back to the disk.
class TmxCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "jade-tmx-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        for (const char* file : {"full.tmx", "tiles.png", "bad/truncated.tmx"}) {
            fs::create_directories((folder_ / file).parent_path());
            fs::copy_file(fs::path(JADE_FIXTURES_DIR "/tmx") / file, folder_ / file);
        }
        ResourcePaths::shared().reset();
        ResourcePaths::shared().addSearchPath(folder_.string());
        TmxCache::shared().clear();
    }
    void TearDown() override {
        TmxCache::shared().clear();
        ResourcePaths::shared().reset();
        fs::remove_all(folder_);
    }

    fs::path folder_;
};

TEST_F(TmxCacheTest, ParsesOnceAndServesLaterRequestsWithoutTheFile) {
    TmxCache& cache = TmxCache::shared();
    const auto first = cache.get("full.tmx");
    ASSERT_TRUE(first);
    fs::remove(folder_ / "full.tmx");
    const auto second = cache.get("full.tmx");
    EXPECT_EQ(second, first);
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TmxCacheTest, ABrokenMapIsReportedOnceAndNotReadAgain) {
    TmxCache& cache = TmxCache::shared();
    LogCapture log;
    EXPECT_EQ(cache.get("bad/truncated.tmx"), nullptr);
    EXPECT_EQ(cache.get("bad/truncated.tmx"), nullptr);
    EXPECT_EQ(cache.get("absent.tmx"), nullptr);
    EXPECT_EQ(cache.get("absent.tmx"), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(TmxCacheTest, NewFoldersMakeNamesLookedUpAgainButKeepParsedFiles) {
    TmxCache& cache = TmxCache::shared();
    LogCapture log;
    EXPECT_EQ(cache.get("absent.tmx"), nullptr);
    const auto full = cache.get("full.tmx");
    // A folder added later may hold a map that was missing before.
    const fs::path later = folder_ / "later";
    fs::create_directories(later);
    fs::copy_file(folder_ / "full.tmx", later / "absent.tmx");
    ResourcePaths::shared().addSearchPath(later.string());
    EXPECT_NE(cache.get("absent.tmx"), nullptr);
    EXPECT_EQ(cache.get("full.tmx"), full);
}

} // namespace
} // namespace engine
