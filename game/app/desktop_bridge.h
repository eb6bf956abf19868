#pragma once

#include "game/app/local_bridge.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

// What the desktop does in place of the Java side's pages and exit.
struct DesktopBridgeActions {
    // Ends the game (the window closes).
    std::function<void()> quit;
    // Shows a notice: a picture of the game's resources (drawn in the game, over the cover).
    std::function<void(const std::string& picture)> notice;
    // The music answer: true unless the player asked for silence (`--mute`).
    bool music = true;
};

// The platform bridge as local operations with the same meaning: exit quits, the about and more-games
// pages are notices, and the music answer is the player's choice.
std::unique_ptr<LocalBridge> makeDesktopBridge(DesktopBridgeActions actions);

// The notices' pictures; their texts are drawn into them with the rest of the game's pictures.
inline constexpr const char* kAboutNotice = "aboutNotice.png";
inline constexpr const char* kMoreGamesNotice = "moreGamesNotice.png";

} // namespace game
