// The tutorial of the first run, driven as a player would: each lesson stops the game with its
// picture, and only the control the picture teaches takes it away.

#include "hud_support.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace {

using hud_test::HudTest;

class TutorialTest : public HudTest {
protected:
    // Runs frames until lesson `step` has stopped the game (at most two seconds).
    void reachLesson(int step, int distance) {
        p().run().player->distance = distance;
        for (int frame = 0; frame < 120 && p().run().tutorialStep != step; ++frame) {
            frames(1);
        }
        ASSERT_EQ(p().run().tutorialStep, step);
        ASSERT_TRUE(engine::Director::shared().isPaused());
    }
    // Which pictures show, as a bit per picture (bit 0 is picture 1).
    int shown() const {
        int bits = 0;
        for (int k = 1; k <= 5; ++k) {
            bits |= hud().isTeacherVisible(k) ? 1 << (k - 1) : 0;
        }
        return bits;
    }
    static bool paused() { return engine::Director::shared().isPaused(); }
    static void tapAttack() { tap(game::kAttackButtonAt); }
    static void tapPill() { tap(game::kBigButtonAt); }
    static void tapPause() { tap(620, 430); }
    static void tapShield() { tap(game::kShieldButtonAt); }
    static void tapPicture() { tap(400, 250); }
};

TEST_F(TutorialTest, AFreshSavePassesAllFourLessons) {
    startRun(1, 1, true);
    ASSERT_TRUE(p().run().tutorialActive);
    engine::LogCapture log;

    // Jump: the other controls and the picture itself leave it up; any jump takes it away.
    reachLesson(1, 401);
    EXPECT_EQ(shown(), 0b0001);
    tapAttack();
    tapShield();
    tapPicture();
    EXPECT_EQ(shown(), 0b0001);
    EXPECT_TRUE(paused());
    EXPECT_EQ(defense(), 1);
    EXPECT_EQ(effects(), (std::vector<std::string>{"menu.ogg", "menu.ogg"}));
    tapJump();
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(log.contains("teach jump"));

    // Attack: a jump does not dismiss it, the attack does and attacks.
    reachLesson(2, 901);
    EXPECT_EQ(shown(), 0b0010);
    tapJump();
    EXPECT_EQ(shown(), 0b0010);
    tapAttack();
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(paused());
    EXPECT_NE(p().run().player->getActionByTag(game::kAttackTag), nullptr);

    // Flight: from the ground the first two jumps only count; the third starts the flight.
    frames(60);
    standAt(hud_test::kGround);
    p().run().player->power = 100;
    reachLesson(3, 1201);
    EXPECT_EQ(shown(), 0b0100);
    standAt(hud_test::kGround);
    tapJump();
    tapJump();
    EXPECT_EQ(shown(), 0b0100);
    EXPECT_TRUE(paused());
    EXPECT_EQ(p().run().player->verticalSpeed, 0);
    tapJump();
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(paused());
    EXPECT_GT(p().run().player->verticalSpeed, 0);

    // Power pill: jumps, the pause button and the shield leave it up; the pill ends the tutorial.
    frames(120);
    reachLesson(4, 5201);
    EXPECT_EQ(shown(), 0b1000);
    tapJump();
    tapPause();
    tapShield();
    EXPECT_EQ(shown(), 0b1000);
    EXPECT_TRUE(paused());
    p().run().player->setPositionY(150);
    p().runForFixtures().isFlying = false;
    p().run().player->bigFrames = 0;
    tapPill();
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(p().run().tutorialActive);
    EXPECT_EQ(bolus(), 0);
    EXPECT_GT(p().run().player->bigFrames, 0);
}

} // namespace
