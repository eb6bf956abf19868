#include "app_test_support.h"

#include "game/app/app_delegate.h"
#include "game/play/game_play_scene.h"
#include "game/play/run_pictures.h"

#include "engine/io/resource_paths.h"
#include "engine/platform/platform.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/texture_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// The launch decodes a run's pictures ahead; a listed picture that runs do not load would be decoded
// for nothing, and one they load but the list lacks decodes on the main thread when "Go!" is pressed.
// Every launch plays from a fresh process with the same seed: the clouds a run loads are random.
class RunPictures : public game_test::GameTest {};

TEST_F(RunPictures, EveryRunLoadsTheListedPicturesAndLittleElse) {
    for (int stage : {0, 11, 23}) {
        SCOPED_TRACE("stage index " + std::to_string(stage));
        freshProcess();
        std::srand(1);
        app_test::installBridge(true);
        game_test::HeadlessPlatform platform;
        ASSERT_TRUE(platform.start());
        {
            game::AppDelegate delegate(*platform, game::LaunchSettings{.resourceFolder = JADE_RES_DIR});
            ASSERT_TRUE(delegate.applicationDidFinishLaunching());
            platform->stepFrames(1);
            // Only the run's own loads count: the front end's pictures and sheets are let go.
            engine::SpriteFrameCache::shared().removeSpriteFrames();
            engine::TextureCache::shared().removeAllTextures();
            engine::Director::shared().replaceScene(game::GamePlayScene::GameScene(stage));
            // The first seconds of a run load a few pictures more than its building does.
            platform->stepFrames(100);
            const std::vector<std::string> keys = engine::TextureCache::shared().keys();
            const std::set<std::string> loaded(keys.begin(), keys.end());
            std::set<std::string> listed;
            for (const char* name : game::runPictures()) {
                const std::string path = engine::ResourcePaths::shared().fullPathFor(name);
                EXPECT_EQ(loaded.count(path), 1u) << name << " is not loaded by the run";
                listed.insert(path);
            }
            // The stage's own: its background, its goal's picture and its tiles.
            std::set<std::string> unlisted;
            for (const std::string& path : loaded) {
                if (listed.count(path) == 0) {
                    unlisted.insert(path);
                }
            }
            EXPECT_LE(unlisted.size(), 3u);
        }
        platform.stop();
    }
}

} // namespace
