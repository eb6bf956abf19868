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
        audio_ = game_test::startFreshProcess(save_ / "save");
        bridge_ = app_test::installBridge(true);
        app_ =
            std::make_unique<game::EmbeddedApp>(game::EmbeddedOptions{.mixerAudio = false, .drawing = false});
        app_->setPaths(resources(), save_ / "save");
        app_->surfaceCreated(800, 480);
        ASSERT_TRUE(app_->isLaunched());
    }
    void TearDown() override {
        app_.reset();
        game_test::leaveNothingBehind();
    }
    // An empty folder of the test's own, unless a test needs the shipped pictures.
    virtual std::string resources() const { return res_.path().string(); }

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

// The same, on the shipped resources: the cover's buttons have their pictures, so touches find them.
class ShippedLifecycleTest : public LifecycleTest {
protected:
    std::string resources() const override { return JADE_RES_DIR; }
};

TEST_F(ShippedLifecycleTest, TouchesInViewPixelsAndTheBackKeyReachTheCoverAndItsQuitQuestionEndsTheGame) {
    // A sign-in board the launch may have opened slides in for 0.2 s and is closed first; with none,
    // the tap finds nothing.
    render(15);
    tap(1, 622, 100);
    render(40);
    // View pixels, origin top left: the about, more-games and exit buttons of the cover's column.
    tap(2, 150, 350);
    tap(3, 150, 395);
    tap(4, 150, 440);
    app_->keyDown(24); // means nothing to the game
    app_->keyDown(game::EmbeddedApp::kBackKeyCode);
    EXPECT_EQ(bridge_->calls(),
              (std::vector<std::string>{"isJniMusic", "gameAbout", "moreGame", "exitGame"}));
    render(15);
    EXPECT_FALSE(app_->hasEnded());

    // The quit question's confirm button: the game ends, its save is closed (no journal is left
    // beside it) and the host is told at the next frame.
    tap(5, 293, 283);
    EXPECT_TRUE(app_->hasEnded());
    EXPECT_FALSE(std::filesystem::exists(save_ / "save/save.db-wal"));
    EXPECT_TRUE(std::filesystem::exists(save_ / "save/save.db"));
    const std::uint64_t before = frames();
    EXPECT_FALSE(app_->renderFrame());
    EXPECT_EQ(frames(), before);
    tap(6, 150, 350);
    EXPECT_EQ(bridge_->calls().size(), 4u);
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
