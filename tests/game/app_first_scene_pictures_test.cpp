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

class FirstScenePicturesTest : public testing::Test {
protected:
    void SetUp() override {
        app_test::freshProcess(save_ / "save");
        app_test::installBridge(true);
        engine::PlatformOptions options;
        options.headless = true;
        platform_ = engine::Platform::create(options);
        ASSERT_TRUE(platform_->start());
    }
    void TearDown() override {
        delegate_.reset();
        platform_.reset();
        engine::PicturePreloader::shared().finish();
        app_test::cleanUp();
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

    app_test::TempFolder save_;
    std::unique_ptr<engine::Platform> platform_;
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
    const std::string plain = save_ / "plain.png";
    ASSERT_TRUE(platform_->saveScreenshot(plain));
    delegate_.reset();
    platform_.reset();
    app_test::freshProcess(save_ / "save");
    app_test::installBridge(true);
    engine::PlatformOptions options;
    options.headless = true;
    platform_ = engine::Platform::create(options);
    ASSERT_TRUE(platform_->start());
    game::startDecodingFirstScene(JADE_RES_DIR);
    EXPECT_GT(engine::PicturePreloader::shared().pending(), 0u);
    launch();
    platform_->stepFrames(1);
    const std::string ahead = save_ / "ahead.png";
    ASSERT_TRUE(platform_->saveScreenshot(ahead));
    EXPECT_EQ(fileBytes(plain), fileBytes(ahead));
}

} // namespace
