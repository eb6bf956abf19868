// The autoplay bot on small maps of its own: it gets across what a player gets across, strikes the
// enemies in its way, dodges the fire and answers the tutorial, all by tapping the controls.

#include "play_test_support.h"

#include "game/autoplay/autoplay.h"
#include "game/autoplay/autoplay_planner.h"
#include "game/autoplay/autoplay_sight.h"
#include "game/data/resource_catalogue.h"

#include "engine/platform/controller.h"

#include <string>

namespace {

class AutoplayTest : public play_test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // No shield and no pill: every hit the bot fails to avoid costs a life.
        game::SavedState::setInt(game::ResourceCatalogue[game::kCatalogueDefense], 0);
        game::SavedState::setInt(game::ResourceCatalogue[game::kCatalogueBolus], 0);
    }
    void TearDown() override {
        bot_.detach();
        PlayTest::TearDown();
    }

    static std::string autoplayFixtures() { return std::string(JADE_FIXTURES_DIR) + "/autoplay"; }

    // A run of stage index 0 over nothing but copies of `file`, past the invulnerable start, with the
    // bot playing it unless `withBot` is false.
    void runOver(const char* file, bool withBot = true) {
        engine::ResourcePaths::shared().addOverlay(autoplayFixtures());
        startStage(0);
        useSegments(file);
        standAt(62);
        if (withBot) {
            bot_.attach(controller_);
        }
    }

    engine::Controller controller_;
    game::Autoplay bot_;
};

// Each map hurts a runner nobody plays, and the bot crosses it unhurt.
TEST_F(AutoplayTest, CrossesGapsSpikesAndLedgesUnhurt) {
    constexpr int kFrames = 1200;
    for (const char* file : {"gap4.tmx", "spikes3.tmx", "ledge.tmx"}) {
        SCOPED_TRACE(file);
        engine::Director::shared().reset();
        runOver(file, false);
        frames(kFrames);
        EXPECT_TRUE(play()->run().runOver || player()->lives < game::kMaxLives) << "the map asks for nothing";

        bot_.detach();
        engine::Director::shared().reset();
        runOver(file);
        frames(kFrames);
        EXPECT_EQ(player()->lives, game::kMaxLives);
        EXPECT_FALSE(play()->run().runOver);
        EXPECT_GT(player()->distance, 2000) << "the run went on";
    }
}

TEST_F(AutoplayTest, StrikesTheEnemiesInItsWay) {
    runOver("enemies.tmx");
    frames(1200);
    EXPECT_GT(player()->killCount, 2);
    EXPECT_EQ(player()->lives, game::kMaxLives);
}

TEST_F(AutoplayTest, JumpsOverTheFire) {
    runOver("gap4.tmx");
    play()->runForFixtures().stageIndex = 5;
    for (int fire = 0; fire < 5; ++fire) {
        frames(30);
        play()->addFire();
        frames(170);
    }
    EXPECT_EQ(player()->lives, game::kMaxLives);
}

TEST_F(AutoplayTest, PassesTheTutorialOnTheShippedMaps) {
    useShippedResources();
    game::SavedState::setBool(game::saved_keys::kIsGuide, true);
    startStage(0);
    ASSERT_TRUE(play()->run().tutorialActive);
    bot_.attach(controller_);
    for (int frame = 0; frame < 3000 && play()->run().tutorialActive; ++frame) {
        frames(1);
    }
    EXPECT_FALSE(play()->run().tutorialActive) << "stuck at lesson " << play()->run().tutorialStep;
    EXPECT_GT(player()->lives, 0);
}

// A fire burns where the frame's fall ends: a runner just above the fire's line, falling through it
// with no tap left, is hurt; the same fire a little lower passes under it.
TEST_F(AutoplayTest, WeighsTheFireWhereTheFallEnds) {
    runOver("gap4.tmx");
    bot_.detach();
    game::GamePlayScene& p = *play();
    game::RunSight sight = game::lookAtRun(p, nullptr);
    sight.invulnerableFrames = 0;
    sight.runner.y = 203;
    sight.verticalSpeed = -5;
    sight.jumpCount = 2;
    sight.power = 0;
    const auto plan = [&](float fireY) {
        game::RunSight withFire = sight;
        constexpr float kSpeed = 1000.0f / 42.0f;
        // It reaches the runner's square on the coming frame only, and has passed it on the next.
        withFire.fires.push_back({{sight.runner.x - 50 + kSpeed, fireY}, kSpeed, 0, nullptr});
        game::JumpPlanner planner;
        return planner.search(p, withFire, 0);
    };
    EXPECT_TRUE(plan(200).hitAhead()) << "the fall from 203 ends at 198, in the fire";
    EXPECT_FALSE(plan(140).hitAhead()) << "a fire below the runner's square";
}

// A fall loses the run whatever the lives, a hit costs one: coming down over spikes with one jump
// left and a pit beyond them, the bot lands on the spikes rather than jump on into the pit.
TEST_F(AutoplayTest, TakesAHitRatherThanAFall) {
    runOver("spikes_then_pit.tmx");
    bot_.detach();
    game::GamePlayScene& p = *play();
    // The runner over column 11 and a half, the first of the spikes.
    const float left = p.run().player->getPositionX() - 11.5f * 32;
    p.run().segments[0]->setPositionX(left);
    p.run().segments[1]->setPositionX(left + 800);
    game::RunSight sight = game::lookAtRun(p, nullptr);
    sight.invulnerableFrames = 0;
    sight.runner.y = 100;
    sight.verticalSpeed = -2;
    sight.jumpCount = 1;
    sight.power = 0;
    game::JumpPlanner planner;
    const game::JumpPlanner::FirstMoves moves = planner.search(p, sight, 0);
    EXPECT_LT(moves.tap, game::JumpPlanner::kRunLostWorth / 2) << "jumping on falls into the pit";
    EXPECT_GT(moves.wait, game::JumpPlanner::kRunLostWorth / 2) << "landing on the spikes costs a life";
    EXPECT_TRUE(moves.hitAhead());
    EXPECT_FALSE(game::JumpPlanner::shouldTap(moves));
}

// A strike beats an enemy only if it still plays when the enemy comes within its reach: a jump ends
// it, so jumping at once meets the enemy's blow that the strike would have stopped.
TEST_F(AutoplayTest, AStrikeBeatsOnlyTheWaysThatKeepStriking) {
    runOver("gap4.tmx");
    bot_.detach();
    game::GamePlayScene& p = *play();
    game::RunSight sight = game::lookAtRun(p, nullptr);
    sight.invulnerableFrames = 0;
    sight.enemies.clear();
    sight.fires.clear();
    // Within the strike's reach on the coming frame; its blow, 15 frames into the swing, lands two
    // frames later, while a runner that jumped now is still low.
    game::RunSight::Enemy enemy;
    enemy.at = {sight.runner.x + 80, sight.runner.y};
    enemy.kind = 51;
    enemy.swingingFor = 15;
    sight.enemies.push_back(enemy);
    game::JumpPlanner planner;
    const game::JumpPlanner::FirstMoves moves = planner.search(p, sight, 30);
    EXPECT_EQ(moves.wait, 0) << "the strike beats it";
    EXPECT_LE(moves.tap, game::JumpPlanner::kHitWorth) << "the jump ends the strike before it lands";
    EXPECT_FALSE(game::JumpPlanner::shouldTap(moves));
}

// Invulnerability is read from the hurt overlay's flicker, counted from the frame it began: not
// from the run's own count, and gone once the overlay has stayed away.
TEST_F(AutoplayTest, ReadsInvulnerabilityFromTheOverlay) {
    runOver("gap4.tmx");
    bot_.detach();
    game::GamePlayScene& p = *play();
    p.runForFixtures().isInvincible = true;
    p.runForFixtures().invincibleFrames = 0;
    frames(2);
    game::RunSight sight = game::lookAtRun(p, nullptr);
    EXPECT_GT(sight.invulnerableFrames, 80) << "the flicker has just begun";
    for (int frame = 0; frame < 40; ++frame) {
        frames(1);
        sight = game::lookAtRun(p, &sight);
    }
    EXPECT_LT(sight.invulnerableFrames, 60) << "it counts down as the flicker goes on";
    EXPECT_GT(sight.invulnerableFrames, 40);
    p.runForFixtures().isInvincible = false;
    for (int frame = 0; frame < 5; ++frame) {
        frames(1);
        sight = game::lookAtRun(p, &sight);
    }
    EXPECT_EQ(sight.invulnerableFrames, 0) << "the overlay stayed away";
}

// The bot sees what a player sees: a fire from the frame its warning shows (not while it waits off
// the screen unannounced), an enemy once any of it is on the screen.
TEST_F(AutoplayTest, SeesOnlyWhatShowsOnTheScreen) {
    runOver("gap4.tmx");
    bot_.detach();
    game::GamePlayScene& p = *play();
    p.runForFixtures().stageIndex = 5;

    p.addFire();
    p.run().warningLayer->removeAllChildren();
    ASSERT_EQ(p.run().fireLayer->getChildrenCount(), 1u) << "a fire waits at the right edge";
    EXPECT_TRUE(game::lookAtRun(p, nullptr).fires.empty()) << "a fire off the screen with no warning";

    p.addFire();
    const game::RunSight warned = game::lookAtRun(p, nullptr);
    ASSERT_EQ(warned.fires.size(), 1u) << "the warning tells of its fire";
    EXPECT_EQ(warned.fires.front().at.x, 800);
    EXPECT_EQ(warned.fires.front().at.y, p.run().player->getPositionY());
    p.run().fireLayer->removeAllChildren();
    p.run().warningLayer->removeAllChildren();

    engine::TMXTiledMap* segment = p.run().segments.back().get();
    engine::Sprite* enemy = p.getEnemySprite(0, 64, 51);
    segment->addChild(enemy, 50, 51);
    const auto enemiesSeenAt = [&](float screenX) {
        enemy->setPositionX(screenX - segment->getPositionX());
        return game::lookAtRun(p, nullptr).enemies.size();
    };
    const float width = enemy->getBoundingBox().size.width;
    EXPECT_EQ(enemiesSeenAt(800 + width), 0u) << "wholly past the right edge";
    EXPECT_EQ(enemiesSeenAt(790), 1u) << "partly on the screen";
}

} // namespace
