// The ways out of a run: restart, next, return to the front end and the shop pushed over the run.
// Leaving a run builds a new scene through the fade and leaves nothing of the old run alive.

#include "hud_board_support.h"

#include "game/frontend/game_shop_scene.h"
#include "game/frontend/game_start_scene.h"

#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using hud_test::BoardTest;

// The fade takes 30 frames; the new scene takes over at frame 15.
constexpr int kFadeFrames = 30;

bool runningIsStartScene() {
    return dynamic_cast<game::GameStartScene*>(engine::Director::shared().getRunningScene()) != nullptr;
}

// Every node of `root`'s tree, held so that none is freed while the test looks at it.
std::vector<engine::RefPtr<engine::Node>> treeOf(engine::Node* root) {
    std::vector<engine::RefPtr<engine::Node>> nodes;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        nodes.emplace_back(node);
        for (engine::Node* child : node->getChildren()) {
            walk(child);
        }
    };
    walk(root);
    return nodes;
}

// Restart, next and return, from either board, each to the scene it names.
TEST_F(BoardTest, EachWayOutOpensItsScene) {
    struct Case {
        const char* name;
        int stage;
        bool win; // the run ends first (a won or lost board); otherwise the run is paused
        const char* item;
        int newStage; // -1: the front end
    };
    const Case cases[] = {
        {"restart from the pause board", 4, false, "pause restart", 4},
        {"return from the pause board", 4, false, "pause return", -1},
        {"restart a lost run", 6, false, "over restart", 6},
        {"next after a win", 6, true, "next", 7},
        {"next after the last stage", 23, true, "next", 23},
        {"return from the result board", 6, true, "over return", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        startOn(c.stage);
        const std::string item = c.item;
        if (item.rfind("pause", 0) == 0) {
            hud().togglePause(hud().pauseButton);
            ASSERT_TRUE(engine::Director::shared().isPaused());
        } else if (c.win) {
            winTheRun();
        } else {
            loseTheRun();
        }
        game::GamePlayMenuLayer& h = hud();
        engine::MenuItemImage* pressed = item == "pause restart"  ? h.pauseRestartItem
                                         : item == "pause return" ? h.pauseReturnItem
                                         : item == "over restart" ? h.overRestartButton
                                         : item == "next"         ? h.nextButton
                                                                  : h.overReturnButton;
        effects();
        pressed->activate();
        // The way back to the stage selection clicks twice: the button, then the cover's start.
        const std::vector<std::string> clicks = c.newStage < 0
                                                    ? std::vector<std::string>{"menu.ogg", "menu.ogg"}
                                                    : std::vector<std::string>{"menu.ogg"};
        EXPECT_EQ(effects(), clicks);
        EXPECT_FALSE(engine::Director::shared().isPaused()) << "the engine runs again for the fade";
        engine::Scene* old = engine::Director::shared().getRunningScene();
        frames(kFadeFrames / 2 - 1);
        EXPECT_EQ(engine::Director::shared().getRunningScene(), old) << "the old run shows until halfway";
        frames(kFadeFrames / 2 + 1);
        EXPECT_FALSE(engine::Director::shared().isInTransition());
        if (c.newStage < 0) {
            EXPECT_TRUE(runningIsStartScene());
        } else {
            ASSERT_NE(play(), nullptr);
            EXPECT_EQ(play()->run().stageIndex, c.newStage);
            EXPECT_FALSE(play()->run().runOver);
            EXPECT_FALSE(hud().boardShown);
        }
    }
}

// While the tutorial runs, restart and return do nothing, not even click.
TEST_F(BoardTest, TheTutorialCannotBeLeft) {
    startRun(1, 1, true);
    ASSERT_TRUE(p().run().tutorialActive);
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    hud().restart(hud().pauseRestartItem);
    hud().returnMain(hud().pauseReturnItem);
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(engine::Director::shared().isInTransition());
    frames(40);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), scene);
}

// A run left in the middle of a pill revival and of a won board's fireworks: from the moment the
// player chooses, the old run stands still (no sound, no gold), and once the new scene has taken
// over none of its nodes has an action, an update or a timer left.
TEST_F(BoardTest, LeavingARunLeavesNothingOfItAlive) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "won board with fireworks" : "revival under way");
        engine::Director::shared().reset();
        startOn(2, 1);
        if (win) {
            winTheRun();
            slideTheBoardIn();
            frames(60); // fireworks going up
        } else {
            p().runForFixtures().reviving = true;
            p().startPillRevival(); // "addLife.ogg" again 1.3 s later
            frames(10);
            hud().togglePause(hud().pauseButton);
        }
        const int money = hud_test::BoardTest::money();
        std::vector<engine::RefPtr<engine::Node>> old = treeOf(engine::Director::shared().getRunningScene());
        effects();
        hud().restart(hud().pauseRestartItem);
        EXPECT_EQ(effects(), std::vector<std::string>{"menu.ogg"});
        frames(kFadeFrames / 2);
        EXPECT_TRUE(effects().empty()) << "the old run made no sound under the fade";
        EXPECT_EQ(hud_test::BoardTest::money(), money);
        ASSERT_NE(engine::Director::shared().getRunningScene(), old.front().get());
        for (const engine::RefPtr<engine::Node>& node : old) {
            EXPECT_EQ(engine::ActionManager::shared().getNumberOfRunningActionsInTarget(node.get()), 0u);
            const std::size_t scheduled = engine::Scheduler::shared().size();
            engine::Scheduler::shared().unscheduleAllForTarget(node.get());
            EXPECT_EQ(engine::Scheduler::shared().size(), scheduled) << "a timer or update of the old run";
        }
        old.clear();
        frames(200);
        for (const std::string& sound : effects()) {
            EXPECT_NE(sound, "addLife.ogg");
            EXPECT_NE(sound, "win.ogg");
        }
        EXPECT_EQ(play()->run().stageIndex, 2);
    }
}

// The shop goes over the run, which waits underneath and goes on from the frame it left.
TEST_F(BoardTest, TheShopWaitsOverTheRun) {
    startOn(1);
    frames(5);
    engine::Scene* run = engine::Director::shared().getRunningScene();
    tap(730, 440);
    frames(1);
    engine::Scene* shop = engine::Director::shared().getRunningScene();
    ASSERT_NE(shop, run);
    ASSERT_EQ(shop->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<game::GameShopScene*>(shop->getChildren().front()), nullptr);
    game::GamePlayScene* layer = dynamic_cast<game::GamePlayScene*>(run->getChildByTag(game::kPlayLayerTag));
    const int frameCount = layer->run().frameCount;
    const float x = layer->run().segments.front()->getPositionX();
    frames(120);
    EXPECT_EQ(layer->run().frameCount, frameCount);
    EXPECT_EQ(layer->run().segments.front()->getPositionX(), x);
    engine::Director::shared().popScene();
    frames(1);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), run);
    frames(1);
    EXPECT_EQ(layer->run().frameCount, frameCount + 1);
}

} // namespace
