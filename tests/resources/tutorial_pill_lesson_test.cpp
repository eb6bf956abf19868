// The tutorial of a fresh save, played on the shipped maps as a new player plays it: each lesson
// stops the game and the control it teaches is pressed. The last lesson teaches the power pill,
// which works only above a certain height, so it proves the shipped ground is high enough.

#include "game/avatar/player_sprite.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/hud/tutorial_lessons.h"
#include "game/play/game_play_scene.h"
#include "game/play/play_controls.h"

#include "../support/game_test.h"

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

class TutorialPillLessonTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::ResourcePaths::shared().addSearchPath(JADE_RES_DIR);
        std::srand(7);
    }

    static game::GamePlayScene& play() {
        return *dynamic_cast<game::GamePlayScene*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kPlayLayerTag));
    }
    static game::GamePlayMenuLayer& hud() {
        return *dynamic_cast<game::GamePlayMenuLayer*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kHudLayerTag));
    }

    static void tapJump() { tap(game::kJumpButtonAt); }
    static void tapAttack() { tap(game::kAttackButtonAt); }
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
        case game::kJumpLessonPicture:
            tapJump();
            break;
        case game::kAttackLessonPicture:
            tapAttack();
            break;
        default:
            tapJump();
            tapJump();
            tapJump();
            break;
        }
    }
};

TEST_F(TutorialPillLessonTest, TheLastLessonGrowsTheRunnerOnTheShippedGround) {
    ASSERT_TRUE(game::SavedState::getBool(game::saved_keys::kIsGuide, true))
        << "a fresh save runs the tutorial";
    engine::Director::shared().runWithScene(game::GamePlayScene::GameScene(0));
    ASSERT_TRUE(play().run().tutorialActive);
    for (int step = game::kJumpLessonPicture; step < game::kPillLessonPicture; ++step) {
        ASSERT_TRUE(runToLesson(step)) << "lesson " << step << " never came";
        answerLesson(step);
        ASSERT_FALSE(engine::Director::shared().isPaused()) << "lesson " << step << " was not answered";
    }
    ASSERT_TRUE(runToLesson(game::kPillLessonPicture)) << "the pill lesson never came";
    ASSERT_TRUE(hud().isTeacherVisible(game::kPillLessonPicture));

    // The runner stands on the ground of a shipped segment, as a player sees it when the lesson
    // comes; nothing lifts it.
    game::PlayerSprite& runner = *play().run().player;
    EXPECT_EQ(runner.jumpCount, 0);
    EXPECT_EQ(runner.verticalSpeed, 0);
    EXPECT_FALSE(play().run().isFlying);
    const float ground = runner.getPositionY();

    tapPill();
    EXPECT_FALSE(hud().isTeacherVisible(game::kPillLessonPicture));
    EXPECT_FALSE(play().run().tutorialActive);
    EXPECT_GT(runner.bigFrames, 0) << "the pill did nothing with the runner's feet at " << ground;
    for (int frame = 0; frame < 20; ++frame) {
        engine::Director::shared().step();
    }
    EXPECT_TRUE(play().isBig()) << "the runner grew to its big size";
}

} // namespace
