// The frame update: the order of its steps, big-mode growth, the screen shake, the last-life pulse,
// the goal marker and its stamp, the gold label and the tutorial's stops.

#include "play_test_support.h"

#include "engine/action/repeat.h"
#include "engine/action/sequence.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/progress_timer.h"

#include <string>
#include <vector>

namespace {

using play_test::PlayTest;

// Steps 1 to 12 see the frame count before its increment, and the goal and flag steps run before
// the scroll step of the same frame.
TEST_F(PlayTest, StepsRunInTheirOrder) {
    // The shake acts on the very first frame (frame count 0 is even).
    startStage(1);
    game::GamePlayScene& p = *play();
    p.runForFixtures().shakeSteps = 1;
    frames(1);
    EXPECT_EQ(engine::Director::shared().getRunningScene()->getPositionY(), -5.0f);
    EXPECT_EQ(p.run().frameCount, 1);

    // The goal step reads the distance before this frame's scroll adds to it.
    p.run().player->distance = p.run().goalValue - 2;
    frames(1);
    EXPECT_EQ(p.run().player->distance, p.run().goalValue);
    EXPECT_EQ(p.run().goalDoneMark, nullptr);
    frames(1);
    EXPECT_NE(p.run().goalDoneMark, nullptr);

    // The flags are read from the avatar's actions first, so a flight started now scrolls this frame.
    p.run().player->playJumpAction(p.run().player->getFlyAction());
    frames(1);
    EXPECT_TRUE(p.run().isFlying);
    EXPECT_EQ(p.run().scrollSpeed, 21.0f);
}

TEST_F(PlayTest, FrameUpdateIgnoresItsTimeArgument) {
    startStage(0);
    game::GamePlayScene& p = *play();
    p.update(10.0f);
    p.update(0.0f);
    EXPECT_EQ(p.run().frameCount, 2);
    EXPECT_EQ(p.run().segments.front()->getPositionX(), -16.0f);
}

// Growing by 0.05 in double precision stays just below 1.5 after ten frames, overshoots on the
// eleventh and is set to exactly 1.5 on the twelfth; shrinking mirrors it.
TEST_F(PlayTest, BigModeGrowsAndShrinksInTwelveFrames) {
    startStage(0);
    game::GamePlayScene& p = *play();
    p.run().player->growBig();
    EXPECT_EQ(p.run().player->bigFrames, 500);
    std::vector<float> scales;
    for (int frame = 1; frame <= 12; ++frame) {
        p.growOrShrink();
        scales.push_back(p.run().player->getScale());
    }
    EXPECT_LT(scales[9], 1.5f);
    EXPECT_NEAR(scales[10], 1.55f, 1e-5);
    EXPECT_EQ(scales[11], 1.5f);
    EXPECT_FALSE(scales[10] == 1.5f);
    EXPECT_TRUE(p.isBig());
    EXPECT_EQ(p.run().player->bigFrames, 488);

    p.run().player->bigFrames = 0;
    scales.clear();
    for (int frame = 1; frame <= 12; ++frame) {
        p.growOrShrink();
        scales.push_back(p.run().player->getScale());
    }
    EXPECT_FALSE(p.isBig());
    EXPECT_NEAR(scales[10], 0.95f, 1e-5);
    EXPECT_EQ(scales[11], 1.0f);
    EXPECT_EQ(p.run().player->bigFrames, 0);
}

// With 10 shake steps the scene jolts on even frames, +5 and −5 in turn, and rests at 0 after.
// The background, which fills the screen exactly, holds still on the screen meanwhile, so the
// jolt never uncovers the window beyond its top or bottom edge.
TEST_F(PlayTest, ShakeJoltsTheSceneOnEvenFramesThenRests) {
    startStage(0);
    game::GamePlayScene& p = *play();
    p.runForFixtures().shakeSteps = 10;
    std::vector<float> ys;
    for (int frame = 0; frame < 24; ++frame) {
        p.update(0);
        ys.push_back(engine::Director::shared().getRunningScene()->getPositionY());
        EXPECT_EQ(ys.back() + background()->getPositionY(), 0) << "frame " << frame;
    }
    const std::vector<float> expected{5, 5, -5, -5, 5, 5, -5, -5, 5, 5, -5, -5,
                                      5, 5, -5, -5, 5, 5, -5, -5, 0, 0, 0,  0};
    EXPECT_EQ(ys, expected);
    EXPECT_EQ(p.run().shakeSteps, 0);
}

// The icon of the highest remaining life beats with steps of lives × 0.1 s and a rest of
// lives × 0.15 s; an icon keeps the pulse it started with.
TEST_F(PlayTest, LastLifeIconPulsesFasterWithFewerLives) {
    struct Case {
        int lives;
        float cycleSeconds;
    };
    const Case cases[] = {{3, 4 * 0.3f + 0.45f}, {2, 4 * 0.2f + 0.3f}, {1, 4 * 0.1f + 0.15f}};
    startStage(0);
    game::GamePlayScene& p = *play();
    for (const Case& c : cases) {
        SCOPED_TRACE("lives " + std::to_string(c.lives));
        p.run().player->lives = c.lives;
        p.refreshLifeIcons();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p.getChildByTag(100 + i)->isVisible(), c.lives > i);
        }
        auto* pulse = dynamic_cast<engine::RepeatForever*>(p.getChildByTag(99 + c.lives)->getActionByTag(1));
        ASSERT_NE(pulse, nullptr);
        auto* cycle = dynamic_cast<engine::Sequence*>(pulse->getInnerAction());
        ASSERT_NE(cycle, nullptr);
        EXPECT_EQ(cycle->actionCount(), 5u);
        EXPECT_NEAR(cycle->getDuration(), c.cycleSeconds, 1e-5);
    }
    // The third icon, hidden since the first hit, still runs its own 0.3-s pulse.
    auto* third = dynamic_cast<engine::RepeatForever*>(p.getChildByTag(102)->getActionByTag(1));
    ASSERT_NE(third, nullptr);
    EXPECT_NEAR(third->getInnerAction()->getDuration(), 1.65f, 1e-5);

    // Started by the first frame's update, the pulse takes its first action step on the second frame
    // and reaches 1.6 after 0.3 s more (18 frames).
    engine::Director::shared().reset();
    startStage(0);
    frames(2 + 18);
    EXPECT_FLOAT_EQ(play()->getChildByTag(102)->getScale(), 1.6f);
    EXPECT_EQ(play()->getChildByTag(101)->getActionByTag(1), nullptr);
}

TEST_F(PlayTest, GoalMarkerEasesForwardAndTheStampComesOnce) {
    startStage(0); // 1600 of runMoney
    game::GamePlayScene& p = *play();
    p.run().player->runMoney = 800; // half-way: the marker heads for 0.5 × 128 + 38 = 102
    float x = p.run().goalMarker->getPositionX();
    for (int frame = 0; frame < 5; ++frame) {
        p.checkGoal();
        x += (102 - x) / 20;
        ASSERT_FLOAT_EQ(p.run().goalMarker->getPositionX(), x);
    }
    EXPECT_EQ(p.run().goalDoneMark, nullptr);

    // It never moves back.
    p.run().player->runMoney = 0;
    p.checkGoal();
    EXPECT_FLOAT_EQ(p.run().goalMarker->getPositionX(), x);

    // Beyond the goal it heads for 166 only, and the stamp is made once.
    p.run().player->runMoney = 4000;
    p.checkGoal();
    x += (166 - x) / 20;
    EXPECT_FLOAT_EQ(p.run().goalMarker->getPositionX(), x);
    ASSERT_NE(p.run().goalDoneMark, nullptr);
    engine::Sprite* stamp = p.run().goalDoneMark;
    EXPECT_EQ(stamp->getParent(), p.run().goalBoard);
    EXPECT_EQ(stamp->getPosition(), p.run().goalTypeIcon->getPosition());
    EXPECT_EQ(stamp->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(stamp->getScale(), 5.0f);
    const std::size_t boardChildren = p.run().goalBoard->getChildrenCount();
    for (int frame = 0; frame < 300; ++frame) {
        p.checkGoal();
    }
    EXPECT_EQ(p.run().goalDoneMark, stamp);
    EXPECT_EQ(p.run().goalBoard->getChildrenCount(), boardChildren);
    EXPECT_NEAR(p.run().goalMarker->getPositionX(), 166.0f, 0.01f);
    EXPECT_LE(p.run().goalMarker->getPositionX(), 166.0f);
    frames(19);
    EXPECT_EQ(stamp->getScale(), 1.0f);
}

TEST_F(PlayTest, GoldLabelShowsWholeGoldUntilTheRunIsOver) {
    startStage(0);
    game::GamePlayScene& p = *play();
    struct Case {
        int runMoney;
        const char* text;
    };
    for (const Case c : {Case{0, "0"}, Case{19, "0"}, Case{39, "1"}, Case{410, "20"}}) {
        p.run().player->runMoney = c.runMoney;
        p.refreshGoldLabel();
        EXPECT_EQ(p.run().goldLabel->getString(), c.text) << c.runMoney;
    }
    p.runForFixtures().runOver = true;
    p.run().player->runMoney = 1000;
    p.refreshGoldLabel();
    EXPECT_EQ(p.run().goldLabel->getString(), "20");
}

// Each tutorial step fires on the first frame its condition holds, pauses the game and readies the
// attack; it never fires again.
TEST_F(PlayTest, TutorialStopsTheGameAtItsSteps) {
    game::SavedState::setBool(game::saved_keys::kIsGuide, true);
    startStage(0);
    game::GamePlayScene& p = *play();
    ASSERT_TRUE(p.run().tutorialActive);
    struct Case {
        int distance;
        float powerBar;
        int step;
    };
    const Case cases[] = {
        {400, 0, 0},      {401, 0, 1},  {900, 0, 1},  {901, 0, 2},     {1201, 95, 2},
        {1201, 95.5f, 3}, {5200, 0, 3}, {5201, 0, 4}, {99999, 100, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        engine::Director::shared().resume();
        p.run().player->distance = c.distance;
        p.run().powerBar->setPercentage(c.powerBar);
        p.run().attackCooldown->setPercentage(50);
        const int before = p.run().tutorialStep;
        p.advanceTutorial();
        EXPECT_EQ(p.run().tutorialStep, c.step);
        const bool fired = c.step != before;
        EXPECT_EQ(engine::Director::shared().isPaused(), fired);
        EXPECT_EQ(p.run().attackCooldown->getPercentage(), fired ? 0.0f : 50.0f);
        if (fired && c.step == 2) {
            EXPECT_EQ(p.run().player->power, 100);
        }
    }
}

} // namespace
