// The desktop keys on the boards, pressed through the platform as the keyboard would: P pauses and
// continues, Enter, Space and Esc answer the pause board, Enter and Space the result board's default.

#include "game/app/desktop_controls.h"

#include "hud_board_support.h"

#include "engine/platform/platform.h"
#include "engine/scene/director.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class BoardKeysTest : public hud_test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        ASSERT_TRUE(platform_.start());
        game::bindDesktopControls(*platform_);
    }
    void TearDown() override {
        platform_.stop();
        BoardTest::TearDown();
    }
    void press(engine::Key key) { platform_.press(key); }
    static bool paused() { return engine::Director::shared().isPaused(); }

    game_test::HeadlessPlatform platform_;
};

TEST_F(BoardKeysTest, PTogglesPauseAndThePauseBoardAnswersEnterSpaceAndEsc) {
    startOn(1);
    for (const engine::Key key :
         {engine::Key::P, engine::Key::Enter, engine::Key::Space, engine::Key::Escape}) {
        press(engine::Key::P);
        ASSERT_TRUE(paused());
        ASSERT_TRUE(hud().pauseBoard->isVisible());
        const int jumps = p().run().player->jumpCount;
        press(key);
        EXPECT_FALSE(paused());
        EXPECT_FALSE(hud().pauseBoard->isVisible());
        EXPECT_TRUE(hud().hudMenu->isVisible());
        EXPECT_EQ(p().run().player->jumpCount, jumps) << "the key was the board's, not a jump";
        EXPECT_EQ(engine::TouchDispatcher::shared().activeTouchCount(), 0u);
    }
    // The run's other keys do nothing on the pause board: Up would press its return item.
    press(engine::Key::P);
    for (const engine::Key key : {engine::Key::Up, engine::Key::X, engine::Key::LeftCtrl, engine::Key::Z}) {
        press(key);
    }
    EXPECT_TRUE(paused());
    EXPECT_FALSE(engine::Director::shared().isInTransition());
    EXPECT_EQ(engine::TouchDispatcher::shared().activeTouchCount(), 0u);
    press(engine::Key::P);
    EXPECT_FALSE(paused());

    // Without a board, Space is the jump again and Esc the back key.
    press(engine::Key::Space);
    EXPECT_EQ(p().run().player->jumpCount, 1);
    press(engine::Key::Escape);
    EXPECT_FALSE(paused());
}

// Enter or Space press the result board's default: next after a win, restart after a loss.
TEST_F(BoardKeysTest, EnterAndSpacePressTheResultBoardsDefault) {
    struct Case {
        engine::Key key;
        bool win;
        int newStage;
    };
    for (const Case c : {Case{engine::Key::Enter, true, 8}, Case{engine::Key::Space, true, 8},
                         Case{engine::Key::Enter, false, 7}, Case{engine::Key::Space, false, 7}}) {
        SCOPED_TRACE(c.win ? "won" : "lost");
        engine::Director::shared().reset();
        startOn(7);
        if (c.win) {
            winTheRun();
        } else {
            loseTheRun();
        }
        frames(20); // while the board slides
        press(c.key);
        EXPECT_TRUE(engine::Director::shared().isInTransition());
        frames(30);
        ASSERT_NE(play(), nullptr);
        EXPECT_EQ(play()->run().stageIndex, c.newStage);
    }
}

// P on a finished run or in the tutorial is the pause button pressed then: a click and nothing else.
TEST_F(BoardKeysTest, PIsRefusedWhereThePauseButtonIs) {
    startRun(1, 1, true);
    effects();
    press(engine::Key::P);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(hud().pauseBoard->isVisible());
    EXPECT_EQ(effects(), std::vector<std::string>{"menu.ogg"});
}

} // namespace
