// Touches on the play layer: the split into attack and jump halves, the button pictures, and the
// jump taps — jump, double jump, flight and wing beats — through the engine's touch dispatch.

#include "play_test_support.h"

#include <string>
#include <vector>

namespace {

using play_test::PlayTest;

class TouchTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        useTerrainFixtures();
        freshRun();
    }

    // A run of stage 0 over a gap with the runner in the air, so no landing gets in the way of what
    // a tap did.
    void freshRun() {
        engine::Director::shared().reset();
        startStage(0);
        useSegments("gap.tmx");
        player()->setPositionY(300);
        player()->jumpCount = 0;
        effects();
    }

    game::GamePlayScene& p() const { return *play(); }
    game::PlayerSprite& runner() const { return *player(); }

    std::size_t flashes() const {
        std::size_t count = 0;
        for (engine::Node* child : p().run().segments.front()->getChildren()) {
            count += child->getLocalZOrder() == 10 ? 1u : 0u;
        }
        return count;
    }
};

// x = 400 still attacks; x = 401 jumps. The jump picture locks from the touch until it ends.
TEST_F(TouchTest, TheLeftHalfAttacksAndTheRightHalfJumps) {
    struct Case {
        float x;
        bool jumps;
    };
    for (const Case c : {Case{400, false}, Case{401, true}}) {
        SCOPED_TRACE(c.x);
        runner().jumpCount = 0;
        engine::LogCapture log;
        engine::TouchDispatcher::shared().touchesBegan({{1, {c.x, 240}}}, engine::TouchSpace::DesignPoints);
        EXPECT_TRUE(log.contains(std::to_string(static_cast<int>(c.x)) + " 240"));
        EXPECT_EQ(runner().jumpCount, c.jumps ? 1 : 0);
        EXPECT_EQ(p().run().jumpButtonLocked->isVisible(), c.jumps);
        EXPECT_EQ(p().run().jumpButton->isVisible(), !c.jumps);
        engine::TouchDispatcher::shared().touchesEnded({{1, {c.x, 240}}}, engine::TouchSpace::DesignPoints);
        EXPECT_TRUE(p().run().jumpButton->isVisible());
        EXPECT_TRUE(p().run().attackButton->isVisible());
        EXPECT_FALSE(p().run().jumpButtonLocked->isVisible());
        EXPECT_FALSE(p().run().attackButtonLocked->isVisible());
    }
}

// What a tap does, by the taps since the last landing and the power. A third tap or later needs
// more than 89 power; a big runner never flies nor beats its wings. Every tap that is not refused
// leaves a flash, also one that applied nothing.
TEST_F(TouchTest, TheJumpTable) {
    struct Case {
        const char* name;
        int jumpCountBefore;
        int power;
        bool big;
        bool flyingBefore;
        float speed; // after the tap; -3 is the speed before it, unchanged
        bool flying;
        std::vector<std::string> sounds;
        std::size_t flashes;
    };
    const Case cases[] = {
        {"jump", 0, 0, false, false, 14, false, {"jump.ogg"}, 1},
        {"double jump", 1, 0, false, false, 14, false, {"jump2.ogg"}, 1},
        {"third tap, power 89", 2, 89, false, false, -3, false, {}, 0},
        {"third tap, power 90", 2, 90, false, false, 6, true, {}, 1},
        {"wing beat", 3, 90, false, true, 5, true, {}, 1},
        {"big, third tap", 2, 100, true, false, -3, false, {}, 1},
        {"big, fourth tap", 3, 100, true, false, -3, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        runner().jumpCount = c.jumpCountBefore;
        runner().power = c.power;
        runner().verticalSpeed = -3;
        if (c.big) {
            runner().setScale(1.5f);
        }
        if (c.flyingBefore) {
            runner().playJumpAction(runner().getFlyAction());
        }
        engine::Action* before = runner().getActionByTag(game::kFlyLoopTag);
        tapJump();
        EXPECT_EQ(runner().jumpCount, c.jumpCountBefore + 1);
        EXPECT_EQ(runner().verticalSpeed, c.speed);
        EXPECT_EQ(runner().getActionByTag(game::kFlyLoopTag) != nullptr, c.flying);
        if (c.flyingBefore) {
            EXPECT_EQ(runner().getActionByTag(game::kFlyLoopTag), before); // a wing beat keeps the loop
        }
        EXPECT_EQ(effects(), c.sounds);
        EXPECT_EQ(flashes(), c.flashes);
    }
}

// A refused third tap still counts, so the next one, with power enough, is a wing beat without the
// fly loop. The runner falls into the run with two jumps counted: its first tap is such a third one.
TEST_F(TouchTest, RefusedTapsCount) {
    runner().jumpCount = 2;
    tapJump();
    EXPECT_EQ(runner().jumpCount, 3);
    runner().power = 90;
    tapJump();
    EXPECT_EQ(runner().jumpCount, 4);
    EXPECT_EQ(runner().verticalSpeed, 5.0f);
    EXPECT_EQ(runner().getActionByTag(game::kFlyLoopTag), nullptr);

    engine::Director::shared().reset();
    startStage(0);
    tapJump();
    EXPECT_EQ(player()->jumpCount, 3);
    EXPECT_EQ(player()->verticalSpeed, 0.0f);
    EXPECT_TRUE(effects().empty());
}

// During a rescue or the win sequence taps switch the pictures and count, but move nothing; after
// the run is over they only switch the pictures (counted, each would make the hidden runner land
// again); once the runner has dashed off (won and hidden) they do nothing at all.
TEST_F(TouchTest, TapsOutsideTheRunningPhaseMoveNothing) {
    struct Case {
        const char* name;
        bool runOver;
        bool reviving;
        bool wonAndHidden;
    };
    const Case cases[] = {
        {"run over", true, false, false},
        {"reviving", false, true, false},
        {"won, runner gone", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        p().runForFixtures().runOver = c.runOver;
        p().runForFixtures().reviving = c.reviving;
        if (c.wonAndHidden) {
            p().runForFixtures().isWon = true;
            runner().setVisible(false);
        }
        engine::TouchDispatcher::shared().touchesBegan({{1, game::kJumpButtonAt}},
                                                       engine::TouchSpace::DesignPoints);
        EXPECT_EQ(runner().jumpCount, c.reviving ? 1 : 0);
        EXPECT_EQ(p().run().jumpButtonLocked->isVisible(), !c.wonAndHidden);
        EXPECT_EQ(runner().verticalSpeed, 0.0f);
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(flashes(), 0u);
    }
}

// The flash stands in the segment under the runner, 35 points below its feet.
TEST_F(TouchTest, TheJumpFlashStandsUnderTheRunnersFeet) {
    p().run().segments.front()->setPositionX(-100);
    tapJump();
    engine::Node* segment = p().run().segments.front().get();
    ASSERT_EQ(flashes(), 1u);
    engine::Node* flash = segment->getChildren().back();
    EXPECT_EQ(flash->getPosition(), engine::Vec2(320, 265));
    EXPECT_EQ(flash->getAnchorPoint(), engine::Vec2(0.5f, 0));
}

} // namespace
