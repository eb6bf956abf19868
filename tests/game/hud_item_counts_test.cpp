// The item counts never go below 0: a count of 0 or less is empty, whoever left it so (the
// tutorial's free pill, an older save), and the counters never show a minus sign, which the digit
// sheet has no glyph for.

#include "hud_support.h"

#include "engine/scene/director.h"
#include "engine/ui/label_atlas.h"

#include <string>

namespace {

using hud_test::HudTest;

class ItemCountTest : public HudTest {
protected:
    // The runner high enough for a pill (the ground of the test maps is lower than a pill needs).
    void liftRunner() { p().run().player->setPositionY(150); }
    // Stops the tutorial run at its last lesson, as the frame update does.
    void reachPillLesson() {
        p().runForFixtures().tutorialStep = 4;
        engine::Director::shared().pause();
        hud().showTeahcer();
        ASSERT_TRUE(hud().isTeacherVisible(4));
    }
    static void tapPill() { tap(game::kBigButtonAt); }
    static void tapShield() { tap(game::kShieldButtonAt); }
    // The counters show the store from the next frame on.
    std::string pillCounter() {
        frames(1);
        return hud().bolusLabel->getString();
    }
};

// The last lesson gives its pill without looking at the count: with none owned the count stays 0,
// the runner still grows, and the next press, once big mode is over, takes the pack as any empty
// count does.
TEST_F(ItemCountTest, TheLessonsFreePillLeavesAnEmptyCountAtZero) {
    startRun(0, 0, true);
    liftRunner();
    reachPillLesson();
    tapPill();
    EXPECT_FALSE(p().run().tutorialActive);
    EXPECT_GT(p().run().player->bigFrames, 0);
    EXPECT_EQ(bolus(), 0);
    EXPECT_EQ(pillCounter(), "0");

    p().run().player->bigFrames = 0;
    frames(30); // back to its normal size
    liftRunner();
    tapPill();
    EXPECT_EQ(bolus(), 2);
    EXPECT_EQ(p().run().player->bigFrames, 0);
    tapPill();
    EXPECT_EQ(bolus(), 1);
    EXPECT_GT(p().run().player->bigFrames, 0);
}

// A count already below 0 (a save from before this rule) reads as empty: the counter shows 0, and a
// press takes the pack in its place instead of spending what is not there.
TEST_F(ItemCountTest, ACountBelowZeroIsEmpty) {
    struct Case {
        const char* name;
        int bolus;
        int defense;
        void (*press)();
        int bolusAfter;
        int defenseAfter;
    };
    const Case cases[] = {
        {"pill at -1", -1, 1, [] { tapPill(); }, 2, 1},
        {"pill at -5", -5, 1, [] { tapPill(); }, 2, 1},
        {"shield at -1", 1, -1, [] { tapShield(); }, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        startRun(c.bolus, c.defense);
        liftRunner();
        EXPECT_EQ(pillCounter(), c.bolus < 0 ? "0" : std::to_string(c.bolus));
        EXPECT_EQ(hud().defenseLabel->getString(), c.defense < 0 ? "0" : std::to_string(c.defense));
        c.press();
        EXPECT_EQ(bolus(), c.bolusAfter);
        EXPECT_EQ(defense(), c.defenseAfter);
        EXPECT_EQ(p().run().player->bigFrames, 0);
        EXPECT_EQ(p().run().player->shieldSprite, nullptr);
    }
}

} // namespace
