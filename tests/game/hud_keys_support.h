#pragma once

// The board tests with a platform: keys and pad buttons go through the controller and the desktop
// bindings, as the keyboard and a pad give them.

#include "game/app/desktop_controls.h"

#include "hud_board_support.h"

#include "engine/scene/director.h"

#include <memory>

namespace hud_test {

class BoardKeysTest : public game_test::WithDesktopControls<BoardTest> {
protected:
    static bool paused() { return engine::Director::shared().isPaused(); }
};

} // namespace hud_test
