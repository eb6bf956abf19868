#pragma once

namespace engine {
class Platform;
}

namespace game {

// The desktop player's keys: Space or Up presses the jump control, X or Left Ctrl the attack
// control, P the pause button, each as a touch on that control, so a key and a finger go through
// the same handlers. Esc stays the back key.
void bindDesktopControls(engine::Platform& platform);

} // namespace game
