#pragma once

namespace engine {
class Platform;
}

namespace game {

// The desktop player's keys: Space or Up presses the jump control, X or Left Ctrl the attack
// control, each as a touch on that control, so a key and a finger go through the same handlers.
// Esc stays the back key. The run's HUD hears keys before these bindings do (P pauses, and Enter,
// Space and Esc answer its boards), through the engine's key event to layers.
void bindDesktopControls(engine::Platform& platform);

} // namespace game
