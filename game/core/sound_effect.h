#pragma once

#include <string>

namespace game {

// The click every menu button of the front end makes.
inline constexpr const char* kMenuClickSound = "menu.ogg";
// The one tune: started at launch and by the cover's music switch.
inline constexpr const char* kBackgroundMusicFile = "background.ogg";

// Plays the effect file once (not looped), only while the saved switch "isSoundOn" is on (default
// on). Every effect of the game goes through here; background music does not.
void playSoundEffect(const std::string& file);

} // namespace game
