#pragma once

// The board tests with a platform: keys and pad buttons go through the controller and the desktop
// bindings, as the keyboard and a pad give them.

#include "game/app/desktop_controls.h"

#include "hud_board_support.h"

#include "engine/platform/platform.h"
#include "engine/scene/director.h"

#include <memory>

namespace hud_test {

class BoardKeysTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        engine::PlatformOptions options;
        options.headless = true;
        options.headlessDrawing = false;
        platform_ = engine::Platform::create(options);
        ASSERT_TRUE(platform_->start());
        game::bindDesktopControls(*platform_);
    }
    void TearDown() override {
        platform_.reset();
        BoardTest::TearDown();
    }
    // Down, a frame, up, a frame.
    void press(engine::Key key) {
        platform_->pressKey(key);
        frames(1);
        platform_->releaseKey(key);
        frames(1);
    }
    // A key or pad button as its binding gives it: down, a frame, up, a frame.
    void press(engine::InputCode input) {
        platform_->controller().inputDown(input);
        frames(1);
        platform_->controller().inputUp(input);
        frames(1);
    }
    static bool paused() { return engine::Director::shared().isPaused(); }

    std::unique_ptr<engine::Platform> platform_;
};

} // namespace hud_test
