#include "game/app/desktop_controls.h"

#include "play_test_support.h"

#include "engine/platform/platform.h"
#include "engine/ui/menu_item_image.h"

namespace {

// The desktop keys press the run's controls as touches, so they reach the play layer's touch
// handler at the very points a finger would.
class DesktopControlsTest : public play_test::PlayTest {};

TEST_F(DesktopControlsTest, KeysPressTheJumpAndAttackControls) {
    engine::PlatformOptions options;
    options.headless = true;
    options.headlessDrawing = false;
    std::unique_ptr<engine::Platform> platform = engine::Platform::create(options);
    ASSERT_TRUE(platform->start());
    game::bindDesktopControls(*platform);
    startStage(0);
    platform->stepFrames(1);

    struct Case {
        engine::Key key;
        const char* touchLine;
    };
    const Case cases[] = {{engine::Key::Space, "700 75"},
                          {engine::Key::Up, "700 75"},
                          {engine::Key::X, "100 75"},
                          {engine::Key::LeftCtrl, "100 75"}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        platform->pressKey(c.key);
        platform->stepFrames(1);
        platform->releaseKey(c.key);
        platform->stepFrames(1);
        EXPECT_TRUE(log.contains(c.touchLine)) << c.touchLine;
    }

    // P pauses through the HUD, which keeps the key: no touch begins, so the run below never sees
    // it (a touch at x > 400 reaching the run would be a jump).
    engine::LogCapture log;
    const int jumpsBefore = player()->jumpCount;
    platform->pressKey(engine::Key::P);
    EXPECT_EQ(engine::TouchDispatcher::shared().activeTouchCount(), 0u);
    platform->stepFrames(1);
    platform->releaseKey(engine::Key::P);
    platform->stepFrames(1);
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_FALSE(log.contains("620 440"));
    EXPECT_EQ(player()->jumpCount, jumpsBefore);
    platform.reset();
}

} // namespace
