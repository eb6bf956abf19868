#pragma once

#include <string>

namespace game {

// Plays the effect file once (not looped), only while the saved switch "isSoundOn" is on (default
// on). Every effect of the game goes through here; background music does not.
void playSoundEffect(const std::string& file);

} // namespace game
