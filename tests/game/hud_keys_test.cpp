// The desktop keys on the boards, pressed through the platform as the keyboard would: P pauses and
// continues, Enter, Space and Esc answer the pause board, Enter and Space the result board's default.

#include "hud_keys_support.h"

#include <string>
#include <vector>

namespace {

using hud_test::BoardKeysTest;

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

    // Without a board, Space is the jump again.
    press(engine::Key::Space);
    EXPECT_EQ(p().run().player->jumpCount, 1);
}

// On the desktop Esc is the pause key of a run, as P is, and continues from the pause board; so are
// Backspace and the pad's B, the other inputs of the back action. The Android back key is not the
// desktop's: it reaches the layers as the back key, which a run has no use for.
TEST_F(BoardKeysTest, EscPausesARunAndContinuesItAndTheAndroidBackKeyDoesNot) {
    startOn(1);
    for (const char* name : {"escape", "backspace"}) {
        SCOPED_TRACE(name);
        const engine::InputCode input = *engine::keyFromName(name);
        press(input);
        EXPECT_TRUE(paused());
        EXPECT_TRUE(hud().pauseBoard->isVisible());
        press(input);
        EXPECT_FALSE(paused());
        EXPECT_FALSE(hud().pauseBoard->isVisible());
    }
    press(*engine::padFromName("b"));
    EXPECT_TRUE(paused());
    press(*engine::padFromName("b"));
    EXPECT_FALSE(paused());

    // The entry point of the Android library hands its back key to the layers.
    engine::TouchDispatcher::shared().keyBackClicked();
    frames(1);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(hud().pauseBoard->isVisible());
}

// A paused run takes no play input: a click on the pause board's empty part (right of the middle,
// where a tap on the run jumps) neither jumps nor counts, so the runner does not jump on continue.
// The revival window, which holds the run in the same way, is no different.
TEST_F(BoardKeysTest, APausedRunTakesNoPlayInput) {
    startOn(1, 1);
    press(engine::Key::P);
    ASSERT_TRUE(paused());
    effects();
    for (const engine::Vec2 at : {engine::Vec2(450, 240), engine::Vec2(780, 20), engine::Vec2(100, 240)}) {
        tap(at.x, at.y);
    }
    EXPECT_EQ(p().run().player->jumpCount, 0);
    EXPECT_TRUE(effects().empty());
    press(engine::Key::P);
    frames(5);
    EXPECT_EQ(p().run().player->jumpCount, 0);
    EXPECT_EQ(p().run().player->getPositionY(), hud_test::kGround);

    // The revival window.
    game::SavedState::setBool(game::saved_keys::kIsFirstRelive, false);
    p().run().player->lives = 0;
    p().loseLastLife(p().run().segments.front().get());
    ASSERT_TRUE(hud().reliveButton->isVisible());
    effects();
    tap(game::kJumpButtonAt);
    EXPECT_EQ(p().run().player->jumpCount, 0);
    EXPECT_TRUE(effects().empty());
}

// Players mash jump while they fall: while the pet carries the runner back, Jump (Space, the pad's
// A, Enter) stays the jump, which does nothing then, and never presses a button of the HUD.
TEST_F(BoardKeysTest, JumpingWhileThePetCarriesTheRunnerPressesNoButton) {
    for (const char* name : {"space", "return"}) {
        SCOPED_TRACE(name);
        engine::Director::shared().reset();
        game::SavedState::setBool(game::saved_keys::kIsPetHava, true);
        startOn(1);
        ASSERT_NE(p().run().player->petSprite, nullptr);
        p().runForFixtures().reviving = true;
        p().startPetRescue();
        frames(1);
        // Each press is looked at: a second one could undo what the one before did.
        for (const engine::InputCode input :
             {*engine::keyFromName(name), *engine::keyFromName(name), *engine::keyFromName(name),
              *engine::padFromName("a"), *engine::padFromName("a")}) {
            press(input);
            ASSERT_FALSE(paused());
            ASSERT_FALSE(hud().pauseBoard->isVisible());
            ASSERT_FALSE(engine::Director::shared().isInTransition());
            ASSERT_TRUE(p().run().reviving);
        }
    }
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
