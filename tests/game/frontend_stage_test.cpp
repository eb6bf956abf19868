// The stage selection: markers from "choose.tmx" and "taskIndex", the task board, start, return and
// shop, and the way back from a run, on real start scenes.

#include "frontend_cover_support.h"

#include "game/frontend/game_shop_scene.h"
#include "game/play/game_play_scene.h"

#include <climits>
#include <cstdio>
#include <functional>

namespace {

using front_test::FrontTest;
using front_test::pictureOf;

// The centres of the selection's return, start and shop buttons in design points. They hold only
// while the selection stands at x 0, so a tap on them has to come after it has opened.
constexpr engine::Vec2 kReturn{700, 400};
constexpr engine::Vec2 kStartRun{606, 60};
constexpr engine::Vec2 kShop{430, 60};
// The fade into a run lasts 30 frames; the run is on screen from its 15th.
constexpr int kFadeFrames = 30;

// Takes the stage's number counted from 1, as `chosenTask` does, and not the run's index: stage 5
// gives "task5.png" but runs as index 4.
std::string taskPicture(int stage) {
    return "task" + std::to_string(stage) + ".png";
}

// The stage index of the run on screen, or -1 when none is.
int runningStageIndex() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    // A missing child and a play layer of another type both end as null here, so the start scene
    // reads as -1. No real run can have that value, since run indices start at 0.
    auto* play = scene != nullptr
                     ? dynamic_cast<game::GamePlayScene*>(scene->getChildByTag(game::kPlayLayerTag))
                     : nullptr;
    return play != nullptr ? play->run().stageIndex : -1;
}

// Helpers shared by the cases below. Markers, `chosenTask` and the saved "taskIndex" count from 1
// with 0 for no choice, while a run's stage index counts from 0.
class StageTest : public FrontTest {
protected:
    // The board stands 20 points above the marker it belongs to.
    void expectBoardOver(int stage) {
        // `this->` is needed because the parameter `stage` hides the fixture's function of the
        // same name.
        EXPECT_EQ(this->stage().taskBoard->getPosition(), marker(stage)->getPosition() + engine::Vec2(0, 20));
    }
    // Gives the task picture only when the board has exactly one child. An empty board gives an
    // empty string, and so would a board on which a second picture had been stacked over the
    // first.
    std::string boardPicture() {
        const auto& children = stage().taskBoard->getChildren();
        return children.size() == 1 ? pictureOf(dynamic_cast<engine::Sprite*>(children[0])) : std::string();
    }
    // Waits out the whole fade, so that `runningStageIndex` is asked about the run and not about a
    // scene still fading.
    void startRun() {
        tap(kStartRun);
        frames(kFadeFrames);
    }
};

TEST_F(StageTest, WaitsOffScreenWithThePulsingBoardAndNoMarker) {
    openCover();
    EXPECT_EQ(stage().getPositionX(), 800);
    EXPECT_EQ(stage().getChildren()[0], static_cast<engine::Node*>(stage().stageMap));
    EXPECT_EQ(stage().chosenTask, 0);
    EXPECT_EQ(stage().markerCount(), 0);
    EXPECT_EQ(stage().taskBoard->getAnchorPoint(), engine::Vec2(0, 0));
    // The pulse, from the scene's first frame: 1.2 after 0.2 s, 1.0 again after 0.4 s.
    frames(13);
    // The first frame shows the action's start, so 0.2 s takes 13 frames: one for the start and 12
    // of 1/60 s. The way back to 1.0 needs only 12 more.
    EXPECT_FLOAT_EQ(stage().taskBoard->getScale(), 1.2f);
    frames(12);
    EXPECT_FLOAT_EQ(stage().taskBoard->getScale(), 1.0f);
}

TEST_F(StageTest, OffersStagesOneToTaskIndexWithTheNewestChosen) {
    struct Case {
        int taskIndex;
    };
    // One stage, some of them, and all 24. Each round stores the value before it opens a new
    // cover, because the markers are built from the save.
    for (const Case c : {Case{1}, Case{5}, Case{24}}) {
        SCOPED_TRACE("taskIndex " + std::to_string(c.taskIndex));
        game::SavedState::setInt(game::saved_keys::kTaskIndex, c.taskIndex);
        openCover();
        openSelection();
        EXPECT_EQ(stage().getPositionX(), 0);
        std::vector<int> expected;
        for (int n = 1; n <= c.taskIndex; ++n) {
            expected.push_back(n);
        }
        EXPECT_EQ(markers(), expected);
        const engine::TmxObjectGroup* group = stage().stageMap->getObjectGroup("task");
        ASSERT_NE(group, nullptr);
        for (int n = 1; n <= c.taskIndex; ++n) {
            // Marker n belongs to the n-th object of the map's "task" group, found by its order
            // there. The object's coordinates are cut to whole points, so an x of 100.7 would
            // place the marker at 100.
            const engine::TmxObject& object = group->objects[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(marker(n)->getPosition(), engine::Vec2(static_cast<float>(static_cast<int>(object.x)),
                                                             static_cast<float>(static_cast<int>(object.y))));
            EXPECT_EQ(marker(n)->getAnchorPoint(), engine::Vec2(0.5f, 0.1f));
            EXPECT_EQ(pictureOf(marker(n)->getNormalImage()),
                      n == c.taskIndex ? "contentIndex.png" : "index.png");
        }
        EXPECT_EQ(stage().chosenTask, c.taskIndex);
        EXPECT_EQ(stage().newestTask(), c.taskIndex);
        expectBoardOver(c.taskIndex);
        EXPECT_EQ(boardPicture(), taskPicture(c.taskIndex));
        // The picture's place is relative to the board, so it is the same for every stage.
        EXPECT_EQ(stage().taskContent->getPosition(), engine::Vec2(82, 35));
        // The three buttons and the markers.
        EXPECT_EQ(stage().stageMenu->getChildrenCount(), 3u + static_cast<std::size_t>(c.taskIndex));

        startRun();
        EXPECT_EQ(runningStageIndex(), c.taskIndex - 1);
        EXPECT_TRUE(log_.contains("Enter GameStageLayer::choose start"));
    }
}

// A saved "taskIndex" below 1 (edited by hand, or stored as another type and read as 0) still
// offers the first stage, chosen, and "Go!" runs it.
TEST_F(StageTest, ATaskIndexBelowOneOffersTheFirstStage) {
    struct Case {
        const char* name;
        // A function and not a number, because the last case has to store a bool under a key that
        // is read as an int.
        std::function<void()> store;
    };
    const Case cases[] = {
        {"0", [] { game::SavedState::setInt(game::saved_keys::kTaskIndex, 0); }},
        {"-3", [] { game::SavedState::setInt(game::saved_keys::kTaskIndex, -3); }},
        {"the lowest int", [] { game::SavedState::setInt(game::saved_keys::kTaskIndex, INT_MIN); }},
        {"a flag", [] { game::SavedState::setBool(game::saved_keys::kTaskIndex, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        openCover();
        openSelection();
        EXPECT_EQ(markers(), std::vector<int>{1});
        EXPECT_EQ(stage().chosenTask, 1);
        EXPECT_EQ(pictureOf(marker(1)->getNormalImage()), "contentIndex.png");
        EXPECT_EQ(boardPicture(), taskPicture(1));
        startRun();
        EXPECT_EQ(runningStageIndex(), 0);
    }
}

// With 5 stages offered, stage 2 is neither the newest nor the first, so index 1 can come only
// from the tap.
TEST_F(StageTest, ATappedMarkerIsTheStageThatStarts) {
    game::SavedState::setInt(game::saved_keys::kTaskIndex, 5);
    openCover();
    openSelection();
    // A marker's anchor is at 0.1 of its height, so its position lies close to the lower edge.
    // Pressing 10 points higher lands inside the picture.
    tap(marker(2)->getPosition() + engine::Vec2(0, 10));
    EXPECT_EQ(effects(), std::vector<std::string>{"menu.ogg"});
    EXPECT_EQ(stage().chosenTask, 2);
    expectBoardOver(2);
    EXPECT_EQ(boardPicture(), taskPicture(2));
    // The newest stage keeps its picture; the board marks the chosen one.
    EXPECT_EQ(pictureOf(marker(5)->getNormalImage()), "contentIndex.png");
    EXPECT_EQ(pictureOf(marker(2)->getNormalImage()), "index.png");
    startRun();
    EXPECT_EQ(runningStageIndex(), 1);
}

TEST_F(StageTest, ReturnThenStartAgainRebuildsOnTheNewestStage) {
    game::SavedState::setInt(game::saved_keys::kTaskIndex, 5);
    openCover();
    openSelection();
    // Choosing stage 3 first shows that the rebuild drops an old choice: afterwards the newest
    // stage, 6, is chosen.
    tap(marker(3)->getPosition() + engine::Vec2(0, 10));
    tap(kReturn);
    frames(31);
    EXPECT_EQ(stage().getPositionX(), 800);
    EXPECT_TRUE(cover().mainMenu->isEnabled());
    // Won meanwhile: the rebuild reads the store again.
    game::SavedState::setInt(game::saved_keys::kTaskIndex, 6);
    openSelection();
    EXPECT_EQ(markers(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(stage().chosenTask, 6);
    expectBoardOver(6);
    EXPECT_EQ(boardPicture(), taskPicture(6));
    // The rebuild must replace the board's picture and not add another. The count tells a leftover
    // picture apart from a wrong one.
    EXPECT_EQ(stage().taskBoard->getChildrenCount(), 1u);
}

TEST_F(StageTest, AMapWithFewerStopsThanAskedForOffersThemAllAndChoosesNone) {
    useResources({"three_stops"});
    struct Case {
        int taskIndex;
        std::vector<int> markers;
        int chosen;
    };
    // A choice is made only if the newest stage has a marker. With three stops, "taskIndex" 3
    // chooses 3, but 5 still gives three markers and leaves `chosenTask` at 0.
    const Case cases[] = {
        {2, {1, 2}, 2},
        {3, {1, 2, 3}, 3},
        {5, {1, 2, 3}, 0},
        {24, {1, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("taskIndex " + std::to_string(c.taskIndex));
        game::SavedState::setInt(game::saved_keys::kTaskIndex, c.taskIndex);
        openCover();
        openSelection();
        EXPECT_EQ(markers(), c.markers);
        EXPECT_EQ(marker(1)->getPosition(), engine::Vec2(100, 300));
        EXPECT_EQ(stage().chosenTask, c.chosen);
        // Even with nothing chosen the board moves to the last marker, here the third, and stays
        // empty.
        expectBoardOver(c.markers.back());
        if (c.chosen == 0) {
            EXPECT_EQ(stage().newestTask(), 0);
            EXPECT_EQ(boardPicture(), "");
            // With no stage chosen, start only clicks.
            tap(kStartRun);
            EXPECT_EQ(effects(), std::vector<std::string>{"menu.ogg"});
            frames(kFadeFrames);
            EXPECT_EQ(runningStageIndex(), -1);
            EXPECT_EQ(engine::Director::shared().getRunningScene(), scene_.get());
            // A tapped marker is chosen, and starts.
            tap(marker(3)->getPosition() + engine::Vec2(0, 10));
            // The tap alone ends the state without a choice: it sets `chosenTask` and fills the
            // board, and start then runs index 2.
            EXPECT_EQ(stage().chosenTask, 3);
            EXPECT_EQ(boardPicture(), taskPicture(3));
            startRun();
            EXPECT_EQ(runningStageIndex(), 2);
        }
    }
    // The third stop stands at its x read as an integer.
    game::SavedState::setInt(game::saved_keys::kTaskIndex, 3);
    openCover();
    openSelection();
    EXPECT_EQ(marker(3)->getPosition(), engine::Vec2(400, 100));
}

TEST_F(StageTest, ARunIsOnlyEverGivenAStageIndexFromZeroToTwentyThree) {
    // Saves the game never writes: "taskIndex" beyond the 24 stages (below 1 offers the first stage).
    struct Case {
        int taskIndex;
        int markers;
    };
    // Both values pass the map's 24 stops, so every stop gets a marker and none is chosen. Start
    // must then not hand on 24 or 999 as an index.
    for (const Case c : {Case{25, 24}, Case{1000, 24}}) {
        SCOPED_TRACE("taskIndex " + std::to_string(c.taskIndex));
        game::SavedState::setInt(game::saved_keys::kTaskIndex, c.taskIndex);
        openCover();
        openSelection();
        EXPECT_EQ(stage().markerCount(), c.markers);
        EXPECT_EQ(stage().chosenTask, 0);
        tap(kStartRun);
        frames(kFadeFrames);
        EXPECT_EQ(runningStageIndex(), -1);
        if (c.markers == 24) {
            tap(marker(24)->getPosition() + engine::Vec2(0, 10));
            startRun();
            // The last marker gives the highest index a run may get, 24 - 1 = 23.
            EXPECT_EQ(runningStageIndex(), 23);
        }
    }
}

TEST_F(StageTest, TheShopGoesOverTheSelectionAndLeavesItAsItWas) {
    game::SavedState::setInt(game::saved_keys::kTaskIndex, 5);
    openCover();
    openSelection();
    // Stage 2 is chosen on purpose: a rebuild on return would choose 5 again, so finding 2
    // afterwards proves the selection was left alone.
    tap(marker(2)->getPosition() + engine::Vec2(0, 10));
    // Takes away the marker's click, so that the empty list checked below speaks for the shop
    // button alone.
    effects();
    tap(kShop);
    frames(1);
    engine::Scene* shop = engine::Director::shared().getRunningScene();
    ASSERT_NE(shop, scene_.get());
    // Asserted and not merely expected, because the next line reads the first child.
    ASSERT_EQ(shop->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<game::GameShopScene*>(shop->getChildren()[0]), nullptr);
    EXPECT_TRUE(effects().empty());

    // Popped through the director, so the case does not depend on the shop's own return button.
    // The frame after it lets the change of scene take effect.
    engine::Director::shared().popScene();
    frames(1);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), scene_.get());
    EXPECT_EQ(stage().getPositionX(), 0);
    EXPECT_EQ(stage().chosenTask, 2);
    expectBoardOver(2);
    EXPECT_EQ(markers(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// The HUD's way back from a run: a new start scene, opened on the selection before it runs.
TEST_F(StageTest, TheWayBackFromARunOpensANewSceneOnTheSelectionWithTheNewestStageChosen) {
    game::SavedState::setInt(game::saved_keys::kTaskIndex, 4);
    // Index 3 is the run of stage 4, the newest one in this save.
    engine::Director::shared().runWithScene(game::GamePlayScene::GameScene(3));
    frames(5);
    game::GameStartScene* scene = game::GameStartScene::create();
    // `openCover` is not used here, so the case sets `scene_` itself before it asks `stage()` and
    // `cover()` about the new scene.
    scene_ = engine::RefPtr<game::GameStartScene>(scene);
    // Called before the scene is shown, so the selection is already open when the fade reveals it.
    scene->coverLayer->start(nullptr);
    engine::Director::shared().replaceSceneWithFade(scene, 0.5f);
    // The 0.5 s fade takes 30 frames; the 20 beyond it leave room for the new scene to become the
    // running one.
    frames(kFadeFrames + 20);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), scene);
    EXPECT_EQ(stage().getPositionX(), 0);
    EXPECT_EQ(stage().chosenTask, 4);
    EXPECT_EQ(boardPicture(), taskPicture(4));
    EXPECT_FALSE(cover().mainMenu->isEnabled());
    EXPECT_FALSE(cover().isKeypadEnabled());
    tap(kReturn);
    // The cover answers again on the press itself, without the 31 frames that the return is given
    // above.
    EXPECT_TRUE(cover().mainMenu->isEnabled());
}

} // namespace
