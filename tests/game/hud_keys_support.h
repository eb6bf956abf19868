#pragma once

// The board tests with a platform: keys and pad buttons go through the controller and the desktop
// bindings, as the keyboard and a pad give them.

#include "game/app/desktop_controls.h"

#include "hud_board_support.h"

#include "engine/scene/director.h"

#include <memory>

namespace hud_test {

class BoardKeysTest : public BoardTest {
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
    void press(engine::InputCode input) { platform_.press(input); }
    static bool paused() { return engine::Director::shared().isPaused(); }

    game_test::HeadlessPlatform platform_;
};

} // namespace hud_test
