// The play scene as GameScene builds it: its three layers, the play layer's set-up values, and the
// choices made by stage (segment list, background, goal).

#include "play_test_support.h"

#include "game/core/design_area.h"

#include "engine/ui/label_atlas.h"
#include "engine/ui/progress_timer.h"

#include <string>

namespace {

using play_test::PlayTest;

// Stage 4 is used because 4 mod 3 = 1, so the stage index and the style differ and the two checks
// further down cannot pass by mixing them up.
TEST_F(PlayTest, SceneHoldsBackgroundPlayLayerAndHudInThatOrder) {
    // The capture has to exist before startStage, since the first and last lines checked at the
    // end are written while the scene is being built.
    engine::LogCapture log;
    engine::Scene* scene = startStage(4);
    const auto& layers = scene->getChildren();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_NE(dynamic_cast<game::GamePlayBackgroundLayer*>(layers[0]), nullptr);
    EXPECT_NE(dynamic_cast<game::GamePlayScene*>(layers[1]), nullptr);
    EXPECT_NE(dynamic_cast<game::GamePlayMenuLayer*>(layers[2]), nullptr);
    // The tags do not rise with the position, so the order is checked by index and the tag
    // separately. With equal z orders, the place in the child list is all that sets the layers'
    // order.
    const int tags[] = {3, 2, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layers[i]->getTag(), tags[i]);
        EXPECT_EQ(layers[i]->getLocalZOrder(), 0);
    }
    // The background holds a callable that can be empty, so it is asserted before being called. It
    // must read the run's flag afresh on each call: flipping runOver below changes the answer with
    // nothing else being told.
    ASSERT_TRUE(background()->runIsOver);
    EXPECT_FALSE(background()->runIsOver());
    play()->runForFixtures().runOver = true;
    EXPECT_TRUE(background()->runIsOver());
    play()->runForFixtures().runOver = false;
    EXPECT_EQ(background()->backgroundStyle, 1);
    EXPECT_EQ(play()->run().stageIndex, 4);
    EXPECT_EQ(play()->run().mapStyle, 1);
    EXPECT_EQ(play()->hud(), layers[2]);
    // front() and back() need a non-empty list, and with only one line they would be the same
    // entry, hence at least two.
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines().front(), "Enter GamePlayScene::GameScene begin");
    EXPECT_EQ(log.lines().back(), "Enter GamePlayScene::GameScene end");
}

// Everything here is read before a single frame is stepped. The speed of 7 lasts only until the
// first scrollWorld call, which brings it to 8.
TEST_F(PlayTest, SetUpStartsTheRunInvulnerableAtSpeedSevenOnTwoSafeSegments) {
    startStage(0);
    game::GamePlayScene& p = *play();
    EXPECT_EQ(p.run().scrollSpeed, 7.0f);
    EXPECT_TRUE(p.run().isInvincible);
    EXPECT_FALSE(p.run().runOver || p.run().reviving || p.run().isWon || p.run().isFlying ||
                 p.run().isAttacking);
    EXPECT_EQ(p.run().frameCount, 0);
    EXPECT_EQ(p.run().shakeSteps, 0);
    EXPECT_EQ(p.run().goalDoneMark, nullptr);
    EXPECT_EQ(p.run().droppedTool, nullptr);
    EXPECT_TRUE(p.isTouchEnabled());
    // This has to be an ASSERT, because the loop and the lastSegment check index both entries.
    ASSERT_EQ(p.run().segments.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(p.run().segments[i]->getTemplate().name(), "s_1.tmx");
        // With the anchor at (0, 0) the position is the segment's lower left corner, so the two
        // start at x = 0 and x = 800 and the second begins one segment width after the first.
        EXPECT_EQ(p.run().segments[i]->getPosition(), engine::Vec2(800.0f * static_cast<float>(i), 0));
        EXPECT_EQ(p.run().segments[i]->getTag(), game::kSegmentTag);
        EXPECT_EQ(p.run().segments[i]->getLocalZOrder(), 0);
        EXPECT_EQ(p.run().segments[i]->getAnchorPoint(), engine::Vec2(0, 0));
    }
    // lastSegment is a plain pointer to an element that the segments list holds. The next segment
    // is placed 800 to the right of it, so it must follow the newest entry.
    EXPECT_EQ(p.run().lastSegment, p.run().segments[1].get());
    EXPECT_EQ(p.run().goldLabel->getString(), "1");
    EXPECT_FALSE(p.run().goldLabel->isVisible());
    EXPECT_EQ(p.run().powerBar->getPercentage(), 0.0f);
    EXPECT_EQ(p.run().powerBar->getType(), engine::ProgressTimerType::Bar);
    EXPECT_EQ(p.run().attackCooldown->getType(), engine::ProgressTimerType::Radial);
    EXPECT_FALSE(p.run().attackButtonLocked->isVisible());
    EXPECT_FALSE(p.run().jumpButtonLocked->isVisible());
    EXPECT_FALSE(p.run().fireWarning->isVisible());
    // A negative x of 200 puts the fire's position left of the screen, which starts at x = 0.
    EXPECT_EQ(p.run().fireSprite->getPosition(), engine::Vec2(-200, 100));
    EXPECT_NE(p.run().goalMarker->getNumberOfRunningActions(), 0u);
}

// A child's box in the play layer's points.
engine::Rect boxOf(const engine::Node* node) {
    return node->getBoundingBox();
}

// The children other steps find by tag are there, and the run's pictures stand where a player can
// use them: the lives in a row of their own on the screen, the glow hidden until a flight, the
// controls' pictures where their touches go, the hurt overlay over the whole screen, the warnings
// over the fires and the avatar over the ground.
TEST_F(PlayTest, TheChildrenFoundByTagStandWhereThePlayerCanUseThem) {
    startStage(0);
    game::GamePlayScene& p = *play();
    const engine::Rect screen{{0, 0}, game::kDesignSize};
    EXPECT_EQ(p.run().player, p.getChildByTag(game::kPlayerTag));

    // Holds the box of the life before. It has no meaning on the first pass, which is why the
    // comparisons wait for life > 0.
    engine::Rect previous;
    for (int life = 0; life < game::kLifeCount; ++life) {
        SCOPED_TRACE("life " + std::to_string(life + 1));
        // The life icons carry consecutive tags counted up from kFirstLifeIconTag, so a gap in the
        // numbering shows up here as a null icon.
        engine::Node* icon = p.getChildByTag(game::kFirstLifeIconTag + life);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible());
        const engine::Rect box = boxOf(icon);
        // Two opposite corners inside the screen are enough to put the whole upright box inside
        // it.
        EXPECT_TRUE(screen.containsPoint(box.origin) && screen.containsPoint({box.maxX(), box.maxY()}));
        EXPECT_FALSE(box.intersectsRect(boxOf(p.run().goalBoard))) << "under the goal board";
        if (life > 0) {
            // Neighbours may overlap by less than one point: if the previous box ends at 40, this
            // one may start at 39.5 but not at 39.
            EXPECT_GT(box.minX(), previous.maxX() - 1) << "over the life before it";
            EXPECT_EQ(box.midY(), previous.midY());
        }
        previous = box;
    }

    engine::Node* glow = p.getChildByTag(game::kPowerGlowTag);
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->isVisible());

    EXPECT_EQ(p.run().attackButton->getPosition(), game::kAttackButtonAt);
    EXPECT_EQ(p.run().attackButtonLocked->getPosition(), game::kAttackButtonAt);
    EXPECT_EQ(p.run().attackCooldown->getPosition(), game::kAttackButtonAt);
    EXPECT_EQ(p.run().jumpButton->getPosition(), game::kJumpButtonAt);
    EXPECT_EQ(p.run().jumpButtonLocked->getPosition(), game::kJumpButtonAt);

    // The overlay may be larger than the screen, so only its covering both opposite corners is
    // required, not an equal size.
    const engine::Rect overlay = boxOf(p.run().hurtOverlay);
    EXPECT_TRUE(overlay.containsPoint(screen.origin) &&
                overlay.containsPoint({screen.maxX(), screen.maxY()}));
    EXPECT_GT(p.run().warningLayer->getLocalZOrder(), p.run().fireLayer->getLocalZOrder());
    EXPECT_GT(p.run().player->getLocalZOrder(), p.run().segments.front()->getLocalZOrder());
    EXPECT_EQ(p.run().goalMarker->getParent(), p.run().goalBoard);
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
    // Later stages wrap round: 22 = 3 × 7 + 1 gives the same list as stage 1, and 23 = 3 × 7 + 2
    // the same as stage 2.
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
        // SetUp runs once for the whole test, not for each row, so the previous row's scene is
        // cleared here before the next one starts.
        engine::Director::shared().reset();
        startStage(c.stage);
        EXPECT_EQ(play()->run().mapCount, c.mapCount);
        ASSERT_EQ(play()->run().mapFiles.size(), static_cast<std::size_t>(c.mapCount));
        // The entries are C strings, so they are compared by content; EXPECT_EQ would compare two
        // pointers.
        EXPECT_STREQ(play()->run().mapFiles.front(), c.firstFile);
        EXPECT_STREQ(play()->run().mapFiles.back(), c.lastFile);
        EXPECT_EQ(play()->run().segments.front()->getTemplate().name(), c.firstFile);
        EXPECT_EQ(background()->tileImage, c.tileImage);
        EXPECT_EQ(background()->tileWidth, c.tileWidth);
    }
}

// The goal counter points at the avatar counter the stage's goal type counts.
TEST_F(PlayTest, GoalCounterFollowsTheStageGoalType) {
    struct Case {
        int stage;
        int goalValue;
        // A pointer to member lets a row name a counter before any avatar exists; it is bound to
        // the current stage's player in the loop.
        int game::PlayerSprite::*counter;
    };
    // Stages 0 and 3 share a style but not a goal, so the goal goes by the stage itself and not by
    // its style.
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
        EXPECT_EQ(play()->run().goalValue, c.goalValue);
        // Addresses are compared, not values, because different counters can hold the same number
        // at the start of a run.
        EXPECT_EQ(play()->run().goalCounter, &(player()->*c.counter));
    }
}

TEST_F(PlayTest, FirstRunEverIsTheTutorialRunAndHasThePet) {
    // This undoes the false that SetUp saved, and must come before startStage, which reads the
    // flag while building the run.
    game::SavedState::setBool(game::saved_keys::kIsGuide, true);
    startStage(0);
    EXPECT_TRUE(play()->run().tutorialActive);
    // The fallback passed is true, so false can only come from a stored value: starting the
    // tutorial run has already used up the flag.
    EXPECT_FALSE(game::SavedState::getBool(game::saved_keys::kIsGuide, true));
    ASSERT_TRUE(player()->petSprite);
    EXPECT_EQ(player()->petSprite->getParent(), play());
    EXPECT_EQ(player()->petSprite->getLocalZOrder(), 50);
    EXPECT_EQ(play()->run().coinBatch->getParent(), player()->petSprite.get());

    // The next run, still without a bought pet, is an ordinary run without one.
    engine::Director::shared().reset();
    // Nothing is saved in between, so this run sees exactly what the first one left in the store,
    // which outlives the director's reset.
    startStage(0);
    EXPECT_FALSE(play()->run().tutorialActive);
    EXPECT_FALSE(player()->petSprite);
    // Without a pet the batch still exists but hangs on no node, so code that uses it cannot count
    // on a parent.
    EXPECT_EQ(play()->run().coinBatch->getParent(), nullptr);

    // A bought pet runs along in every run.
    game::SavedState::setBool(game::saved_keys::kIsPetHava, true);
    engine::Director::shared().reset();
    startStage(0);
    ASSERT_TRUE(player()->petSprite);
    EXPECT_EQ(player()->petSprite->getParent(), play());
}

} // namespace
