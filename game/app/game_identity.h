#pragma once

namespace game {

// Who the game is, for the window's title and for its folder in the user's data folder
// (~/.local/share/jadedash/ on Linux, where save.db lives). Changing the folder name moves every
// player's save out of sight: it stays "jadedash".
inline constexpr const char* kGameTitle = "Jade Dash";
inline constexpr const char* kGameFolderName = "jadedash";

} // namespace game
