// The runner's motion against the tiles: jump arcs, landings on "hinder" and "root" surfaces, the
// big runner's floor, the flight's floor and ceiling, and the harmful tiles at its feet.

#include "play_test_support.h"

#include "engine/base/ref_ptr.h"

#include "game/data/resource_catalogue.h"

#include "engine/sprite/sprite_frame_cache.h"
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using play_test::PlayTest;

constexpr float kGround = 62;    // a "hinder" ground tile in row 13 with "rootY" 30
constexpr float kPlatform = 224; // a "root" platform tile in row 8 with "rootY" 32

class MotionTest : public PlayTest {
protected:
    // A run of stage 0 over copies of one fixture map, the runner's entry already over.
    void startOn(const char* file) {
        useTerrainFixtures();
        startStage(0);
        useSegments(file);
        standAt(kGround);
    }

    game::GamePlayScene& p() const { return *play(); }
    game::PlayerSprite& runner() const { return *player(); }

    // The effects drawn over the tiles of `segment` (the jump flash and the landing dust).
    static std::vector<engine::Node*> effectsIn(engine::Node* segment) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : segment->getChildren()) {
            if (child->getLocalZOrder() == 10) {
                found.push_back(child);
            }
        }
        return found;
    }

    // Steps frames until the runner stands again (at most `limit`); the heights it passed through.
    std::vector<float> framesUntilLanded(int limit = 120) {
        std::vector<float> heights;
        for (int frame = 0; frame < limit; ++frame) {
            frames(1);
            heights.push_back(runner().getPositionY());
            if (runner().jumpCount == 0) {
                break;
            }
        }
        return heights;
    }

    bool shows(const char* frameName) const {
        return runner().isFrameDisplayed(engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName));
    }
};

// A jump of 14 rises 14 + 13 + … + 1 = 105 points in 14 frames, rests one frame at the top and falls
// back along the same arc.
TEST_F(MotionTest, AJumpRisesOneHundredFivePointsAndFallsBackTheSameWay) {
    startOn("floor.tmx");
    tapJump();
    ASSERT_EQ(runner().jumpCount, 1);
    const std::vector<float> heights = framesUntilLanded();
    const std::vector<float> up{76, 89, 101, 112, 122, 131, 139, 146, 152, 157, 161, 164, 166, 167};
    std::vector<float> expected = up;
    expected.push_back(167);
    expected.insert(expected.end(), up.rbegin() + 1, up.rend());
    expected.push_back(kGround);
    expected.push_back(kGround); // the landing frame
    EXPECT_EQ(heights, expected);
    EXPECT_EQ(runner().verticalSpeed, 0.0f);
}

// A single jump lands straight into the run loop, a double jump with the landing pose; the dust of
// a "hinder" landing sits 35 points under the feet, that of a "root" landing 10 right and 31 under.
// A platform is passed on the way up and caught on the way down; one without a surface is not.
TEST_F(MotionTest, LandingsOnHinderAndRootSurfaces) {
    struct Case {
        const char* file;
        int jumps;
        float landsAt;
        bool runLoop;
        engine::Vec2 dustOffset;
    };
    const Case cases[] = {
        {"floor.tmx", 1, kGround, true, {0, -35}},
        {"floor.tmx", 2, kGround, false, {0, -35}},
        {"platform.tmx", 2, kPlatform, false, {10, -31}},
        {"scenery.tmx", 2, kGround, false, {0, -35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", jumps " + std::to_string(c.jumps));
        engine::Director::shared().reset();
        startOn(c.file);
        engine::Node* segment = p().run().segments.front().get();
        // Every jump leaves its flash in the segment (each goes again once it has played; they are
        // held here so that no later node can take a finished one's place in memory).
        std::vector<engine::RefPtr<engine::Node>> flashes;
        const auto jumpAndFindItsFlash = [&] {
            const std::vector<engine::Node*> before = effectsIn(segment);
            tapJump();
            const std::vector<engine::Node*> after = effectsIn(segment);
            ASSERT_EQ(after.size(), before.size() + 1);
            flashes.emplace_back(after.back());
        };
        jumpAndFindItsFlash();
        if (c.jumps == 2) {
            frames(14); // at the top of the first jump
            jumpAndFindItsFlash();
        }
        const std::vector<float> heights = framesUntilLanded();
        ASSERT_EQ(runner().jumpCount, 0);
        EXPECT_EQ(runner().getPositionY(), c.landsAt);
        // The double jump rose through row 8 to 167 + 105 before it came down.
        EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), c.jumps == 2 ? 272.0f : 167.0f);
        EXPECT_EQ(runner().getActionByTag(game::kRunLoopTag) != nullptr, c.runLoop);

        ASSERT_EQ(flashes.size(), static_cast<std::size_t>(c.jumps));
        // The landing's dust is the newest effect, none of the flashes.
        const std::vector<engine::Node*> effects = effectsIn(segment);
        ASSERT_FALSE(effects.empty());
        for (const auto& flash : flashes) {
            EXPECT_NE(flash.get(), effects.back());
        }
        const engine::Vec2 feet = runner().getPosition() - segment->getPosition();
        EXPECT_EQ(effects.back()->getPosition(), feet + c.dustOffset);
        EXPECT_EQ(effects.back()->getAnchorPoint(), engine::Vec2(0.5f, 0));

        // The animation shows its first frame at the next step.
        frames(1);
        EXPECT_TRUE(shows(c.runLoop ? "run1.png" : "playerLoad1.png"));
    }
}

// A platform whose surface is its top edge carries the runner there: standing on it, its feet stay
// within a point of the edge and it never falls through.
TEST_F(MotionTest, APlatformAtItsTopEdgeCarriesTheRunner) {
    startOn("platform.tmx");
    runner().setPositionY(kPlatform + 10);
    runner().jumpCount = 1;
    framesUntilLanded();
    ASSERT_EQ(runner().getPositionY(), kPlatform);
    float lowest = kPlatform;
    for (int frame = 0; frame < 200; ++frame) {
        frames(1);
        lowest = std::min(lowest, runner().getPositionY());
        ASSERT_EQ(runner().jumpCount, 0);
    }
    EXPECT_GE(lowest, kPlatform - 1);
}

TEST_F(MotionTest, LandingWhileAttackingKeepsTheAttack) {
    startOn("floor.tmx");
    tapJump();
    tapJump();
    frames(24);
    runner().playJumpAction(runner().getAttAction());
    engine::Action* attack = runner().getActionByTag(game::kAttackTag);
    framesUntilLanded();
    EXPECT_EQ(runner().getPositionY(), kGround);
    EXPECT_EQ(runner().getActionByTag(game::kAttackTag), attack);
    EXPECT_EQ(runner().getNumberOfRunningActions(), 1u);
}

// Above the top row or below the bottom row (row -1) the runner moves by its speed and no tile
// catches or hurts it.
TEST_F(MotionTest, OutsideTheRowsTheRunnerMovesFreely) {
    struct Case {
        float y;
        float speed;
        float after;
    };
    for (const Case c : {Case{600, -2, 598}, Case{-40, -3, -43}}) {
        SCOPED_TRACE(c.y);
        engine::Director::shared().reset();
        startOn("spikes.tmx");
        p().runForFixtures().isInvincible = false;
        runner().setPositionY(c.y);
        runner().verticalSpeed = c.speed;
        effects();
        frames(1);
        EXPECT_EQ(runner().getPositionY(), c.after);
        EXPECT_EQ(runner().lives, 3);
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(MotionTest, WithNoSegmentUnderTheRunnerNothingMoves) {
    startOn("gap.tmx");
    runner().setPositionY(300);
    for (const auto& segment : p().run().segments) {
        segment->setPositionX(segment->getPositionX() + 400); // the first now starts right of x = 220
    }
    p().movePlayer();
    EXPECT_EQ(runner().getPositionY(), 300.0f);
    EXPECT_EQ(runner().verticalSpeed, 0.0f);
}

// A big runner runs at y = 170 over ground and gaps alike; its landings thump ("bigLoad.ogg" and a
// dip of the whole layer), standing does not.
TEST_F(MotionTest, ABigRunnerRunsAtOneHundredSeventyOverGaps) {
    startOn("gap.tmx");
    runner().setScale(1.5f);
    runner().bigFrames = 500;
    runner().setPositionY(300);
    runner().jumpCount = 2;
    effects();
    framesUntilLanded();
    EXPECT_EQ(runner().getPositionY(), 170.0f);
    EXPECT_EQ(effects(), std::vector<std::string>{"bigLoad.ogg"});
    // Standing, it sinks a point every third frame and is set back on its floor.
    float deepest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        deepest = std::min(deepest, p().getPositionY());
        ASSERT_GE(runner().getPositionY(), 169.0f);
        ASSERT_LE(runner().getPositionY(), 170.0f);
    }
    EXPECT_NEAR(deepest, -10.0f, 1.0f);
    EXPECT_EQ(p().getPositionY(), 0.0f);
    EXPECT_TRUE(effects().empty());

    tapJump();
    EXPECT_EQ(effects(), std::vector<std::string>{"jump.ogg"});
    framesUntilLanded();
    EXPECT_EQ(runner().getPositionY(), 170.0f);
    EXPECT_EQ(effects(), std::vector<std::string>{"bigLoad.ogg"});
}

// A flight starts at 6 and sinks at 0.1 a frame, so it rises for about 60 frames; it rests where it
// sinks to y ≤ 169 and is turned down above y = 450.
TEST_F(MotionTest, AFlightHasAFloorAndACeiling) {
    startOn("gap.tmx");
    runner().setPositionY(200);
    runner().jumpCount = 2;
    runner().power = 100;
    // A full bar, as the run fills it before a flight; an empty one would end the flight at once.
    p().run().powerBar->setPercentage(100);
    tapJump();
    ASSERT_EQ(runner().verticalSpeed, 6.0f);
    int rising = 0;
    while (runner().verticalSpeed > 0 && rising < 100) {
        frames(1);
        ++rising;
    }
    EXPECT_GE(rising, 59);
    EXPECT_LE(rising, 61);

    runner().setPositionY(200);
    runner().verticalSpeed = -5;
    frames(40);
    const float rest = runner().getPositionY();
    EXPECT_LT(rest, 170.0f);
    EXPECT_GT(rest, 163.0f);
    frames(30);
    EXPECT_EQ(runner().getPositionY(), rest);
    EXPECT_EQ(runner().verticalSpeed, 0.0f);

    runner().setPositionY(440);
    runner().verticalSpeed = 6;
    float highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        highest = std::max(highest, runner().getPositionY());
    }
    EXPECT_GT(highest, 450.0f);
    EXPECT_LT(highest, 456.0f);
    EXPECT_LT(runner().getPositionY(), 450.0f);
    EXPECT_TRUE(p().run().isFlying);
}

// Spikes hurt from either layer, and from both only once a frame; not again while the runner is
// invulnerable. A shield takes the hit in place of a life; a flying runner loses its flight and
// power but no life.
TEST_F(MotionTest, AHarmfulTileHurtsOnceThenTheRunnerIsInvulnerable) {
    struct Case {
        const char* file;
        bool shield;
        bool flying;
        int lives;
        bool invincible;
    };
    const Case cases[] = {
        {"hinder_spikes.tmx", false, false, 2, true}, {"root_spikes.tmx", false, false, 2, true},
        {"spikes.tmx", false, false, 2, true},        {"spikes.tmx", true, false, 3, true},
        {"spikes.tmx", false, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.shield ? ", shield" : "") + (c.flying ? ", flying" : ""));
        engine::Director::shared().reset();
        startOn(c.file);
        if (c.shield) {
            runner().addProtect();
        }
        if (c.flying) {
            runner().playJumpAction(runner().getFlyAction());
            runner().power = 100;
        }
        p().runForFixtures().isInvincible = false;
        effects();
        frames(1);
        std::vector<std::string> sounds = effects();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "hinderHurt.mp3"), 1);
        EXPECT_EQ(runner().lives, c.lives);
        EXPECT_EQ(p().run().isInvincible, c.invincible);
        EXPECT_EQ(p().run().shakeSteps, 10);
        if (c.shield) {
            EXPECT_EQ(sounds.back(), "broken.ogg");
        }
        if (c.flying) {
            EXPECT_EQ(runner().power, 0);
            EXPECT_EQ(runner().jumpCount, 0);
            EXPECT_EQ(runner().verticalSpeed, 17.0f);
            EXPECT_NE(runner().getActionByTag(12), nullptr);
            EXPECT_EQ(runner().getActionByTag(game::kFlyLoopTag), nullptr);
        }
    }

    // Standing on the spikes through the invulnerability costs nothing more. The hit's own frame
    // counts as its first: the count reaches 100 in the hundredth frame after it, whose motion step
    // can hurt again.
    engine::Director::shared().reset();
    startOn("spikes.tmx");
    p().runForFixtures().isInvincible = false;
    frames(1);
    ASSERT_EQ(runner().lives, 2);
    effects();
    frames(99);
    EXPECT_EQ(runner().lives, 2);
    EXPECT_TRUE(effects().empty());
    // Once it is over, the next frame on them hurts again; the last life is never counted below 0.
    for (int lives = 1; lives >= 0; --lives) {
        p().runForFixtures().isInvincible = false;
        frames(1);
        EXPECT_EQ(runner().lives, lives);
    }
    p().runForFixtures().isInvincible = false;
    frames(1);
    EXPECT_EQ(runner().lives, 0);
}

} // namespace
