// The end of a run: the win sequence and "taskIndex", the fall into a gap (the pet's rescue or the
// loss), the end-of-run decision and the revival with a power pill.

#include "play_test_support.h"

#include "engine/base/ref_ptr.h"
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using play_test::PlayTest;

constexpr float kGround = 62; // where the runner stands on terrain/floor.tmx

class EndingTest : public PlayTest {
protected:
    void startOn(int stage, const char* file, bool withPet) {
        game::SavedState::setBool(game::saved_keys::kIsPetHava, withPet);
        useTerrainFixtures();
        startStage(stage);
        useSegments(file);
        standAt(kGround);
        effects();
    }

    game::GamePlayScene& p() const { return *play(); }
    game::PlayerSprite& runner() const { return *player(); }
    game::GamePlayMenuLayer& hud() const { return *p().hud(); }
    static int taskIndex() { return game::SavedState::getInt(game::saved_keys::kTaskIndex, 1); }

    // How many result boards were shown while `log` listened.
    static long boardsShown(const engine::LogCapture& log) {
        return std::count(log.lines().begin(), log.lines().end(), "res - win or lose");
    }

    // Frames until the runner has fallen below y = -500 and the frame has dealt with it.
    void fallIntoTheGap() {
        for (int frame = 0; frame < 200 && runner().getPositionY() >= -500; ++frame) {
            frames(1);
        }
        frames(1);
    }
};

// Reaching the goal on the ground wins: at once `isWon` and `reviving`, bar and big mode cleared,
// the next stage offered; the dash starts 0.4 s later and 0.6 s after the trigger the run is over
// with a won board.
TEST_F(EndingTest, TheGoalReachedOnTheGroundStartsTheWinSequence) {
    game::SavedState::setInt(game::saved_keys::kTaskIndex, 5);
    startOn(4, "floor.tmx", true); // stage index 4: 1100 jewel value
    engine::LogCapture log;
    p().run().powerBar->setPercentage(80);
    runner().bigFrames = 200;
    runner().runMoney = 1100;
    frames(1);
    EXPECT_TRUE(p().run().isWon);
    EXPECT_TRUE(p().run().reviving);
    EXPECT_FALSE(p().run().runOver);
    EXPECT_EQ(p().run().powerBar->getPercentage(), 0.0f);
    EXPECT_EQ(runner().bigFrames, 0);
    EXPECT_EQ(taskIndex(), 6);
    EXPECT_NE(runner().petSprite->getNumberOfRunningActions(), 0u);

    // The frames after the trigger on which the dash starts and the run is over.
    const float x = runner().getPositionX();
    int dash = 0;
    int over = 0;
    for (int frame = 1; frame <= 60 && over == 0; ++frame) {
        frames(1);
        if (dash == 0 && runner().getPositionX() > x) {
            dash = frame;
        }
        if (p().run().runOver) {
            over = frame;
            EXPECT_EQ(boardsShown(log), 1);
        } else {
            EXPECT_EQ(boardsShown(log), 0);
        }
    }
    EXPECT_GE(dash, 24); // 0.4 s, and the frame the move takes to show
    EXPECT_LE(dash, 27);
    EXPECT_GE(over, 36); // 0.6 s after the trigger: 0.2 s after the dash, which shows a frame late
    EXPECT_LE(over, 38);
    EXPECT_GE(over - dash, 10);
    EXPECT_TRUE(hud().lastRunWon);
    frames(120);
    EXPECT_NEAR(runner().getPositionX(), x + 700, 1.0f);
    EXPECT_EQ(boardsShown(log), 1);
}

// The goal reached in mid-air or while attacking waits for the landing or the attack's end.
TEST_F(EndingTest, TheWinWaitsForTheGroundAndTheAttacksEnd) {
    startOn(4, "floor.tmx", false);
    runner().runMoney = 1100;
    runner().playJumpAction(runner().getAttAction());
    frames(1);
    EXPECT_FALSE(p().run().isWon);
    tapJump();
    frames(5);
    EXPECT_FALSE(p().run().isWon);
    for (int frame = 0; frame < 60 && !p().run().isWon; ++frame) {
        frames(1);
    }
    EXPECT_TRUE(p().run().isWon);
    EXPECT_EQ(runner().jumpCount, 0);
}

// A win offers stage index + 2 (counted from 1) when that is more than offered and not past 24.
TEST_F(EndingTest, AWinRaisesTaskIndexButNeverLowersIt) {
    struct Case {
        int stage;
        int before;
        int after;
    };
    const Case cases[] = {{4, 5, 6}, {0, 6, 6}, {0, 1, 2}, {22, 3, 24}, {23, 24, 24}, {23, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ", taskIndex " + std::to_string(c.before));
        engine::Director::shared().reset();
        startOn(c.stage, "floor.tmx", false);
        game::SavedState::setInt(game::saved_keys::kTaskIndex, c.before);
        *p().runForFixtures().goalCounter = p().run().goalValue;
        frames(1);
        ASSERT_TRUE(p().run().isWon);
        EXPECT_EQ(taskIndex(), c.after);
    }
}

// Without a pet a fall into a gap loses the run at once: no life left, the runner hidden with its
// body left in the layer, the fires gone and a lost board.
TEST_F(EndingTest, AFallWithoutAPetLosesTheRun) {
    startOn(5, "gap.tmx", false);
    engine::LogCapture log;
    p().addFire();
    fallIntoTheGap();
    EXPECT_EQ(runner().lives, 0);
    EXPECT_TRUE(p().run().runOver);
    EXPECT_FALSE(runner().isVisible());
    EXPECT_EQ(p().run().fireLayer->getChildrenCount(), 0u);
    EXPECT_EQ(p().run().warningLayer->getChildrenCount(), 0u);
    EXPECT_EQ(runner().jumpCount, 0);
    EXPECT_NE(runner().getActionByTag(game::kRunLoopTag), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(p().getChildByTag(100 + i)->isVisible());
    }
    EXPECT_EQ(boardsShown(log), 1);
    EXPECT_FALSE(hud().lastRunWon);
    EXPECT_TRUE(log.contains("res - lose"));
    frames(60);
    EXPECT_EQ(boardsShown(log), 1);
}

// With a pet the first fall is a rescue: no life lost, the runner held at y = 190 and hidden while
// the revival plays ("addLife.ogg" at 1.3 s, 2.8 s in all), then the run goes on without the pet —
// and the next fall loses it.
TEST_F(EndingTest, ThePetRescuesOneFall) {
    startOn(5, "gap.tmx", true);
    engine::LogCapture log;
    fallIntoTheGap();
    EXPECT_TRUE(p().run().reviving);
    EXPECT_FALSE(p().run().runOver);
    EXPECT_EQ(runner().lives, 3);
    EXPECT_EQ(runner().getPositionY(), 190.0f);
    EXPECT_FALSE(runner().isVisible());
    ASSERT_NE(p().run().reviveSprite, nullptr);
    EXPECT_EQ(p().run().reviveSprite->getPosition(), engine::Vec2(230, 130));
    EXPECT_EQ(p().run().reviveSprite->getLocalZOrder(), 500);
    const engine::RefPtr<engine::Sprite> pet = runner().petSprite;
    ASSERT_NE(pet, nullptr);

    effects();
    frames(75);
    EXPECT_TRUE(effects().empty());
    frames(5); // 1.33 s
    EXPECT_EQ(effects(), std::vector<std::string>{"addLife.ogg"});
    EXPECT_EQ(runner().getPositionY(), 190.0f);
    EXPECT_NEAR(pet->getScale(), 1.7f, 0.01f);
    frames(92); // 2.87 s
    EXPECT_EQ(p().run().reviveSprite, nullptr);
    EXPECT_TRUE(runner().isVisible());
    EXPECT_FALSE(p().run().reviving);
    EXPECT_EQ(runner().petSprite, nullptr);
    // The pet fades out over a second and leaves the layer.
    frames(62);
    EXPECT_EQ(pet->getParent(), nullptr);

    fallIntoTheGap();
    EXPECT_EQ(runner().lives, 0);
    EXPECT_TRUE(p().run().runOver);
    EXPECT_EQ(boardsShown(log), 1);
}

// The end-of-run decision: with "isFirstRelive" unset (as the game leaves it) the board comes at
// once, won when the goal had been reached (which also offers the next stage). With it false and a
// pill owned, the offer needs the HUD's revival button; a run begun without a pill has none, so the
// board comes.
TEST_F(EndingTest, TheLastLifeEndsTheRunWithTheBoardTheGoalGives) {
    struct Case {
        const char* name;
        bool goalReached;
        int isFirstRelive; // -1: never written
        int bolus;
        bool won;
    };
    const Case cases[] = {
        {"fresh save", false, -1, 1, false},
        {"goal reached", true, -1, 0, true},
        {"revival allowed, no button", false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        game::SavedState::setInt(game::saved_keys::kTaskIndex, 1);
        if (c.isFirstRelive >= 0) {
            game::SavedState::setBool(game::saved_keys::kIsFirstRelive, c.isFirstRelive != 0);
        }
        // The pill is bought after the HUD was built, so the HUD has no revival button.
        game::SavedState::setInt("bolus", 0);
        startOn(4, "floor.tmx", false);
        game::SavedState::setInt("bolus", c.bolus);
        engine::LogCapture log;
        if (c.goalReached) {
            runner().runMoney = 1100;
        }
        runner().lives = 0;
        p().loseLastLife(p().run().segments.front().get());
        EXPECT_TRUE(p().run().runOver);
        EXPECT_FALSE(p().isPaused());
        EXPECT_EQ(boardsShown(log), 1);
        EXPECT_EQ(hud().lastRunWon, c.won);
        EXPECT_EQ(taskIndex(), c.won ? 6 : 1);
        // The body lies in the segment, at the runner's place in it.
        engine::Node* segment = p().run().segments.front().get();
        engine::Node* body = segment->getChildren().back();
        EXPECT_EQ(body->getPosition(), runner().getPosition() - segment->getPosition());
        EXPECT_EQ(body->getAnchorPoint(), engine::Vec2(0.5f, 0.2f));
        EXPECT_FALSE(runner().isVisible());
    }
}

// The revival with a power pill, as the HUD's button starts it: "addLife.ogg" at once and again at
// 1.3 s, three lives with the icons' pulses stopped, the fires gone, and after the animation the
// runner back and the pet gone.
TEST_F(EndingTest, APillRevivalGivesThreeLivesAndTakesThePet) {
    startOn(5, "floor.tmx", true);
    runner().lives = 1;
    frames(2); // the last life's icon starts to pulse
    engine::Node* lastIcon = p().getChildByTag(100);
    ASSERT_NE(lastIcon->getNumberOfRunningActions(), 0u);
    p().addFire();
    runner().lives = 0;
    p().loseLastLife(p().run().segments.front().get());

    p().runForFixtures().runOver = false; // as the HUD's offer leaves it
    p().runForFixtures().reviving = true;
    runner().setPositionY(190);
    effects();
    p().startPillRevival();
    EXPECT_EQ(effects(), std::vector<std::string>{"addLife.ogg"});
    EXPECT_EQ(runner().lives, 3);
    EXPECT_EQ(lastIcon->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lastIcon->getScale(), 1.0f);
    EXPECT_EQ(p().run().fireLayer->getChildrenCount(), 0u);
    EXPECT_FALSE(runner().isVisible());
    frames(79);
    EXPECT_EQ(effects(), std::vector<std::string>{"addLife.ogg"});
    frames(91);
    EXPECT_TRUE(runner().isVisible());
    EXPECT_FALSE(p().run().reviving);
    EXPECT_EQ(runner().petSprite, nullptr);
    EXPECT_EQ(runner().lives, 3);
}

// A won run stays won. Once the win starts no strike, fire or stomp reaches the runner: it keeps its
// lives and kills, the dash carries it the whole 700 points, and exactly one (won) board comes.
TEST_F(EndingTest, NothingReachesTheRunnerOnceTheWinStarts) {
    // The danger is held here, and moved into the newest segment whenever its own has moved on.
    using Danger = engine::RefPtr<engine::Node>;
    const auto inNewestSegment = [](game::GamePlayScene& play, Danger& danger, int tag) {
        engine::TMXTiledMap* segment = play.run().segments.back().get();
        if (danger.get()->getParent() != segment) {
            danger.get()->removeFromParent(true);
            segment->addChild(danger.get(), 50, tag);
        }
        return segment;
    };
    struct Case {
        const char* name;
        // Puts a danger at the runner's feet, every frame of the win sequence.
        std::function<void(game::GamePlayScene&, game::PlayerSprite&, Danger& danger)> arrange;
    };
    const Case cases[] = {
        {"an enemy's strike",
         [&](game::GamePlayScene& play, game::PlayerSprite& runner, Danger& enemy) {
             if (!enemy.get()) {
                 enemy.reset(play.getEnemySprite(0, 0, 50));
             }
             engine::TMXTiledMap* segment = inNewestSegment(play, enemy, 50);
             // Kind 50 strikes 100 points to its left and 40 up: right at the runner's feet.
             const engine::Vec2 feet = runner.getPosition();
             enemy.get()->setPosition(feet.x + 100 - segment->getPositionX(), feet.y);
             play.runForFixtures().isInvincible = false;
             play.enemyStrikeLands(enemy.get());
         }},
        {"a fire",
         [](game::GamePlayScene& play, game::PlayerSprite& runner, Danger& fire) {
             if (!fire.get()) {
                 fire.reset(engine::Sprite::create());
                 play.run().fireLayer->addChild(fire.get());
             }
             fire.get()->setPosition(runner.getPosition());
             play.runForFixtures().isInvincible = false;
         }},
        {"a stomp",
         [&](game::GamePlayScene& play, game::PlayerSprite& runner, Danger& enemy) {
             if (!enemy.get()) {
                 enemy.reset(play.getEnemySprite(0, 0, 51));
             }
             engine::TMXTiledMap* segment = inNewestSegment(play, enemy, 51);
             const engine::Vec2 feet = runner.getPosition();
             enemy.get()->setPosition(feet.x - segment->getPositionX(), feet.y - 20);
             runner.jumpCount = 1;
             runner.verticalSpeed = -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        startOn(4, "floor.tmx", false);
        engine::LogCapture log;
        runner().lives = 1;
        runner().runMoney = 1100;
        frames(1);
        ASSERT_TRUE(p().run().isWon);
        const float x = runner().getPositionX();
        Danger danger;
        for (int frame = 0; frame < 150; ++frame) {
            c.arrange(p(), runner(), danger);
            frames(1);
            // The win starts on the ground; the stomp's arrangement only pretends a fall.
            runner().jumpCount = 0;
        }
        EXPECT_EQ(runner().lives, 1);
        EXPECT_EQ(runner().killCount, 0);
        EXPECT_TRUE(runner().isVisible());
        EXPECT_NEAR(runner().getPositionX(), x + 700, 1.0f);
        EXPECT_EQ(boardsShown(log), 1);
        EXPECT_TRUE(hud().lastRunWon);
    }
}

// A run lost after its goal was reached ends with one won board: the goal does not start a win
// sequence, and a second board, once the body lies still.
TEST_F(EndingTest, ARunLostWithItsGoalReachedShowsOneBoard) {
    startOn(4, "gap.tmx", false);
    engine::LogCapture log;
    runner().runMoney = 1100;
    // Reached in the air: the win waits for a landing that never comes.
    runner().jumpCount = 1;
    fallIntoTheGap();
    ASSERT_TRUE(p().run().runOver);
    EXPECT_EQ(boardsShown(log), 1);
    EXPECT_TRUE(hud().lastRunWon);
    frames(120);
    EXPECT_FALSE(p().run().isWon);
    EXPECT_EQ(boardsShown(log), 1);
}

// A runner that fell out of a lost run has left the screen for good: it stops below the screen
// instead of falling without end (its height would leave the range of int in about 18 minutes on
// the result screen, and the motion step turns it into an int).
TEST_F(EndingTest, ARunnerThatFellOutOfALostRunStopsBelowTheScreen) {
    startOn(5, "gap.tmx", false);
    fallIntoTheGap();
    ASSERT_TRUE(p().run().runOver);
    const float y = runner().getPositionY();
    EXPECT_LT(y, -500.0f);
    frames(600);
    EXPECT_EQ(runner().getPositionY(), y);
    EXPECT_GT(runner().verticalSpeed, -100.0f);

    // Wherever it was left, far below the screen, a frame does not move it or turn it into an int.
    for (const float far : {-3.0e9f, -1.0e30f, -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(far);
        runner().setPositionY(far);
        runner().verticalSpeed = far;
        frames(2);
        EXPECT_EQ(runner().getPositionY(), far);
    }
}

} // namespace
