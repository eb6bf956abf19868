// A player with nothing but a gamepad: SDL's virtual joystick drives a run through the desktop
// controls, headless, exactly as a plugged-in pad would.
#include "game/app/desktop_controls.h"
#include "game/app/first_scene.h"
#include "game/core/game_clock.h"
#include "game/frontend/game_stage_layer.h"
#include "game/frontend/game_start_scene.h"
#include "game/hud/game_play_menu_layer.h"

#include "../engine/virtual_pad.h"
#include "play_test_support.h"

#include "engine/platform/platform.h"
#include "engine/ui/menu_focus.h"
#include "engine/ui/menu_item_image.h"

namespace {

class GamepadRunTest : public game_test::WithDesktopControls<play_test::PlayTest, true> {
protected:
    // One press of a pad button: down for a frame, up for a frame.
    void press(engine::test::VirtualPad& pad, SDL_GameControllerButton button) {
        pad.set(button, true);
        platform_->stepFrames(1);
        pad.set(button, false);
        platform_->stepFrames(1);
    }
    game::GamePlayMenuLayer* hud() const {
        return dynamic_cast<game::GamePlayMenuLayer*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kHudLayerTag));
    }
};

TEST_F(GamepadRunTest, APadJumpsAttacksPausesAndResumesARun) {
    startStage(0);
    engine::test::VirtualPad pad;
    platform_->stepFrames(30);
    EXPECT_EQ(game::currentControlContext(), engine::ControlContext::Play);

    const int jumpsBefore = player()->jumpCount;
    press(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_GT(player()->jumpCount, jumpsBefore) << "A jumps";

    engine::LogCapture attackLog;
    press(pad, SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(attackLog.contains("100 75"))
        << "X presses the attack control" << ::testing::PrintToString(attackLog.lines());

    // Start pauses: the HUD answers the pause action (P) with its pause board.
    const int jumps = player()->jumpCount;
    press(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(engine::Director::shared().isPaused()) << "Start pauses";
    ASSERT_TRUE(hud()->getChildByTag(game::kPauseBoardTag)->isVisible());
    EXPECT_EQ(game::currentControlContext(), engine::ControlContext::Menus);
    EXPECT_EQ(player()->jumpCount, jumps) << "the run below never saw a touch";

    // A is the board's Enter: continue. Start again pauses, and B (the back key) continues too.
    press(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(engine::Director::shared().isPaused()) << "A on the pause board continues";
    EXPECT_EQ(game::currentControlContext(), engine::ControlContext::Play);
    press(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(engine::Director::shared().isPaused());
    press(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(engine::Director::shared().isPaused()) << "B on the pause board continues";
    EXPECT_FALSE(hud()->getChildByTag(game::kPauseBoardTag)->isVisible());

    const int distance = player()->distance;
    platform_->stepFrames(10);
    EXPECT_GT(player()->distance, distance);
}

} // namespace

namespace {

// The whole way with a pad alone: the cover, the stage selection, a run, its pause board and back to
// the stage selection, each screen answering the pad as it answers the keys.
TEST_F(GamepadRunTest, APadAloneGoesFromTheCoverThroughARunAndBack) {
    // A day already signed, so no sign-in board covers the cover.
    auto previousClock =
        game::GameClock::setShared(std::make_unique<game::FixedClock>(game::LocalDate{2026, 6, 1}));
    game::SavedState::setInt("preDay", game::LocalDate{2026, 6, 1}.dayOfYear());
    engine::Director::shared().runWithScene(game::makeFirstScene());
    engine::test::VirtualPad pad;
    platform_->stepFrames(20);
    auto* start = dynamic_cast<game::GameStartScene*>(engine::Director::shared().getRunningScene());
    ASSERT_NE(start, nullptr);

    press(pad, SDL_CONTROLLER_BUTTON_A);
    platform_->stepFrames(40);
    ASSERT_TRUE(start->stageLayer->isOpen()) << "A on the cover starts";
    press(pad, SDL_CONTROLLER_BUTTON_A);
    platform_->stepFrames(40);
    ASSERT_NE(play(), nullptr) << "A on the stage selection runs the chosen stage";
    EXPECT_EQ(play()->run().stageIndex, 0);

    platform_->stepFrames(120);
    press(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(engine::Director::shared().isPaused());
    // The D-pad walks the pause board's items until the focus stands on return.
    for (int step = 0; step < 6 && engine::MenuFocus::shared().focusedItem() != hud()->pauseReturnItem;
         ++step) {
        press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    ASSERT_EQ(engine::MenuFocus::shared().focusedItem(), hud()->pauseReturnItem);
    press(pad, SDL_CONTROLLER_BUTTON_A);
    platform_->stepFrames(60);
    auto* back = dynamic_cast<game::GameStartScene*>(engine::Director::shared().getRunningScene());
    ASSERT_NE(back, nullptr) << "return leaves the run for the front end";
    EXPECT_TRUE(back->stageLayer->isOpen()) << "on the stage selection";
    game::GameClock::setShared(std::move(previousClock));
}

} // namespace
