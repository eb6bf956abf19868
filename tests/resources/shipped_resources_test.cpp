/*
 * Each test lists the resource folder by file suffix, then loads what it finds by bare name, which
 * the engine resolves through the search path added in the set-up. Maps and plists must also leave
 * the log empty, while a picture has only to decode to a width above zero. The checks on how many
 * files were found keep a test from passing over an empty list.
 */
#include "engine/base/log.h"
#include "engine/io/plist.h"
#include "engine/io/resource_paths.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/texture_cache.h"
#include "engine/tilemap/tmx_template.h"

#include "../support/game_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The generator's own checks read the files with other tools; these read every shipped file the
// way the game does, through the engine, and demand that the engine has nothing to complain about.
class ShippedResourcesTest : public game_test::GameTest {
protected:
    void SetUp() override {
        // The base set-up resets the shared search paths, so the folder has to be added after it.
        GameTest::SetUp();
        ResourcePaths::shared().addSearchPath(JADE_RES_DIR);
    }

    // Looks only at the top level of the folder. The suffix is compared with case, and a file
    // named by the suffix alone is left out.
    static std::vector<std::string> filesEndingIn(const std::string& suffix) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(JADE_RES_DIR)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                names.push_back(name);
            }
        }
        // A directory is read in no fixed order; sorting makes failures come in the same order on
        // each run.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ShippedResourcesTest, EveryMapLoadsCleanly) {
    const auto maps = filesEndingIn(".tmx");
    // Adding or removing a map means changing this number; a mismatch still lets the loop check
    // the maps.
    EXPECT_EQ(maps.size(), 69u) << "68 segments and the stage map";
    for (const std::string& name : maps) {
        LogCapture log;
        EXPECT_TRUE(TmxTemplate::load(name)) << name;
        EXPECT_TRUE(log.lines().empty()) << name << ": " << (log.lines().empty() ? "" : log.lines().front());
    }
}

TEST_F(ShippedResourcesTest, EverySheetAndPlistLoadsCleanly) {
    const auto plists = filesEndingIn(".plist");
    ASSERT_FALSE(plists.empty());
    for (const std::string& name : plists) {
        LogCapture log;
        const auto value = loadPlist(name);
        ASSERT_TRUE(value) << name;
        // This plist is checked only as a plist, not registered as a sprite sheet.
        if (name != "static_data.plist") {
            EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(name)) << name;
        }
        EXPECT_TRUE(log.lines().empty()) << name << ": " << (log.lines().empty() ? "" : log.lines().front());
    }
}

TEST_F(ShippedResourcesTest, EveryPictureDecodes) {
    std::vector<std::string> pictures = filesEndingIn(".png");
    const auto jpegs = filesEndingIn(".jpg");
    pictures.insert(pictures.end(), jpegs.begin(), jpegs.end());
    ASSERT_GT(pictures.size(), 150u);
    for (const std::string& name : pictures) {
        Texture2D* texture = TextureCache::shared().addImage(name);
        // Stops the test here, because the next check reads through the pointer.
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_GT(texture->getPixelsWide(), 0) << name;
    }
}

} // namespace
} // namespace engine
