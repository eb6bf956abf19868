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

    // Start presses the pause button (its menu claims the touch, the run below never sees it).
    const int jumps = player()->jumpCount;
    pad.set(SDL_CONTROLLER_BUTTON_START, true);
    platform->stepFrames(1);
    EXPECT_TRUE(hud()->pauseButton->isSelected()) << "Start holds the pause button down";
    pad.set(SDL_CONTROLLER_BUTTON_START, false);
    platform->stepFrames(1);
    EXPECT_FALSE(hud()->pauseButton->isSelected());
    EXPECT_EQ(player()->jumpCount, jumps);

    // A paused run (the board's own buttons come with the HUD's boards) is a menu: the D-pad walks
    // the buttons on screen, and A no longer jumps.
    engine::Director::shared().pause();
    EXPECT_EQ(game::currentControlContext(), engine::ControlContext::Menus);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    engine::MenuItem* first = engine::MenuFocus::shared().focusedItem();
    ASSERT_NE(first, nullptr);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_NE(engine::MenuFocus::shared().focusedItem(), first);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(engine::MenuFocus::shared().focusedItem(), first);
    engine::Director::shared().resume();
    EXPECT_EQ(game::currentControlContext(), engine::ControlContext::Play);
    const float distance = player()->distance;
    platform->stepFrames(10);
    EXPECT_GT(player()->distance, distance);
}

} // namespace
