#include "app_test_support.h"

#include "game/app/app_events.h"
#include "game/app/embedded_app.h"
#include "game/data/saved_state.h"

#include "engine/audio/audio_engine.h"
#include "engine/scene/node.h"
#include "engine/scene/notification_center.h"
#include "engine/sprite/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::MusicState;

std::string fixture(const std::string& name) {
    return std::string(JADE_FIXTURES_DIR) + "/app/" + name;
}

// The game as the Java renderer drives it: surface, frames, pause and resume, input.
class LifecycleTest : public testing::Test {
protected:
    void SetUp() override {
        audio_ = app_test::freshProcess(save_ / "save");
        bridge_ = app_test::installBridge(true);
        app_ =
            std::make_unique<game::EmbeddedApp>(game::EmbeddedOptions{.mixerAudio = false, .drawing = false});
        app_->setPaths(res_.path().string(), save_ / "save");
        app_->surfaceCreated(800, 480);
        ASSERT_TRUE(app_->isLaunched());
    }
    void TearDown() override {
        app_.reset();
        app_test::cleanUp();
    }

    void render(int frames) {
        for (int i = 0; i < frames; ++i) {
            app_->renderFrame();
        }
    }
    void tap(int id, float x, float y) {
        app_->touchBegan(id, x, y);
        app_->touchEnded(id, x, y);
    }
    static std::uint64_t frames() { return engine::Director::shared().getTotalFrames(); }
    static MusicState music() { return engine::AudioEngine::shared().musicState().state; }

    app_test::TempFolder save_;
    app_test::TempFolder res_;
    engine::RecordingAudio* audio_ = nullptr;
    game::LocalBridge* bridge_ = nullptr;
    std::unique_ptr<game::EmbeddedApp> app_;
};

TEST_F(LifecycleTest, TheBackgroundFreezesFramesMusicAndInputAndTheForegroundGoesOnFromThere) {
    render(10);
    const std::uint64_t before = frames();
    EXPECT_EQ(music(), MusicState::Playing);

    app_->pause();
    EXPECT_EQ(music(), MusicState::Paused);
    render(5);
    tap(1, 100, 240);
    app_->keyDown(game::EmbeddedApp::kBackKeyCode);
    EXPECT_EQ(frames(), before);
    EXPECT_EQ(bridge_->calls(), std::vector<std::string>{"isJniMusic"});

    app_->resume();
    EXPECT_EQ(music(), MusicState::Playing);
    render(3);
    EXPECT_EQ(frames(), before + 3);
}

TEST_F(LifecycleTest, TouchesInViewPixelsAndTheBackKeyReachTheFirstScene) {
    render(1);
    // The stand-in scene: the left half asks for the about page, the right half for more games, and
    // a key other than back means nothing.
    tap(1, 100, 240);
    tap(2, 700, 240);
    app_->keyDown(24);
    app_->keyDown(game::EmbeddedApp::kBackKeyCode);
    EXPECT_EQ(bridge_->calls(),
              (std::vector<std::string>{"isJniMusic", "gameAbout", "moreGame", "exitGame"}));
}

TEST_F(LifecycleTest, ASecondSurfaceReloadsTexturesAndChangesNothingElse) {
    // A picture whose file changes while the context is away: the reload reads the new file.
    const std::string picture = res_ / "picture.png";
    std::filesystem::copy_file(fixture("picture_2x2.png"), picture);
    engine::Texture2D* texture = engine::TextureCache::shared().addImage("picture.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->getPixelsWide(), 2);
    render(4);
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    const auto storedBefore = engine::SavedStore::shared().keys().size();
    const auto audioCallsBefore = audio_->calls().size();
    const std::uint64_t framesBefore = frames();
    engine::RefPtr<engine::Node> observer(engine::Node::create());
    std::vector<engine::Ref*> posted;
    engine::NotificationCenter::shared().addObserver(observer.get(), game::kEventComeToForeground,
                                                     [&](engine::Ref* object) { posted.push_back(object); });

    std::filesystem::copy_file(fixture("picture_4x4.png"), picture,
                               std::filesystem::copy_options::overwrite_existing);
    app_->surfaceCreated(800, 480);
    engine::NotificationCenter::shared().removeAllObservers(observer.get());

    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(posted, std::vector<engine::Ref*>{nullptr});
    EXPECT_EQ(engine::Director::shared().getRunningScene(), scene);
    EXPECT_EQ(frames(), framesBefore);
    EXPECT_EQ(engine::SavedStore::shared().keys().size(), storedBefore);
    EXPECT_EQ(audio_->calls().size(), audioCallsBefore);
    EXPECT_EQ(bridge_->calls(), std::vector<std::string>{"isJniMusic"});
}

} // namespace
