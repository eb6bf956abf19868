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
    // Shows a short notice with a title.
    std::function<void(const std::string& title, const std::string& text)> notice;
    // The music answer: true unless the player asked for silence (`--mute`).
    bool music = true;
};

// The platform bridge as local operations with the same meaning: exit quits, the about and more-games
// pages are notices, and the music answer is the player's choice.
std::unique_ptr<LocalBridge> makeDesktopBridge(DesktopBridgeActions actions);

// The notices' texts.
inline constexpr const char* kAboutTitle = "About Jade Dash";
inline constexpr const char* kAboutText =
    "Jade Dash: run, jump and fly through 24 stages, strike the enemies in your way and collect jewels "
    "that count as gold.";
inline constexpr const char* kMoreGamesTitle = "More games";
inline constexpr const char* kMoreGamesText = "No other games yet. Thank you for playing Jade Dash.";

} // namespace game
