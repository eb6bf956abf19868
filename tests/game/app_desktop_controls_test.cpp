#include "game/app/desktop_controls.h"

#include "play_test_support.h"

#include "engine/platform/platform.h"
#include "engine/ui/menu_item_image.h"

namespace {

// The desktop keys press the run's controls as touches, so they reach the play layer's touch
// handler at the very points a finger would.
class DesktopControlsTest : public play_test::PlayTest {};

TEST_F(DesktopControlsTest, KeysPressTheJumpAndAttackControls) {
    game_test::HeadlessPlatform platform;
    ASSERT_TRUE(platform.start());
    game::bindDesktopControls(*platform);
    startStage(0);
    platform->stepFrames(1);

    struct Case {
        engine::InputCode input;
        const char* touchLine;
    };
    const Case cases[] = {
        {*engine::keyFromName("space"), "700 75"}, {*engine::keyFromName("up"), "700 75"},
        {*engine::keyFromName("x"), "100 75"},     {*engine::keyFromName("left ctrl"), "100 75"},
        {*engine::padFromName("a"), "700 75"},     {*engine::padFromName("x"), "100 75"}};
    engine::Controller& controller = platform->controller();
    for (const Case& c : cases) {
        engine::LogCapture log;
        controller.inputDown(c.input);
        platform->stepFrames(1);
        controller.inputUp(c.input);
        platform->stepFrames(1);
        EXPECT_TRUE(log.contains(c.touchLine)) << engine::inputName(c.input);
    }

    // P pauses through the HUD, which keeps the key: no touch begins, so the run below never sees
    // it (a touch at x > 400 reaching the run would be a jump). The pad's Start is the same action.
    engine::LogCapture log;
    const int jumpsBefore = player()->jumpCount;
    controller.inputDown(*engine::padFromName("start"));
    EXPECT_EQ(engine::TouchDispatcher::shared().activeTouchCount(), 0u);
    platform->stepFrames(1);
    controller.inputUp(*engine::padFromName("start"));
    platform->stepFrames(1);
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_FALSE(log.contains("620 440"));
    EXPECT_EQ(player()->jumpCount, jumpsBefore);
    platform.stop();
}

} // namespace
