// The desktop's keys on the front end (through the platform, as the keyboard sends them) and the
// desktop's in-game about and more-games boards.

#include "frontend_cover_support.h"

#include "game/app/desktop_bridge.h"
#include "game/app/desktop_controls.h"
#include "game/app/notice_board.h"
#include "game/app/second_copy.h"
#include "game/play/game_play_scene.h"

#include "engine/platform/platform.h"

namespace {

using engine::Key;
using front_test::FrontTest;

class FrontKeysTest : public game_test::WithDesktopControls<FrontTest> {
protected:
    // The desktop bridge, whose pages are boards drawn in the game.
    void useDesktopBridge() {
        game::PlatformBridge::setBackend(game::makeDesktopBridge(
            {.quit = [] {}, .notice = [](const std::string& picture) { game::NoticeBoard::show(picture); }}));
    }
    game::NoticeBoard* openBoard() {
        for (engine::Node* child : scene_->getChildren()) {
            if (auto* board = dynamic_cast<game::NoticeBoard*>(child);
                board != nullptr && !board->isClosed()) {
                return board;
            }
        }
        return nullptr;
    }
};

TEST_F(FrontKeysTest, EnterStartsOnTheCoverAndConfirmsItsPanel) {
    openCover();
    // The arrows only move the menu focus on the cover: Up does not press the settings button under
    // the run's jump control, and nothing clicks.
    for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right}) {
        press(key);
    }
    frames(20);
    EXPECT_EQ(cover().settingsButton->getRotation(), 0);
    EXPECT_TRUE(effects().empty());
    EXPECT_NE(engine::MenuFocus::shared().focusedItem(), nullptr);
    // Without a focus, Enter is the start button.
    engine::MenuFocus::shared().clear();
    press(Key::Enter);
    EXPECT_FALSE(cover().mainMenu->isEnabled());
    EXPECT_TRUE(stage().isOpen());
    frames(31);
    tap(700, 400); // return
    EXPECT_TRUE(cover().mainMenu->isEnabled());
    frames(31);

    // The version notice's single button.
    tap(150, 175);
    press(Key::Enter);
    EXPECT_FALSE(cover().versionPanelOpen);
    EXPECT_FALSE(engine::Director::shared().hasEnded());
    EXPECT_FALSE(stage().isOpen()) << "Enter under a panel does not start";

    // Esc is the back key; Enter confirms the quit question it asks.
    press(Key::Escape);
    EXPECT_TRUE(cover().quitPanelOpen);
    press(Key::Enter);
    EXPECT_TRUE(engine::Director::shared().hasEnded());
}

TEST_F(FrontKeysTest, ArrowsMoveTheChoiceBetweenOfferedMarkersAndEnterStartsIt) {
    // Stops at (100, 300), (250, 200) and (400, 100): a line down to the right.
    useResources({"three_stops"});
    game::SavedState::setInt(game::saved_keys::kTaskIndex, 3);
    struct Case {
        int from;
        Key key;
        int to;
    };
    const Case cases[] = {
        {3, Key::Left, 2}, {3, Key::Up, 2},    {3, Key::Right, 3}, {3, Key::Down, 3},
        {2, Key::Left, 1}, {2, Key::Right, 3}, {2, Key::Up, 1},    {2, Key::Down, 3},
        {1, Key::Left, 1}, {1, Key::Right, 2}, {1, Key::Up, 1},    {1, Key::Down, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        openCover();
        press(Key::Enter);
        frames(31);
        if (c.from != 3) {
            tap(marker(c.from)->getPosition() + engine::Vec2(0, 10));
        }
        effects();
        press(c.key);
        EXPECT_EQ(stage().chosenTask, c.to);
        EXPECT_EQ(stage().taskPicture(), "task" + std::to_string(c.to) + ".png");
        EXPECT_EQ(stage().taskBoard->getPosition(), marker(c.to)->getPosition() + engine::Vec2(0, 20));
        // A move clicks like a tap on the marker; no marker that way, no sound.
        EXPECT_EQ(effects().size(), c.from != c.to ? 1u : 0u);
        // The arrows are not the run's controls here: Up presses no jump control, and the cover
        // under the selection hears nothing.
        EXPECT_EQ(cover().settingsButton->getRotation(), 0);
    }
    press(Key::Enter);
    frames(30);
    engine::Scene* run = engine::Director::shared().getRunningScene();
    ASSERT_NE(run, nullptr);
    auto* play = dynamic_cast<game::GamePlayScene*>(run->getChildByTag(game::kPlayLayerTag));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->run().stageIndex, 1);
}

// On the stage selection Esc is its return button (the desktop's back), while the Android back key
// keeps doing nothing there; once returned, the selection takes no key.
TEST_F(FrontKeysTest, EscIsTheSelectionsReturnAndTheSelectionTakesNoKeyOnceReturned) {
    game::SavedState::setInt(game::saved_keys::kTaskIndex, 24);
    openCover();
    press(Key::Enter);
    frames(31);
    back();
    frames(31);
    EXPECT_TRUE(stage().isOpen()) << "the Android back key does nothing on the selection";
    EXPECT_EQ(stage().getPositionX(), 0);
    EXPECT_FALSE(cover().quitPanelOpen);
    press(Key::Left);
    EXPECT_NE(stage().chosenTask, 24);
    effects();
    press(Key::Escape);
    EXPECT_EQ(effects(), std::vector<std::string>{"menu.ogg"});
    EXPECT_FALSE(cover().quitPanelOpen) << "Esc was the selection's, not the cover's back key";
    frames(31);
    EXPECT_FALSE(stage().isOpen());
    EXPECT_EQ(stage().getPositionX(), 800);
    EXPECT_TRUE(cover().mainMenu->isEnabled());
    // Back on the cover, Enter starts again (the selection, its key handling still on, lets it by),
    // and the newest stage is chosen once more.
    press(Key::Enter);
    EXPECT_TRUE(stage().isOpen());
    EXPECT_EQ(stage().chosenTask, 24);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), scene_.get());
}

TEST_F(FrontKeysTest, TheAboutAndMoreGamesBoardsShowInTheGameAndCloseByClickEnterOrEsc) {
    useDesktopBridge();
    openCover();
    struct Case {
        engine::Vec2 button;
        const char* picture;
        const char* closeBy;
    };
    const Case cases[] = {
        {{150, 130}, "aboutNotice.png", "click"},
        {{150, 85}, "moreGamesNotice.png", "enter"},
        {{150, 130}, "aboutNotice.png", "escape"},
        {{150, 85}, "moreGamesNotice.png", "back key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeBy);
        tap(c.button);
        game::NoticeBoard* board = openBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->picture(), c.picture);
        EXPECT_EQ(board->getLocalZOrder(), game::NoticeBoard::kZOrder);
        EXPECT_FALSE(cover().isKeypadEnabled());
        frames(1);
        const std::string closeBy = c.closeBy;
        if (closeBy == "click") {
            // Right on the start button: the board takes the click, the button never hears it.
            tap(150, 220);
        } else if (closeBy == "enter") {
            press(Key::Enter);
        } else if (closeBy == "escape") {
            press(Key::Escape);
        } else {
            back();
        }
        EXPECT_EQ(openBoard(), nullptr);
        EXPECT_FALSE(stage().isOpen());
        EXPECT_FALSE(cover().quitPanelOpen);
        EXPECT_TRUE(cover().isKeypadEnabled());
        EXPECT_TRUE(cover().mainMenu->isEnabled());
        frames(1);
        EXPECT_EQ(scene_->getChildrenCount(), 3u) << "the closed board leaves at the next frame";
    }
    // With the board gone, the keys are the cover's again.
    press(Key::Escape);
    EXPECT_TRUE(cover().quitPanelOpen);
}

// A second copy of the game on a held save shows nothing but its board, drawn in the game (no
// system message box, which a fresh machine may have no program for), and quits once it is closed.
TEST_F(FrontKeysTest, ASecondCopyShowsOnlyTheAlreadyRunningBoardAndQuitsWhenItIsClosed) {
    for (const char* closeBy : {"click", "enter", "escape"}) {
        SCOPED_TRACE(closeBy);
        engine::Director::shared().reset();
        int quits = 0;
        game::showAlreadyRunning(JADE_RES_DIR, [&quits] { ++quits; });
        engine::Scene* shown = engine::Director::shared().getRunningScene();
        ASSERT_NE(shown, nullptr);
        // A still picture and the board: nothing of the game runs under it.
        ASSERT_EQ(shown->getChildrenCount(), 2u);
        EXPECT_NE(dynamic_cast<engine::Sprite*>(shown->getChildren()[0]), nullptr);
        auto* board = dynamic_cast<game::NoticeBoard*>(shown->getChildren()[1]);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->picture(), game::kAlreadyRunningNotice);
        EXPECT_TRUE(engine::ResourcePaths::shared().exists(game::kAlreadyRunningNotice));
        frames(1);
        EXPECT_EQ(quits, 0);
        const std::string how = closeBy;
        if (how == "click") {
            tap(400, 240);
        } else {
            press(how == "enter" ? Key::Enter : Key::Escape);
        }
        frames(2);
        EXPECT_EQ(quits, 1);
        press(Key::Enter);
        tap(400, 240);
        EXPECT_EQ(quits, 1) << "the board quits once";
    }
}

} // namespace
