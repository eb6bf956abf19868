// The autoplay bot on small maps of its own: it gets across what a player gets across, strikes the
// enemies in its way, dodges the fire and answers the tutorial, all by tapping the controls.

#include "play_test_support.h"

#include "game/autoplay/autoplay.h"
#include "game/data/resource_catalogue.h"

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
            bot_.attach();
        }
    }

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
    bot_.attach();
    for (int frame = 0; frame < 3000 && play()->run().tutorialActive; ++frame) {
        frames(1);
    }
    EXPECT_FALSE(play()->run().tutorialActive) << "stuck at lesson " << play()->run().tutorialStep;
    EXPECT_GT(player()->lives, 0);
}

} // namespace
