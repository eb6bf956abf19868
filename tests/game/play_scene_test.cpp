// The play scene as GameScene builds it: its three layers, the play layer's set-up values, and the
// choices made by stage (segment list, background, goal).

#include "play_test_support.h"

#include "engine/ui/label_atlas.h"
#include "engine/ui/progress_timer.h"

#include <string>

namespace {

using play_test::PlayTest;

TEST_F(PlayTest, SceneHoldsBackgroundPlayLayerAndHudInThatOrder) {
    engine::LogCapture log;
    engine::Scene* scene = startStage(4);
    const auto& layers = scene->getChildren();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_NE(dynamic_cast<game::GamePlayBackgroundLayer*>(layers[0]), nullptr);
    EXPECT_NE(dynamic_cast<game::GamePlayScene*>(layers[1]), nullptr);
    EXPECT_NE(dynamic_cast<game::GamePlayMenuLayer*>(layers[2]), nullptr);
    const int tags[] = {3, 2, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layers[i]->getTag(), tags[i]);
        EXPECT_EQ(layers[i]->getLocalZOrder(), 0);
    }
    ASSERT_TRUE(background()->runIsOver);
    EXPECT_FALSE(background()->runIsOver());
    play()->runOver = true;
    EXPECT_TRUE(background()->runIsOver());
    play()->runOver = false;
    EXPECT_EQ(background()->backgroundStyle, 1);
    EXPECT_EQ(play()->stageIndex, 4);
    EXPECT_EQ(play()->mapStyle, 1);
    EXPECT_EQ(play()->hud(), layers[2]);
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines().front(), "Enter GamePlayScene::GameScene begin");
    EXPECT_EQ(log.lines().back(), "Enter GamePlayScene::GameScene end");
}

TEST_F(PlayTest, SetUpStartsTheRunInvulnerableAtSpeedSevenOnTwoSafeSegments) {
    startStage(0);
    game::GamePlayScene& p = *play();
    EXPECT_EQ(p.scrollSpeed, 7.0f);
    EXPECT_TRUE(p.isInvincible);
    EXPECT_FALSE(p.runOver || p.reviving || p.isWon || p.isFlying || p.isAttacking);
    EXPECT_EQ(p.frameCount, 0);
    EXPECT_EQ(p.shakeSteps, 0);
    EXPECT_EQ(p.goalDoneMark, nullptr);
    EXPECT_EQ(p.droppedTool, nullptr);
    EXPECT_TRUE(p.isTouchEnabled());
    ASSERT_EQ(p.segments.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(p.segments[i]->getTemplate().name(), "s_1.tmx");
        EXPECT_EQ(p.segments[i]->getPosition(), engine::Vec2(800.0f * static_cast<float>(i), 0));
        EXPECT_EQ(p.segments[i]->getTag(), game::kSegmentTag);
        EXPECT_EQ(p.segments[i]->getLocalZOrder(), 0);
        EXPECT_EQ(p.segments[i]->getAnchorPoint(), engine::Vec2(0, 0));
    }
    EXPECT_EQ(p.lastSegment, p.segments[1].get());
    EXPECT_EQ(p.goldLabel->getString(), "1");
    EXPECT_FALSE(p.goldLabel->isVisible());
    EXPECT_EQ(p.powerBar->getPercentage(), 0.0f);
    EXPECT_EQ(p.powerBar->getType(), engine::ProgressTimerType::Bar);
    EXPECT_EQ(p.attackCooldown->getType(), engine::ProgressTimerType::Radial);
    EXPECT_FALSE(p.attackButtonLocked->isVisible());
    EXPECT_FALSE(p.jumpButtonLocked->isVisible());
    EXPECT_FALSE(p.fireWarning->isVisible());
    EXPECT_EQ(p.fireSprite->getPosition(), engine::Vec2(-200, 100));
    EXPECT_NE(p.goalMarker->getNumberOfRunningActions(), 0u);
}

// Tag, z-order and place of the play layer's children that other steps find by tag.
TEST_F(PlayTest, ChildrenCarryTheirTagsZOrdersAndPlaces) {
    startStage(0);
    struct Case {
        int tag;
        int zOrder;
        engine::Vec2 position;
        bool visible;
    };
    const Case cases[] = {
        {6, 1, {220, 350}, true},    // the avatar
        {25, 50, {319, 80}, false},  // the power glow
        {100, 50, {245, 430}, true}, // the three life icons
        {101, 50, {295, 430}, true}, {102, 50, {345, 430}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tag " + std::to_string(c.tag));
        engine::Node* child = play()->getChildByTag(c.tag);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getLocalZOrder(), c.zOrder);
        EXPECT_EQ(child->getPosition(), c.position);
        EXPECT_EQ(child->isVisible(), c.visible);
    }
    EXPECT_EQ(play()->player, play()->getChildByTag(6));
    EXPECT_EQ(play()->hurtOverlay->getLocalZOrder(), 11);
    EXPECT_EQ(play()->warningLayer->getLocalZOrder(), 500);
    EXPECT_EQ(play()->fireLayer->getLocalZOrder(), 50);
    EXPECT_EQ(play()->goalBoard->getPosition(), engine::Vec2(10, 438));
    EXPECT_EQ(play()->goalMarker->getParent(), play()->goalBoard);
    EXPECT_EQ(play()->goalMarker->getPosition(), engine::Vec2(39, 15));
    EXPECT_EQ(play()->attackButton->getPosition(), engine::Vec2(100, 75));
    EXPECT_EQ(play()->jumpButton->getPosition(), engine::Vec2(700, 75));
}

// Stage index → style (index mod 3) → segment list and background picture.
TEST_F(PlayTest, StageChoosesSegmentListAndBackgroundByStyle) {
    struct Case {
        int stage;
        const char* firstFile;
        const char* lastFile;
        int mapCount;
        const char* tileImage;
        int tileWidth;
    };
    const Case cases[] = {
        {0, "s_1.tmx", "s_21.tmx", 21, "background2.jpg", 720},
        {1, "a_1.tmx", "a_22.tmx", 22, "background.jpg", 717},
        {2, "1.tmx", "25.tmx", 25, "background3.jpg", 800},
        {3, "s_1.tmx", "s_21.tmx", 21, "background2.jpg", 720},
        {22, "a_1.tmx", "a_22.tmx", 22, "background.jpg", 717},
        {23, "1.tmx", "25.tmx", 25, "background3.jpg", 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        engine::Director::shared().reset();
        startStage(c.stage);
        EXPECT_EQ(play()->mapCount, c.mapCount);
        ASSERT_EQ(play()->mapFiles.size(), static_cast<std::size_t>(c.mapCount));
        EXPECT_STREQ(play()->mapFiles.front(), c.firstFile);
        EXPECT_STREQ(play()->mapFiles.back(), c.lastFile);
        EXPECT_EQ(play()->segments.front()->getTemplate().name(), c.firstFile);
        EXPECT_EQ(background()->tileImage, c.tileImage);
        EXPECT_EQ(background()->tileWidth, c.tileWidth);
    }
}

// The goal counter points at the avatar counter the stage's goal type counts.
TEST_F(PlayTest, GoalCounterFollowsTheStageGoalType) {
    struct Case {
        int stage;
        int goalValue;
        int game::PlayerSprite::*counter;
    };
    const Case cases[] = {
        {0, 1600, &game::PlayerSprite::runMoney},   {1, 5000, &game::PlayerSprite::distance},
        {2, 12, &game::PlayerSprite::killCount},    {3, 5, &game::PlayerSprite::enemy3Kills},
        {7, 12, &game::PlayerSprite::enemy1Kills},  {11, 18, &game::PlayerSprite::enemy2Kills},
        {21, 75000, &game::PlayerSprite::distance}, {23, 60, &game::PlayerSprite::enemy2Kills},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        engine::Director::shared().reset();
        startStage(c.stage);
        EXPECT_EQ(play()->goalValue, c.goalValue);
        EXPECT_EQ(play()->goalCounter, &(player()->*c.counter));
    }
}

TEST_F(PlayTest, FirstRunEverIsTheTutorialRunAndHasThePet) {
    game::SavedState::setBool(game::saved_keys::kIsGuide, true);
    startStage(0);
    EXPECT_TRUE(play()->tutorialActive);
    EXPECT_FALSE(game::SavedState::getBool(game::saved_keys::kIsGuide, true));
    ASSERT_TRUE(player()->petSprite);
    EXPECT_EQ(player()->petSprite->getParent(), play());
    EXPECT_EQ(player()->petSprite->getLocalZOrder(), 50);
    EXPECT_EQ(play()->coinBatch->getParent(), player()->petSprite.get());

    // The next run, still without a bought pet, is an ordinary run without one.
    engine::Director::shared().reset();
    startStage(0);
    EXPECT_FALSE(play()->tutorialActive);
    EXPECT_FALSE(player()->petSprite);
    EXPECT_EQ(play()->coinBatch->getParent(), nullptr);

    // A bought pet runs along in every run.
    game::SavedState::setBool(game::saved_keys::kIsPetHava, true);
    engine::Director::shared().reset();
    startStage(0);
    ASSERT_TRUE(player()->petSprite);
    EXPECT_EQ(player()->petSprite->getParent(), play());
}

} // namespace
