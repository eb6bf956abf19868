#pragma once

#include "engine/platform/controller.h"

namespace engine {
class Platform;
}

namespace game {

// What the player's actions do in the game. The screens' own keys come first (Layer::onKeyPressed:
// the cover's Enter, the HUD's P and its boards' keys), for the keyboard and the pad alike. Then,
// during a run, the run's controls are pressed as touches at their places, so a key, a pad button and
// a finger go through the same handlers: jump (Space, Up, Enter, the pad's A) on the jump control,
// attack (X, Left Ctrl, the pad's X) on the attack control, pause (P, Start) on the pause button,
// pill and shield on their HUD buttons. Everywhere else (the front end, a paused run, the result
// board) the actions drive the menu focus. Back (Esc, the pad's B) goes to the screens as Esc first
// (a run pauses, the stage selection returns), and is the back key where no screen takes it.
void bindDesktopControls(engine::Platform& platform);

// A run is being played (its controls take the actions) rather than a menu shown: the running scene
// is a run, not paused by its pause board and not over. The tutorial's pictures pause the run but
// wait for its controls, so they count as play.
engine::ControlContext currentControlContext();

} // namespace game
