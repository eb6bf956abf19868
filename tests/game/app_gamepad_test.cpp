// A player with nothing but a gamepad: SDL's virtual joystick drives a run through the desktop
// controls, headless, exactly as a plugged-in pad would.
#include "game/app/desktop_controls.h"
#include "game/hud/game_play_menu_layer.h"

#include "../engine/virtual_pad.h"
#include "play_test_support.h"

#include "engine/platform/platform.h"
#include "engine/ui/menu_focus.h"
#include "engine/ui/menu_item_image.h"

namespace {

class GamepadRunTest : public play_test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine::PlatformOptions options;
        options.headless = true;
        options.headlessDrawing = false;
        options.gamepads = true;
        platform = engine::Platform::create(options);
        ASSERT_TRUE(platform->start());
        game::bindDesktopControls(*platform);
    }
    void TearDown() override {
        platform.reset();
        PlayTest::TearDown();
    }

    // One press of a pad button: down for a frame, up for a frame.
    void press(engine::test::VirtualPad& pad, SDL_GameControllerButton button) {
        pad.set(button, true);
        platform->stepFrames(1);
        pad.set(button, false);
        platform->stepFrames(1);
    }
    game::GamePlayMenuLayer* hud() const {
        return dynamic_cast<game::GamePlayMenuLayer*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kHudLayerTag));
    }

    std::unique_ptr<engine::Platform> platform;
};

TEST_F(GamepadRunTest, APadJumpsAttacksPausesAndResumesARun) {
    startStage(0);
    engine::test::VirtualPad pad;
    platform->stepFrames(30);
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

    const float distance = player()->distance;
    platform->stepFrames(10);
    EXPECT_GT(player()->distance, distance);
}

} // namespace
