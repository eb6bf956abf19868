// Fireworks over a won board: at most 20, each starting along the bottom edge, each gone when its
// animation has played; none over a lost board.

#include "hud_board_support.h"

#include "engine/sprite/sprite_batch_node.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using hud_test::BoardTest;

// What the firework batch showed, frame by frame: how many fireworks arrived (a sprite not there
// the frame before), where each started, and the most on screen at once.
struct FireworkWatch {
    std::set<const engine::Node*> lastFrame;
    int arrived = 0;
    int mostAtOnce = 0;
    bool allStartedInPlace = true;
};

TEST_F(BoardTest, AWonBoardSendsUpAtMostTwentyFireworksThatRemoveThemselves) {
    for (const unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        engine::Director::shared().reset();
        std::srand(seed);
        startOn(2);
        winTheRun();
        slideTheBoardIn();
        FireworkWatch watch;
        // 60 seconds: far more chances than twenty successes need.
        for (int frame = 0; frame < 3600; ++frame) {
            frames(1);
            const auto& live = hud().fireworks()->getChildren();
            watch.mostAtOnce = std::max(watch.mostAtOnce, static_cast<int>(live.size()));
            std::set<const engine::Node*> now(live.begin(), live.end());
            for (const engine::Node* firework : live) {
                if (watch.lastFrame.count(firework) == 0) {
                    ++watch.arrived;
                    const engine::Vec2 at = firework->getPosition();
                    watch.allStartedInPlace = watch.allStartedInPlace && at.x >= 50 && at.x <= 749 &&
                                              at.y >= -99 && at.y <= 0 &&
                                              firework->getAnchorPoint() == engine::Vec2(0, 0);
                }
            }
            watch.lastFrame = std::move(now);
            EXPECT_EQ(hud().fireworksLive(), static_cast<int>(live.size()));
        }
        EXPECT_EQ(watch.arrived, 20);
        EXPECT_EQ(hud().fireworksLaunched(), 20);
        EXPECT_TRUE(watch.allStartedInPlace);
        EXPECT_GT(watch.mostAtOnce, 0);
        EXPECT_EQ(hud().fireworks()->getLocalZOrder(), 500);
        EXPECT_TRUE(hud().fireworks()->getChildren().empty()) << "a firework was left behind";
    }
}

// Each firework plays its 19 frames of 0.07 s (1.33 s, 80 frames) and is gone the frame after.
TEST_F(BoardTest, AFireworkLastsItsAnimation) {
    startOn(2);
    winTheRun();
    slideTheBoardIn();
    hud().unschedule("addFireWork");
    ASSERT_EQ(hud().fireworksLive(), 0);
    std::srand(5); // the next draw must be a multiple of 5 for a firework to go up
    int draws = 0;
    while (hud().fireworksLive() == 0 && draws < 100) {
        hud().addFireWork(0.1f);
        ++draws;
    }
    ASSERT_EQ(hud().fireworksLive(), 1);
    frames(79);
    EXPECT_EQ(hud().fireworksLive(), 1);
    frames(2);
    EXPECT_EQ(hud().fireworksLive(), 0);
}

TEST_F(BoardTest, ALostBoardHasNoFireworks) {
    startOn(2);
    loseTheRun();
    slideTheBoardIn();
    frames(1200);
    EXPECT_EQ(hud().fireworksLaunched(), 0);
    EXPECT_FALSE(hud().isScheduled("addFireWork"));
    EXPECT_TRUE(hud().fireworks()->getChildren().empty());
}

} // namespace
