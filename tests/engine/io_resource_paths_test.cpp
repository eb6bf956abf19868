/*
 * Checks how the process-wide resource lookup turns a name into a file and its bytes. The fixture
 * empties that shared lookup and gives it one base folder, and tests that need an overlay add it
 * themselves, so each case starts from the same search order. Lookups by name go through that
 * order, while resolving a relative reference works on the strings alone. Refusals are checked
 * twice over: by the empty result, and by the exact number of log lines captured.
 */
#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

const std::string kBase = JADE_FIXTURES_DIR "/io/base";
const std::string kOverlay = JADE_FIXTURES_DIR "/io/overlay";

std::string text(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

class ResourcePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lookup is one shared object, so folders left by an earlier test would otherwise
        // still be searched here.
        paths.reset();
        paths.addSearchPath(kBase);
    }
    void TearDown() override { paths.reset(); }

    ResourcePaths& paths = ResourcePaths::shared();
};

TEST_F(ResourcePathsTest, OverlaysComeBeforeSearchFoldersInTheOrderAdded) {
    EXPECT_EQ(text(paths.readFile("same.txt")), "base\n");
    paths.addOverlay(kOverlay);
    EXPECT_EQ(paths.fullPathFor("same.txt"), kOverlay + "/same.txt");
    EXPECT_EQ(text(paths.readFile("same.txt")), "overlay\n");
    // A second overlay goes behind the first one but still before the shipped folder.
    paths.addOverlay(JADE_FIXTURES_DIR "/io");
    const auto order = paths.searchOrder();
    // A wrong count ends the test here, before the indexing below could run past the end.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], kOverlay);
    EXPECT_EQ(order[1], JADE_FIXTURES_DIR "/io");
    EXPECT_EQ(order[2], kBase);
}

TEST_F(ResourcePathsTest, AFolderOfTheSameNameDoesNotHideAFile) {
    paths.addOverlay(kOverlay);
    EXPECT_EQ(paths.fullPathFor("only_base.txt"), kBase + "/only_base.txt");
}

TEST_F(ResourcePathsTest, NamesAreTakenLiterally) {
    EXPECT_EQ(text(paths.readFile("fire (1).png")), "fire one\n");
    EXPECT_EQ(text(paths.readFile("sub dir/inner (2).txt")), "inner two\n");
    // Two spaces instead of one, then a different letter case: neither is folded into the name
    // that was found above.
    EXPECT_FALSE(paths.exists("fire  (1).png"));
    EXPECT_FALSE(paths.exists("fire (1).PNG"));
}

TEST_F(ResourcePathsTest, MissingFilesGiveNothingWithoutALogLine) {
    LogCapture log;
    EXPECT_EQ(paths.fullPathFor("nothing.png"), "");
    EXPECT_FALSE(paths.readFile("nothing.png"));
    // A folder is not a resource: "sub dir" holds a file read in the test above, yet the name
    // alone does not exist.
    EXPECT_FALSE(paths.exists("sub dir"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcePathsTest, NamesLeavingTheFoldersAreRefusedAndLoggedOnce) {
    for (const char* name :
         {"../base/same.txt", "sub dir/../../base/same.txt", "/etc/passwd", "..\\same.txt", ""}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name, so the single line expected below covers both calls: the
        // second refusal of the same name adds none.
        LogCapture log;
        EXPECT_EQ(paths.fullPathFor(name), "");
        EXPECT_FALSE(paths.readFile(name));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("refused"), std::string::npos);
    }
    // Dots that are not a ".." component are ordinary characters.
    EXPECT_TRUE(ResourcePaths::isAcceptableName("...png"));
    EXPECT_TRUE(ResourcePaths::isAcceptableName("a/..b/c"));
}

TEST_F(ResourcePathsTest, RelativeReferencesResolveAgainstTheReferringFile) {
    struct Case {
        const char* base;
        const char* reference;
        const char* expected; // null: refused
    };
    // The reference starts from the referring file's folder. For "maps/tsx/a.tsx" that is
    // "maps/tsx"; ".." drops "tsx", and the result is "maps/images/a.png". From "maps/s_1.tmx",
    // "../../x.png" climbs one level above the top, so it is refused.
    const Case cases[] = {
        {"maps/s_1.tmx", "tiles.tsx", "maps/tiles.tsx"},
        {"maps/tsx/a.tsx", "../images/a.png", "maps/images/a.png"},
        {"s_1.tmx", "./sub/./x.png", "sub/x.png"},
        {"maps/s_1.tmx", "../../x.png", nullptr},
        {"s_1.tmx", "/abs/x.png", nullptr},
        {"s_1.tmx", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.reference);
        const auto resolved = ResourcePaths::resolveRelative(c.base, c.reference);
        if (c.expected == nullptr) {
            EXPECT_FALSE(resolved);
        } else {
            ASSERT_TRUE(resolved);
            EXPECT_EQ(*resolved, c.expected);
        }
    }
}

TEST_F(ResourcePathsTest, ChangingTheFoldersMovesTheGeneration) {
    const auto before = paths.generation();
    paths.addOverlay(kOverlay);
    // Only a difference is required, not a particular step or direction.
    EXPECT_NE(paths.generation(), before);
    const auto afterOverlay = paths.generation();
    paths.addOverlay(kOverlay); // already there
    EXPECT_EQ(paths.generation(), afterOverlay);
}

} // namespace
} // namespace engine

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// A modder's overlay with a pipe, or a sparse file of a gigabyte, under a picture's or a map's
// name: neither is read (nothing waits on the pipe, nothing fills memory), and the log names it.
TEST_F(ResourcePathsTest, APipeOrAHugeFileInPlaceOfAResourceIsRefusedUnread) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path overlay = fs::temp_directory_path() / ("jade-overlay-" + std::to_string(::getpid()));
    fs::create_directories(overlay);
    ASSERT_EQ(::mkfifo((overlay / "pipe.plist").c_str(), 0644), 0);
    { std::ofstream((overlay / "huge.tmx").string(), std::ios::binary) << ""; }
    // Resizing needs an existing file, hence the empty one made just before. It sets the length to
    // 1,073,741,824 bytes without writing them.
    fs::resize_file(overlay / "huge.tmx", 1ull << 30);
    ::alarm(30); // a read that waits on the pipe ends the test run rather than hanging it
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c :
         {Case{"pipe.plist", "named pipe, not a plain file"}, Case{"huge.tmx", "is larger than"}}) {
        LogCapture log;
        // This takes a full path, so the temporary folder is never added to the search order.
        EXPECT_FALSE(ResourcePaths::readPath((overlay / c.path).string())) << c.path;
        ASSERT_EQ(log.lines().size(), 1u) << c.path;
        EXPECT_NE(log.lines()[0].find(c.path), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
    ::alarm(0);
    fs::remove_all(overlay);
}

} // namespace
} // namespace engine
