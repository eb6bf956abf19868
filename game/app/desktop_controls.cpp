#include "game/app/desktop_controls.h"

#include "game/play/play_controls.h"

#include "engine/platform/platform.h"

namespace game {

void bindDesktopControls(engine::Platform& platform) {
    platform.bindKeyToTouch(engine::Key::Space, kJumpButtonAt);
    platform.bindKeyToTouch(engine::Key::Up, kJumpButtonAt);
    platform.bindKeyToTouch(engine::Key::X, kAttackButtonAt);
    platform.bindKeyToTouch(engine::Key::LeftCtrl, kAttackButtonAt);
}

} // namespace game
