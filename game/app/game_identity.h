#pragma once

namespace game {

// Who the game is, for the window's title and for its folder in the user's data folder
// (~/.local/share/jadedash/ on Linux, where save.db lives). Changing the folder name moves every
// player's save out of sight: it stays "jadedash".
inline constexpr const char* kGameTitle = "Jade Dash";
inline constexpr const char* kGameFolderName = "jadedash";
// The desktop's id of the game (its desktop entry, icons and metainfo), which its window carries as
// its class so that the desktop shows the window as the entry's; the build gives it.
inline constexpr const char* kGameAppId = JADE_APP_ID;
// The window's icon, in the shipped resources: the build draws it with the desktop icons and copies
// it there under this name (packaging/install.cmake).
inline constexpr const char* kWindowIconFile = "window_icon.png";

} // namespace game
