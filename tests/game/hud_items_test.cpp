// The power-pill and shield buttons, pressed through the touch dispatcher as a finger would, and
// the revival window: its offer, its countdown and the revival it starts.

#include "hud_support.h"

#include "engine/base/log.h"
#include "engine/ui/progress_timer.h"

#include <string>
#include <vector>

namespace {

using hud_test::HudTest;

// With no pill the first press takes the pack of 2 (the shipped tunable) and nothing more; the
// next press uses one.
TEST_F(HudTest, AnEmptyPillButtonTakesThePackFirst) {
    startRun(0, 0);
    p().run().player->setPositionY(150);
    tap(game::kBigButtonAt);
    EXPECT_EQ(bolus(), 2);
    EXPECT_EQ(p().run().player->bigFrames, 0);
    EXPECT_TRUE(effects().empty());
    tap(game::kBigButtonAt);
    EXPECT_EQ(bolus(), 1);
    EXPECT_GT(p().run().player->bigFrames, 0);
}

TEST_F(HudTest, APillIsUsedOnlyWhenTheRunnerCanTakeIt) {
    struct Case {
        const char* name;
        void (*setup)(game::GamePlayScene&);
        bool used;
    };
    const Case cases[] = {
        {"high enough", [](game::GamePlayScene& p) { p.run().player->setPositionY(101); }, true},
        {"at 100 points", [](game::GamePlayScene& p) { p.run().player->setPositionY(100); }, false},
        {"hidden", [](game::GamePlayScene& p) { p.run().player->setVisible(false); }, false},
        {"run over", [](game::GamePlayScene& p) { p.runForFixtures().runOver = true; }, false},
        {"already big", [](game::GamePlayScene& p) { p.run().player->bigFrames = 5; }, false},
        {"flying", [](game::GamePlayScene& p) { p.runForFixtures().isFlying = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        startRun(3, 0);
        p().run().player->setPositionY(150);
        c.setup(p());
        const int bigBefore = p().run().player->bigFrames;
        hud().usePill(hud().bigButton);
        EXPECT_EQ(bolus(), c.used ? 2 : 3);
        EXPECT_EQ(p().run().player->bigFrames != bigBefore, c.used);
    }
}

TEST_F(HudTest, TheShieldButtonClicksTakesThePackOrPutsOnAShield) {
    startRun(0, 0);
    tap(game::kShieldButtonAt);
    EXPECT_EQ(effects(), std::vector<std::string>{"menu.ogg"});
    EXPECT_EQ(defense(), 2);
    EXPECT_EQ(p().run().player->shieldSprite, nullptr);
    tap(game::kShieldButtonAt);
    EXPECT_EQ(defense(), 1);
    EXPECT_NE(p().run().player->shieldSprite, nullptr);
    // A second shield is refused while one is on.
    tap(game::kShieldButtonAt);
    EXPECT_EQ(defense(), 1);
    EXPECT_EQ(effects(), (std::vector<std::string>{"menu.ogg", "menu.ogg"}));
}

class ReliveTest : public HudTest {
protected:
    // The last life goes with a pill owned and revival allowed: the window opens.
    void loseTheLastLife() {
        game::SavedState::setBool(game::saved_keys::kIsFirstRelive, false);
        startRun(1, 0);
        p().run().player->lives = 0;
        p().loseLastLife(p().run().segments.front().get());
    }
};

TEST_F(ReliveTest, TheWindowLeftAloneEndsTheRunAfter200Frames) {
    loseTheLastLife();
    ASSERT_TRUE(hud().reliveButton->isVisible());
    EXPECT_TRUE(p().isPaused());
    EXPECT_FALSE(p().run().runOver);
    engine::LogCapture log;
    frames(199);
    EXPECT_TRUE(hud().reliveButton->isVisible());
    EXPECT_FLOAT_EQ(hud().reliveTimer->getPercentage(), 0.5f);
    EXPECT_FALSE(log.contains("res - win or lose"));
    frames(1);
    EXPECT_FALSE(hud().reliveButton->isVisible());
    EXPECT_FALSE(p().isPaused());
    EXPECT_TRUE(p().run().runOver);
    EXPECT_TRUE(log.contains("res - lose"));
    EXPECT_FALSE(hud().lastRunWon);
    EXPECT_EQ(bolus(), 1);
}

TEST_F(ReliveTest, TheRevivalButtonRevivesWithAPill) {
    loseTheLastLife();
    frames(50);
    tap(game::kReliveButtonAt);
    EXPECT_EQ(effects(), (std::vector<std::string>{"menu.ogg", "addLife.ogg"}));
    EXPECT_FALSE(hud().reliveButton->isVisible());
    EXPECT_FALSE(p().isPaused());
    EXPECT_TRUE(p().run().reviving);
    EXPECT_EQ(p().run().player->getPositionY(), 190);
    EXPECT_EQ(p().run().player->lives, 3);
    EXPECT_EQ(hud().reliveTimer->getPercentage(), 100);
    EXPECT_EQ(bolus(), 0);
    // A hidden revival button does nothing, not even take a pill.
    game::SavedState::setInt("bolus", 1);
    hud().takePillRevival(hud().reliveButton);
    EXPECT_EQ(bolus(), 1);
}

} // namespace
