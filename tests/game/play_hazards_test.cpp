// Fire (its chance, warning, sweep and hit), the power bar (easing, glow, the flight's drain) and a
// big runner's tremor.

#include "play_test_support.h"

#include "engine/action/action.h"
#include "engine/base/ref_ptr.h"
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using play_test::PlayTest;

constexpr float kGround = 62; // where the runner stands on terrain/floor.tmx

class HazardTest : public PlayTest {
protected:
    // A run of `stage` on plain ground, the runner standing, past its first invulnerable frames.
    void startOnFloor(int stage) {
        useTerrainFixtures();
        startStage(stage);
        useSegments("floor.tmx");
        standAt(kGround);
        p().runForFixtures().isInvincible = false;
        effects();
    }

    game::GamePlayScene& p() const { return *play(); }
    game::PlayerSprite& runner() const { return *player(); }
    engine::Node* glow() const { return p().getChildByTag(game::kPowerGlowTag); }

    // A still fire (no sweep) put into the fire layer at (x, y).
    engine::Sprite* putFire(float x, float y) const {
        engine::Sprite* fire = engine::Sprite::create();
        fire->setPosition(x, y);
        p().run().fireLayer->addChild(fire, 50);
        return fire;
    }
};

// Once a second the frame draws rand() % 36 and throws a fire when the draw is below
// (stage + 1) / 24 × 18; on other frames it draws nothing.
TEST_F(HazardTest, TheFireChanceGrowsWithTheStage) {
    for (const int stage : {1, 5, 23}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        engine::Director::shared().reset();
        startOnFloor(stage);
        const double threshold = (stage + 1) / 24.0 * 18;
        std::srand(7);
        int expected = 0;
        for (int i = 0; i < 300; ++i) {
            expected += (std::rand() % 36) < threshold ? 1 : 0;
        }
        // The set-up has thrown one already.
        const auto before = static_cast<int>(p().run().fireLayer->getChildrenCount());
        std::srand(7);
        p().runForFixtures().frameCount = 120;
        for (int i = 0; i < 300; ++i) {
            p().maybeAddFire();
        }
        EXPECT_EQ(static_cast<int>(p().run().fireLayer->getChildrenCount()) - before, expected);
        EXPECT_EQ(p().run().warningLayer->getChildrenCount(), p().run().fireLayer->getChildrenCount());

        // Between the whole seconds no number is drawn.
        std::srand(9);
        const int next = std::rand();
        std::srand(9);
        p().runForFixtures().frameCount = 59;
        p().maybeAddFire();
        EXPECT_EQ(std::rand(), next);
    }
}

// No fire in the first stage, the tutorial run, at a big, flying or hidden runner, or once the goal
// is reached or the run is over.
TEST_F(HazardTest, AddFireRefuses) {
    struct Case {
        const char* name;
        int stage;
        void (*arrange)(game::GamePlayScene&);
    };
    const Case cases[] = {
        {"first stage", 0, [](game::GamePlayScene&) {}},
        {"tutorial", 5, [](game::GamePlayScene& p) { p.runForFixtures().tutorialActive = true; }},
        {"big", 5, [](game::GamePlayScene& p) { p.run().player->setScale(1.5f); }},
        {"flying", 5, [](game::GamePlayScene& p) { p.runForFixtures().isFlying = true; }},
        {"hidden", 5, [](game::GamePlayScene& p) { p.run().player->setVisible(false); }},
        {"won", 5, [](game::GamePlayScene& p) { p.runForFixtures().isWon = true; }},
        {"over", 5, [](game::GamePlayScene& p) { p.runForFixtures().runOver = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        startOnFloor(c.stage);
        c.arrange(p());
        const std::size_t fires = p().run().fireLayer->getChildrenCount();
        const std::size_t warnings = p().run().warningLayer->getChildrenCount();
        p().addFire();
        EXPECT_EQ(p().run().fireLayer->getChildrenCount(), fires);
        EXPECT_EQ(p().run().warningLayer->getChildrenCount(), warnings);
    }
}

// The warning blinks at the left edge at the runner's height for 1.5 s; the fire waits at the right
// edge for 1.2 s, crosses to x = -200 in 0.7 s and goes.
TEST_F(HazardTest, AWarningBlinksAndTheFireSweepsAcross) {
    startOnFloor(5);
    runner().setPositionY(300);
    p().addFire();
    const engine::RefPtr<engine::Sprite> warning(p().run().fireWarning);
    const engine::RefPtr<engine::Sprite> fire(p().run().fireSprite);
    ASSERT_TRUE(warning && fire);
    EXPECT_EQ(warning->getParent(), p().run().warningLayer);
    EXPECT_EQ(fire->getParent(), p().run().fireLayer);
    EXPECT_EQ(warning->getPosition(), engine::Vec2(0, 300));
    EXPECT_EQ(fire->getPosition(), engine::Vec2(800, 300));
    EXPECT_EQ(warning->getAnchorPoint(), engine::Vec2(0, 0.2f));
    EXPECT_EQ(fire->getAnchorPoint(), engine::Vec2(0, 0.2f));
    // Back on its feet, the runner stands below the fire's path.
    standAt(kGround);

    // Sampled in the middle of each 0.3-s beat: the first toggle hides it at once.
    std::vector<bool> shown;
    frames(9);
    for (int beat = 0; beat < 5; ++beat) {
        shown.push_back(warning->isVisible());
        if (beat == 3) {
            frames(7); // 1.17 s: the fire still waits
            EXPECT_EQ(fire->getPositionX(), 800.0f);
            frames(11);
        } else if (beat < 4) {
            frames(18);
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));
    frames(12); // 1.55 s: the warning is gone, the fire halfway across
    EXPECT_EQ(warning->getParent(), nullptr);
    EXPECT_EQ(p().run().fireWarning, nullptr);
    EXPECT_NEAR(fire->getPositionX(), 300.0f, 30.0f);
    frames(23); // 1.93 s
    EXPECT_EQ(fire->getParent(), nullptr);
    EXPECT_EQ(p().run().fireSprite, nullptr);
}

// A fire that reaches the runner's feet hurts as any hazard does; it passes over a big, flying,
// reviving or invulnerable runner and one in its knock-out somersault, and one at the end of its
// sweep (x = -200) hurts nobody.
TEST_F(HazardTest, AFireHitsARunnerItReaches) {
    struct Case {
        const char* name;
        float fireX;
        void (*arrange)(game::GamePlayScene&);
        int lives;
        bool hurt;
    };
    const Case cases[] = {
        {"near point", 210, [](game::GamePlayScene&) {}, 2, true},
        {"far point", 170, [](game::GamePlayScene&) {}, 2, true},
        {"short of it", 159, [](game::GamePlayScene&) {}, 3, false},
        {"shield", 210, [](game::GamePlayScene& p) { p.run().player->addProtect(); }, 3, true},
        {"big mode", 210, [](game::GamePlayScene& p) { p.run().player->bigFrames = 500; }, 3, false},
        {"flying", 210,
         [](game::GamePlayScene& p) {
             p.run().player->playJumpAction(p.run().player->getFlyAction());
             p.run().powerBar->setPercentage(100);
         },
         3, false},
        {"reviving", 210, [](game::GamePlayScene& p) { p.runForFixtures().reviving = true; }, 3, false},
        {"invulnerable", 210, [](game::GamePlayScene& p) { p.runForFixtures().isInvincible = true; }, 3,
         false},
        {"somersault", 210,
         [](game::GamePlayScene& p) {
             engine::Action* somersault = p.run().player->getJump2Action();
             somersault->setTag(12);
             p.run().player->runAction(somersault);
         },
         3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        startOnFloor(5);
        putFire(c.fireX, kGround + 20);
        c.arrange(p());
        effects();
        frames(1);
        const std::vector<std::string> sounds = effects();
        EXPECT_EQ(runner().lives, c.lives);
        EXPECT_EQ(!sounds.empty() && sounds.front() == "hinderHurt.mp3", c.hurt);
        EXPECT_EQ(p().run().shakeSteps == 10, c.hurt);
        if (std::string(c.name) == "shield") {
            EXPECT_EQ(sounds.back(), "broken.ogg");
        }
    }

    // A fire that has ended its sweep at x = -200 is skipped; one a point further on is not.
    for (const float x : {-200.0f, -201.0f}) {
        SCOPED_TRACE(x);
        engine::Director::shared().reset();
        startOnFloor(5);
        putFire(x, kGround + 20);
        runner().setPositionX(-190);
        p().hitByFire(p().run().segments.front().get());
        EXPECT_EQ(runner().lives, x == -200.0f ? 3 : 2);
    }
}

// The last life lost to a fire ends the run, with the fires cleared and the body left in the
// segment under the runner.
TEST_F(HazardTest, AFireTakingTheLastLifeEndsTheRun) {
    startOnFloor(5);
    runner().lives = 1;
    putFire(210, kGround + 20);
    putFire(600, kGround + 20);
    frames(1);
    EXPECT_EQ(runner().lives, 0);
    EXPECT_TRUE(p().run().runOver);
    EXPECT_FALSE(runner().isVisible());
    EXPECT_EQ(p().run().fireLayer->getChildrenCount(), 0u);
}

// On foot the bar covers a twentieth of the way to the runner's power each frame, and the glow shows
// exactly when power is above 97, also while the bar is still easing.
TEST_F(HazardTest, TheBarEasesTowardPowerAndGlowsAboveNinetySeven) {
    startOnFloor(5);
    struct Case {
        float bar;
        int power;
        float after;
        int powerAfter;
        bool glows;
    };
    const Case cases[] = {
        {0, 100, 5, 100, true},   {0, 98, 4.9f, 98, true}, {0, 97, 4.85f, 97, false},
        {50, 0, 47.5f, 0, false}, {0, 150, 5, 100, true},  {40, 40, 40, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("power " + std::to_string(c.power) + " bar " + std::to_string(c.bar));
        p().run().powerBar->setPercentage(c.bar);
        runner().power = c.power;
        p().refreshPowerBar();
        EXPECT_FLOAT_EQ(p().run().powerBar->getPercentage(), c.after);
        EXPECT_EQ(runner().power, c.powerAfter);
        EXPECT_EQ(glow()->isVisible(), c.glows);
    }
}

// A flight drains 0.2 a frame from a full bar — about 500 frames — with the glow on, and ends at
// empty with a somersault thrown upward at 16 and no power left. After the goal the bar stays.
TEST_F(HazardTest, AFlightDrainsTheBarAndEndsWhenItIsEmpty) {
    startOnFloor(5);
    runner().power = 100;
    p().run().powerBar->setPercentage(100);
    runner().playJumpAction(runner().getFlyAction());
    p().runForFixtures().isFlying = true;
    int drained = 0;
    while (runner().getActionByTag(game::kFlyLoopTag) != nullptr && drained < 600) {
        p().refreshPowerBar();
        ++drained;
        ASSERT_TRUE(glow()->isVisible());
    }
    EXPECT_GE(drained, 500);
    EXPECT_LE(drained, 501);
    EXPECT_EQ(p().run().powerBar->getPercentage(), 0.0f);
    EXPECT_EQ(runner().verticalSpeed, 16.0f);
    EXPECT_EQ(runner().power, 0);

    p().run().powerBar->setPercentage(60);
    p().runForFixtures().isWon = true;
    p().refreshPowerBar();
    EXPECT_EQ(p().run().powerBar->getPercentage(), 60.0f);
}

// A big runner on the ground dips the layer 5 points every 0.2 s; in the air, or small, it does not.
TEST_F(HazardTest, ABigRunnersStepsShakeTheGround) {
    struct Case {
        bool big;
        int jumpCount;
        bool dips;
    };
    for (const Case c : {Case{true, 0, true}, Case{true, 1, false}, Case{false, 0, false}}) {
        SCOPED_TRACE(std::string(c.big ? "big" : "small") + ", jumps " + std::to_string(c.jumpCount));
        engine::Director::shared().reset();
        startOnFloor(5);
        runner().setScale(c.big ? 1.5f : 1.0f);
        runner().jumpCount = c.jumpCount;
        p().createRootSprite(0.2f);
        EXPECT_EQ(p().getNumberOfRunningActions(), c.dips ? 1u : 0u);
        p().stopAllActions();
    }

    // Over a second of standing big, the scheduled tremor keeps dipping the layer, never past 5.
    engine::Director::shared().reset();
    startOnFloor(5);
    runner().setScale(1.5f);
    runner().bigFrames = 500;
    float deepest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        deepest = std::min(deepest, p().getPositionY());
    }
    EXPECT_LT(deepest, -2.0f);
    EXPECT_GE(deepest, -5.0f);
}

} // namespace
