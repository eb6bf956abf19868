#include "app_test_support.h"

#include "game/app/app_delegate.h"
#include "game/app/first_scene.h"
#include "game/frontend/front_end_pictures.h"

#include "engine/io/resource_paths.h"
#include "engine/platform/platform.h"
#include "engine/sprite/picture_preloader.h"
#include "engine/sprite/texture_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FirstScenePicturesTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startDrawingProcess();
    }
    void TearDown() override {
        delegate_.reset();
        platform_.stop();
        GameTest::TearDown();
    }
    // A new process over the same save, with the bridge and a platform that draws.
    void startDrawingProcess() {
        freshProcess();
        app_test::installBridge(true);
        ASSERT_TRUE(platform_.start(false, true));
    }

    void launch() {
        delegate_ = std::make_unique<game::AppDelegate>(*platform_,
                                                        game::LaunchSettings{.resourceFolder = JADE_RES_DIR});
        ASSERT_TRUE(delegate_->applicationDidFinishLaunching());
    }

    static std::set<std::string> listedPictures() {
        std::set<std::string> paths;
        for (const char* name : game::frontEndPictures()) {
            paths.insert(engine::ResourcePaths::shared().fullPathFor(name));
        }
        return paths;
    }

    static std::set<std::string> loadedPictures() {
        const std::vector<std::string> keys = engine::TextureCache::shared().keys();
        return {keys.begin(), keys.end()};
    }

    app_test::TempFolder pictures_;
    game_test::HeadlessPlatform platform_;
    std::unique_ptr<game::AppDelegate> delegate_;
};

// The launch decodes ahead exactly what the first scene loads: a picture it loads and the list
// lacks decodes on the main thread, one on the list it never loads is decoded for nothing.
TEST_F(FirstScenePicturesTest, TheListIsWhatTheFirstSceneLoads) {
    launch();
    EXPECT_EQ(listedPictures(), loadedPictures());
}

// Decoded ahead or not, the first frame shows the same picture.
TEST_F(FirstScenePicturesTest, DecodedAheadTheFirstFrameIsTheSame) {
    launch();
    platform_->stepFrames(1);
    const std::string plain = pictures_ / "plain.png";
    ASSERT_TRUE(platform_->saveScreenshot(plain));
    delegate_.reset();
    platform_.stop();
    startDrawingProcess();
    game::startDecodingFirstScene(JADE_RES_DIR);
    EXPECT_GT(engine::PicturePreloader::shared().pending(), 0u);
    launch();
    platform_->stepFrames(1);
    const std::string ahead = pictures_ / "ahead.png";
    ASSERT_TRUE(platform_->saveScreenshot(ahead));
    EXPECT_EQ(fileBytes(plain), fileBytes(ahead));
}

} // namespace
