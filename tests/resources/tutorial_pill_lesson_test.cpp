// The tutorial of a fresh save, played on the shipped maps as a new player plays it: each lesson
// stops the game and the control it teaches is pressed. The last lesson teaches the power pill,
// which works only above a certain height, so it proves the shipped ground is high enough.

#include "game/avatar/player_sprite.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/play/game_play_scene.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/ref.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/ui/menu_item_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The lessons come by distance run; at a normal pace a run covers the last one's distance in about
// two thousand frames, so this many frames is plenty for any lesson to come.
constexpr int kFramesToALesson = 6000;
constexpr int kLessonCount = 4;
constexpr int kPillLesson = 4;
constexpr float kBigScale = 1.5f;

class TutorialPillLessonTest : public ::testing::Test {
protected:
    void SetUp() override {
        saveFolder_ =
            std::filesystem::temp_directory_path() / ("jadedash-pill-lesson-" + std::to_string(getpid()));
        std::filesystem::remove_all(saveFolder_);
        std::filesystem::create_directories(saveFolder_);
        engine::Director::shared().reset();
        engine::AutoreleasePool::drain();
        engine::SavedStore::closeShared();
        engine::SavedStore::setSharedFolder(saveFolder_.string());
        engine::AudioEngine::setShared(std::make_unique<engine::RecordingAudio>());
        engine::ResourcePaths::shared().reset();
        engine::ResourcePaths::shared().addSearchPath(JADE_RES_DIR);
        std::srand(7);
    }

    void TearDown() override {
        engine::Director::shared().reset();
        engine::AutoreleasePool::drain();
        engine::ResourcePaths::shared().reset();
        engine::SavedStore::closeShared();
        engine::SavedStore::setSharedFolder("");
        engine::AudioEngine::setShared(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(saveFolder_, ignored);
    }

    static game::GamePlayScene& play() {
        return *dynamic_cast<game::GamePlayScene*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kPlayLayerTag));
    }
    static game::GamePlayMenuLayer& hud() {
        return *dynamic_cast<game::GamePlayMenuLayer*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kHudLayerTag));
    }

    static void tap(engine::Vec2 at) {
        engine::TouchDispatcher::shared().touchesBegan({{1, at}}, engine::TouchSpace::DesignPoints);
        engine::TouchDispatcher::shared().touchesEnded({{1, at}}, engine::TouchSpace::DesignPoints);
    }
    static void tapJump() { tap({700, 75}); }
    static void tapAttack() { tap({100, 75}); }
    static void tapPill() { tap(hud().bigButton->getPosition()); }

    // Steps frames until lesson `step` has stopped the game; true when it came.
    static bool runToLesson(int step) {
        for (int frame = 0; frame < kFramesToALesson; ++frame) {
            if (play().run().tutorialStep == step && engine::Director::shared().isPaused()) {
                return true;
            }
            engine::Director::shared().step();
        }
        return false;
    }

    // The control each of the first three lessons teaches; the flight needs three taps from the
    // ground and sustains itself for a while on the beats that follow.
    static void answerLesson(int step) {
        switch (step) {
        case 1:
            tapJump();
            break;
        case 2:
            tapAttack();
            break;
        default:
            tapJump();
            tapJump();
            tapJump();
            break;
        }
    }

private:
    std::filesystem::path saveFolder_;
};

TEST_F(TutorialPillLessonTest, TheLastLessonGrowsTheRunnerOnTheShippedGround) {
    ASSERT_TRUE(game::SavedState::getBool(game::saved_keys::kIsGuide, true))
        << "a fresh save runs the tutorial";
    engine::Director::shared().runWithScene(game::GamePlayScene::GameScene(0));
    ASSERT_TRUE(play().run().tutorialActive);
    for (int step = 1; step < kLessonCount; ++step) {
        ASSERT_TRUE(runToLesson(step)) << "lesson " << step << " never came";
        answerLesson(step);
        ASSERT_FALSE(engine::Director::shared().isPaused()) << "lesson " << step << " was not answered";
    }
    ASSERT_TRUE(runToLesson(kPillLesson)) << "the pill lesson never came";
    ASSERT_TRUE(hud().isTeacherVisible(kPillLesson));

    // The runner stands on the ground of a shipped segment, as a player sees it when the lesson
    // comes; nothing lifts it.
    game::PlayerSprite& runner = *play().run().player;
    EXPECT_EQ(runner.jumpCount, 0);
    EXPECT_EQ(runner.verticalSpeed, 0);
    EXPECT_FALSE(play().run().isFlying);
    const float ground = runner.getPositionY();

    tapPill();
    EXPECT_FALSE(hud().isTeacherVisible(kPillLesson));
    EXPECT_FALSE(play().run().tutorialActive);
    EXPECT_GT(runner.bigFrames, 0) << "the pill did nothing with the runner's feet at " << ground;
    for (int frame = 0; frame < 20; ++frame) {
        engine::Director::shared().step();
    }
    EXPECT_EQ(runner.getScale(), kBigScale) << "the runner grew to its big size";
}

} // namespace
